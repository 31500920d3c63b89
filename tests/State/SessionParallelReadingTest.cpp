#include "DocumentFixtures.h"
#include "SessionFixtures.h"

#include <QCoreApplication>
#include <QDir>

#include <gtest/gtest.h>

// Documents are read side by side; whatever order their reads land in, the
// preview ends exactly as if they had been read one after another.
namespace {

const QStringList invoices = {
    QStringLiteral("Vodafone GmbH\nRechnung Nr. 4711\nRechnungsdatum: 12.03.2024\nGesamtbetrag 39,99 EUR"),
    QStringLiteral("Telekom Deutschland GmbH\nRechnung\nDatum: 02.05.2024\nBetrag 59,90 EUR"),
    QStringLiteral("ACME Corporation\nInvoice No. 981\nInvoice date: March 7, 2024\nTotal due 120.00 USD"),
    QStringLiteral("Stadtwerke Musterstadt\nVertrag über die Lieferung von Strom\nAbgeschlossen am 15.01.2024 "
                   "zwischen den Vertragsparteien"),
};

class SessionParallelReading : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        DocumentFixtures::useBuiltReaderHelper();
        // Helpers started by this program crash on any file named "poison".
        qputenv("NIMBREL_READER_FAULT", "crash:poison");
    }

    // A folder of text PDFs (plus `extra` names, unreadable), on the preview
    // with text reading off; `readers` reads may run side by side.
    void open(SessionWorld &w, int readers, const QStringList &extra = {})
    {
        const QString folder = w.path(QStringLiteral("Papers"));
        QDir().mkpath(folder);
        for (int i = 0; i < invoices.size(); ++i)
            DocumentFixtures::writeTextPdf(folder + QStringLiteral("/scan%1.pdf").arg(i), {invoices[i]});
        for (const QString &name : extra)
            DocumentFixtures::writeTextPdf(folder + QLatin1Char('/') + name, {invoices[0]});
        sessionWriteFile(w.h.defaultsFile(),
                         R"({"system":"dateBased","options":{"rename":true,"sort":true,"readText":false,"placeNames":false}})");
        w.h.executor->readers = readers;
        w.startScanned({folder});
        w.s->startOrganize();
        w.h.executor->drain();
    }

    static void setReadText(Session &s, bool on)
    {
        PlanOptions options = s.planOptions();
        options.readText = on;
        s.setPlanOptions(options);
    }

    // Every read as "file name: summary", in name order.
    static QStringList reads(const Session &s)
    {
        QStringList out;
        for (auto it = s.documentReads().cbegin(); it != s.documentReads().cend(); ++it)
            out << it.key().section(QLatin1Char('/'), -1) + QStringLiteral(": ") + it->summary;
        out.sort();
        return out;
    }

    // Every row as "old name -> folder/new name".
    static QStringList rows(const Session &s)
    {
        QStringList out;
        for (const PlannedChange &row : s.plan())
            out << row.file.name + QStringLiteral(" -> ") + row.destination + QLatin1Char('/') + row.newName;
        return out;
    }
};

TEST_F(SessionParallelReading, AnyLandingOrderGivesThePlanOfTheSerialOrder)
{
    SessionWorld serial;
    open(serial, 1);
    setReadText(*serial.s, true);
    ASSERT_EQ(serial.h.executor->pending(), 1) << "one reader reads one document at a time";
    serial.h.executor->drain();
    const QStringList expected = rows(*serial.s);
    ASSERT_EQ(serial.s->documentReads().size(), invoices.size()) << expected.join(u'\n').toStdString();

    // Positions among the pending reads, oldest first, in landing order.
    const QList<QList<int>> orders = {{0, 0, 0, 0}, {3, 2, 1, 0}, {1, 2, 0, 0}, {2, 0, 1, 0}};
    for (const QList<int> &order : orders) {
        SCOPED_TRACE(::testing::PrintToString(std::vector<int>(order.begin(), order.end())));
        SessionWorld w;
        open(w, int(invoices.size()));
        const QStringList before = rows(*w.s);
        setReadText(*w.s, true);
        ASSERT_EQ(w.h.executor->pending(), int(invoices.size())) << "every document is read at once";
        QStringList previous = before;
        for (int position : order) {
            EXPECT_TRUE(w.s->isReadingText());
            w.h.executor->finish(position);
            const QStringList now = rows(*w.s);
            ASSERT_EQ(now.size(), previous.size());
            int changed = 0;
            for (qsizetype i = 0; i < now.size(); ++i)
                changed += now[i] != previous[i] ? 1 : 0;
            EXPECT_EQ(changed, 1) << "a landing read changes its own row only";
            previous = now;
        }
        EXPECT_EQ(w.s->readsDone(), int(invoices.size()));
        EXPECT_FALSE(w.s->isReadingText());
        EXPECT_EQ(rows(*w.s), expected);
        EXPECT_EQ(reads(*w.s), reads(*serial.s));
    }
}

TEST_F(SessionParallelReading, ThePlanAfterTheLastReadIsPublishedAtOnce)
{
    // Reads landing one after another are published at a pace, but the run's
    // last read never waits for it: its plan is worked out as soon as the
    // event that brought it has been handled, and lands with the next one.
    SessionWorld w;
    open(w, 1);
    setReadText(*w.s, true);
    QList<qsizetype> published; // how many reads each published plan had
    QObject::connect(w.s, &Session::planChanged, [&] { published.append(w.s->documentReads().size()); });
    while (w.h.executor->pending() > 0) {
        w.h.executor->finishOldest();
        QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();
    ASSERT_FALSE(w.s->isReadingText());
    ASSERT_FALSE(published.isEmpty());
    EXPECT_EQ(published.last(), invoices.size());
    EXPECT_EQ(rows(*w.s).size(), invoices.size());
}

TEST_F(SessionParallelReading, ACancelledRunDropsEveryReadInFlight)
{
    SessionWorld w;
    open(w, 2);
    setReadText(*w.s, true);
    ASSERT_EQ(w.h.executor->pending(), 2);
    w.h.executor->finish(1); // the second document lands first, the third starts
    EXPECT_EQ(w.s->readsDone(), 1);
    ASSERT_EQ(w.h.executor->pending(), 2);

    setReadText(*w.s, false);
    w.h.executor->drain();
    EXPECT_EQ(w.s->readsDone(), 1) << "reads landing after the switch change nothing";
    EXPECT_EQ(w.s->documentReads().size(), 1);
    EXPECT_FALSE(w.s->isReadingText());

    setReadText(*w.s, true);
    EXPECT_EQ(w.s->readsTotal(), int(invoices.size()) - 1) << "only the read that landed counts as attempted";
    w.h.executor->drain();
    EXPECT_EQ(w.s->documentReads().size(), invoices.size());
    EXPECT_FALSE(w.s->isReadingText());
}

TEST_F(SessionParallelReading, AHelperCrashAmongParallelReadsCostsOnlyItsFile)
{
    QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("Papers"));
    QDir().mkpath(folder);
    for (int i = 0; i < invoices.size(); ++i)
        DocumentFixtures::writeTextPdf(folder + QStringLiteral("/scan%1.pdf").arg(i), {invoices[i]});
    DocumentFixtures::writeTextPdf(folder + QStringLiteral("/poison.pdf"), {invoices[0]});

    SessionHarness h;
    sessionWriteFile(h.defaultsFile(),
                     R"({"system":"dateBased","options":{"rename":true,"sort":true,"readText":true,"placeNames":false}})");
    Session &s = h.start(nullptr); // the real pool: reads really run side by side
    s.setAnswers(sessionAllAnswers());
    s.setChosenSystem(FolderSystemKind::DateBased);
    s.scan({folder});
    ASSERT_TRUE(sessionPumpUntil([&] { return !s.isScanning(); }));
    s.startOrganize();
    ASSERT_TRUE(sessionPumpUntil([&] { return s.readsTotal() == 5 && !s.isReadingText(); }));
    EXPECT_EQ(s.readsDone(), 5);
    EXPECT_EQ(s.documentReads().size(), invoices.size());
    EXPECT_FALSE(s.documentReads().contains(folder + QStringLiteral("/poison.pdf")));
}

} // namespace
