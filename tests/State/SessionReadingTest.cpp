/*
 * Checks when a session starts reading document text, which files it queues and how its counters
 * behave from one run to the next. Each test builds a world with a scanned folder, flips the
 * readText option and then steps a manual executor by hand. Because pending work moves on at the
 * test's command, the state between two reads can be inspected.
 */
#include "SessionFixtures.h"

#include <gtest/gtest.h>

namespace {

// Loose files of every kind that might be read; the session is on the
// preview with text reading off, so no run has started yet.
struct ReadingWorld : SessionWorld
{
    QString folder = path(QStringLiteral("Papers"));

    explicit ReadingWorld(const QStringList &names)
    {
        for (const QString &name : names)
            sessionWriteFile(folder + QLatin1Char('/') + name, "%PDF-1.4 not a real document");
        // Written before the session starts, so that the preview comes up without a run and the
        // first setReadText(true) is what triggers one.
        sessionWriteFile(h.defaultsFile(),
                         R"({"system":"dateBased","options":{"rename":true,"sort":true,"readText":false,"placeNames":false}})");
        startScanned({folder});
        s->startOrganize();
        h.executor->drain();
    }

    void setReadText(bool on)
    {
        // Changes one field of the current options, so rename, sort and placeNames keep their
        // values.
        PlanOptions options = s->planOptions();
        options.readText = on;
        s->setPlanOptions(options);
    }
};

} // namespace

TEST(SessionReading, onlyLoosePdfDocumentsAreQueued)
{
    // The capital extension still counts. The .docx and .txt have the wrong type, and deep.pdf
    // lies in a subfolder, so two of five remain.
    ReadingWorld w({QStringLiteral("SCAN.PDF"), QStringLiteral("invoice-march.docx"), QStringLiteral("Invoice_2024.pdf"),
                    QStringLiteral("notes.txt"), QStringLiteral("sub/deep.pdf")});
    w.setReadText(true);
    EXPECT_TRUE(w.s->isReadingText());
    EXPECT_EQ(w.s->readsTotal(), 2) << "SCAN.PDF and Invoice_2024.pdf";
    w.h.executor->drain();
    EXPECT_FALSE(w.s->isReadingText());
    EXPECT_EQ(w.s->readsDone(), 2) << "a document that yields nothing still counts";
    EXPECT_TRUE(w.s->documentReads().isEmpty());

    // Attempted documents are never queued again.
    w.setReadText(false);
    w.setReadText(true);
    EXPECT_FALSE(w.s->isReadingText());
    EXPECT_EQ(w.s->readsTotal(), 2) << "no run, so the counters keep their values";
    EXPECT_EQ(w.h.executor->pending(), 0);
}

TEST(SessionReading, switchingOffMidRunDropsTheReadInFlightAndResumesLater)
{
    ReadingWorld w({QStringLiteral("a.pdf"), QStringLiteral("b.pdf"), QStringLiteral("c.pdf")});
    w.setReadText(true);
    ASSERT_EQ(w.s->readsTotal(), 3);
    w.h.executor->finishOldest(); // first document read
    EXPECT_EQ(w.s->readsDone(), 1);
    ASSERT_EQ(w.h.executor->pending(), 1) << "one document at a time";

    w.setReadText(false);
    EXPECT_FALSE(w.s->isReadingText());
    // Switching off does not take the job out of the executor. It still completes, but its result
    // is dropped and readsDone stays at 1.
    w.h.executor->finishOldest(); // the second arrives after the switch
    EXPECT_EQ(w.s->readsDone(), 1);
    EXPECT_FALSE(w.s->isReadingText());
    EXPECT_EQ(w.h.executor->pending(), 0) << "the run ended";

    w.setReadText(true);
    // Three documents less the one finished leaves two: the dropped read is queued again, and
    // readsDone restarts at 0 for the new run.
    EXPECT_EQ(w.s->readsTotal(), 2) << "the second and third documents";
    EXPECT_EQ(w.s->readsDone(), 0);
    w.h.executor->drain();
    EXPECT_EQ(w.s->readsDone(), 2);
    EXPECT_FALSE(w.s->isReadingText());
}

TEST(SessionReading, aFolderWithoutDocumentsStartsNoRun)
{
    ReadingWorld w({QStringLiteral("a.pdf")});
    w.setReadText(true);
    w.h.executor->drain();
    ASSERT_EQ(w.s->readsTotal(), 1);

    QTemporaryDir other;
    sessionWriteFile(other.filePath(QStringLiteral("Pictures/cat.png")));
    w.s->scan({other.filePath(QStringLiteral("Pictures"))});
    w.h.executor->drain();
    w.s->startOrganize();
    EXPECT_FALSE(w.s->isReadingText());
    EXPECT_EQ(w.s->readsTotal(), 1) << "keeps its previous value";
}
