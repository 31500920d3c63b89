/*
 * Runs cleanup plans through Organizer::apply against real files in a sandbox, then checks three
 * things: the returned result, the journal in the store directory and the folder tree. Each test
 * builds files and PlannedChange rows with the sandbox, passes them to run() and compares the
 * outcome. The fixture's store lives as long as one test, so a second run() in the same test sees
 * the journal left by the first. A plan refused up front changes no file and leaves no journal,
 * while an accepted plan gets one even when it has no actions.
 */
#include "Services/Organizer.h"

#include "Services/FileOps.h"
#include "Services/UndoStore.h"
#include "UndoFixtures.h"

#include <QDir>
#include <QFile>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// The 400 milliseconds are deliberate: the first test expects a createdAt of exactly 12:00:00,
// which shows that a batch's time is cut to whole seconds.
const QDateTime noon(QDate(2025, 5, 2), QTime(12, 0, 0, 400), QTimeZone::utc());

// Member order matters here: store is built from box.storeDir() and clock, so both must be
// declared before it. Members are destroyed in reverse, so the store also goes before the sandbox
// it points into.
struct Apply : ::testing::Test
{
    UndoSandbox box;
    FixedClock clock{noon, QTimeZone::utc()};
    UndoStore store{box.storeDir(), FileSystem::real(), clock};

    ApplyResult run(const QList<PlannedChange> &rows) { return Organizer::apply(rows, box.root(), store); }
    // QDir::Hidden makes dot files count too, so a leftover hidden file would fail the tests that
    // expect an exact listing. A store directory that doesn't exist yet gives an empty list.
    QStringList journalFiles() const { return QDir(box.storeDir()).entryList(QDir::Files | QDir::Hidden); }
    // Reads the journal back from disk instead of trusting result.batch, so a test can tell what
    // was really saved. A file that can't be opened gives nullopt, which compares unequal to any
    // batch.
    std::optional<UndoBatch> onDisk(const ApplyResult &result) const
    {
        QFile file(store.journalPath(result.batch.id));
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        return UndoJournal::decode(file.readAll());
    }
};

// Turns each action into a short line such as "move A/B/x.pdf". The extra 1 in mid() drops the
// slash after the root, so root must come without a trailing slash.
QStringList kindsAndTargets(const UndoBatch &batch, const QString &root)
{
    QStringList out;
    for (const UndoAction &a : batch.actions)
        out << rawValue(a.kind) + QLatin1Char(' ') + a.toPath.mid(root.size() + 1);
    return out;
}

}

TEST_F(Apply, NothingToChangeStillWritesAnEmptyJournal)
{
    box.file(QStringLiteral("a.pdf"));
    // Two ways for a row to ask for nothing: this one keeps its name and place, and the next would
    // rename the file but is switched off by isIncluded.
    PlannedChange unchanged = box.change(QStringLiteral("a.pdf"), QStringLiteral("a.pdf"));
    PlannedChange excluded = box.change(QStringLiteral("a.pdf"), QStringLiteral("b.pdf"));
    excluded.isIncluded = false;
    const ApplyResult result = run({unchanged, excluded});
    EXPECT_FALSE(result.stoppedReason);
    EXPECT_TRUE(result.skipped.isEmpty());
    const auto journal = onDisk(result);
    ASSERT_TRUE(journal);
    EXPECT_TRUE(journal->actions.isEmpty());
    EXPECT_EQ(journal->createdAt, QDateTime(noon.date(), QTime(12, 0), QTimeZone::utc()));
    EXPECT_EQ(journal->sourceFolderPath, box.root());
    EXPECT_EQ(journalFiles(), QStringList{UndoBatch::fileName(result.batch.id)}) << "no intent log is left behind";
}

TEST_F(Apply, PreflightRefusesUnsafePlansWithoutWritingAnything)
{
    box.file(QStringLiteral("a.pdf"));
    box.file(QStringLiteral("Invoices"), "a file where a folder should be");
    box.folder(QStringLiteral("Real"));
    QFile::link(box.path(QStringLiteral("Real")), box.path(QStringLiteral("Linked")));
    QFile::link(box.path(QStringLiteral("a.pdf")), box.path(QStringLiteral("link.pdf")));
    const QString outside = box.storeDir() + QStringLiteral("/../outside.pdf");
    // The store directory has to exist first, because the system can only resolve the ".." in the
    // outside path through a real directory.
    QDir().mkpath(box.storeDir());
    QFile(outside).open(QIODevice::WriteOnly);

    PlannedChange notUtf8 = box.change(QStringLiteral("a.pdf"), QStringLiteral("b.pdf"));
    // The new name b.pdf is fine; exactPath being false is enough to refuse the row, and the
    // message then quotes the current name, a.pdf.
    notUtf8.file.exactPath = false;
    PlannedChange foreign = box.change(QStringLiteral("a.pdf"), QStringLiteral("b.pdf"));
    foreign.file.url = outside;
    foreign.file.name = QStringLiteral("outside.pdf");

    // Each case pairs one bad row with the sentence it must produce. The long name comes to 252 +
    // 2 + 4 = 258 bytes in UTF-8, since é takes two, which is over the usual 255-byte limit. The
    // last two folder cases fail on their first part: Invoices is a file and Linked is a symbolic
    // link, even though it leads to a real folder.
    const struct {
        PlannedChange row;
        QString sentence;
    } cases[] = {
        {box.change(QStringLiteral("a.pdf"), QStringLiteral(".hidden")), QStringLiteral("“.hidden” isn’t a safe file name.")},
        {box.change(QStringLiteral("a.pdf"), QStringLiteral("a/b")), QStringLiteral("“a/b” isn’t a safe file name.")},
        {box.change(QStringLiteral("a.pdf"), QStringLiteral(".")), QStringLiteral("“.” isn’t a safe file name.")},
        {box.change(QStringLiteral("a.pdf"), QString()), QStringLiteral("“” isn’t a safe file name.")},
        {box.change(QStringLiteral("a.pdf"), QStringLiteral("bell\a.pdf")), QStringLiteral("“bell\a.pdf” isn’t a safe file name.")},
        {box.change(QStringLiteral("a.pdf"), QString(252, QLatin1Char('x')) + QStringLiteral("é.pdf")),
         QStringLiteral("“") + QString(252, QLatin1Char('x')) + QStringLiteral("é.pdf” isn’t a safe file name.")},
        {notUtf8, QStringLiteral("“a.pdf” isn’t a safe file name.")},
        {box.change(QStringLiteral("a.pdf"), QStringLiteral("b.pdf"), QStringLiteral("Invoices/.cache")),
         QStringLiteral("“Invoices/.cache” isn’t a safe folder name.")},
        {box.change(QStringLiteral("a.pdf"), QStringLiteral("b.pdf"), QStringLiteral("A/../B")),
         QStringLiteral("“A/../B” isn’t a safe folder name.")},
        {box.change(QStringLiteral("a.pdf"), QStringLiteral("b.pdf"), QStringLiteral("Q1:2024")),
         QStringLiteral("“Q1:2024” isn’t a safe folder name.")},
        {box.change(QStringLiteral("link.pdf"), QStringLiteral("b.pdf")), QStringLiteral("“link.pdf” isn’t an ordinary file.")},
        {foreign, QStringLiteral("“outside.pdf” is outside the chosen folder.")},
        {box.change(QStringLiteral("a.pdf"), QStringLiteral("b.pdf"), QStringLiteral("Invoices/2024")),
         QStringLiteral("“Invoices” already exists but isn’t a normal folder.")},
        {box.change(QStringLiteral("a.pdf"), QStringLiteral("b.pdf"), QStringLiteral("Linked/2024")),
         QStringLiteral("“Linked” already exists but isn’t a normal folder.")},
    };
    // Taken once the files and links are in place, so the comparison after the loop covers the
    // combined effect of the refused runs.
    const auto before = box.tree();
    for (const auto &c : cases) {
        // A good row goes first on purpose. If rows were checked only as they were applied, a.pdf
        // would already be fine.pdf when the bad row was reached, and the tree comparison would
        // fail.
        const ApplyResult result = run({box.change(QStringLiteral("a.pdf"), QStringLiteral("fine.pdf")), c.row});
        EXPECT_EQ(result.stoppedReason, c.sentence + QStringLiteral(" Nothing was changed.")) << c.sentence.toStdString();
        EXPECT_TRUE(result.batch.actions.isEmpty());
    }
    EXPECT_TRUE(journalFiles().isEmpty());
    EXPECT_EQ(box.tree(), before);

    // The root itself must not be a symbolic link, even one that leads to the very folder the
    // row's file is in.
    const QString linkedRoot = box.storeDir() + QStringLiteral("/../root-link");
    QFile::link(box.root(), linkedRoot);
    const ApplyResult viaLink = Organizer::apply({box.change(QStringLiteral("a.pdf"), QStringLiteral("b.pdf"))}, linkedRoot, store);
    EXPECT_EQ(viaLink.stoppedReason, QStringLiteral("The folder isn’t available. Nothing was changed."));
    // The plan is empty, so this shows that the root is checked even when there are no rows to
    // look at.
    const ApplyResult gone = Organizer::apply({}, box.root() + QStringLiteral("/missing"), store);
    EXPECT_EQ(gone.stoppedReason, QStringLiteral("The folder isn’t available. Nothing was changed."));
}

TEST_F(Apply, MakesFoldersOneLevelAtATimeAndJournalsEveryStep)
{
    box.file(QStringLiteral("scan.pdf"));
    box.file(QStringLiteral("IMG.JPG"));
    box.folder(QStringLiteral("A"));
    const ApplyResult result = run({
        box.change(QStringLiteral("scan.pdf"), QStringLiteral("2024-01-02_scan.pdf"), QStringLiteral("A//B/C")),
        box.change(QStringLiteral("IMG.JPG"), QStringLiteral("img.jpg")),
    });
    EXPECT_FALSE(result.stoppedReason);
    // A already exists, so only B and C are recorded, parent before child and both before the move
    // that needs them. The doubled slash in "A//B/C" adds no level. Changing only the case of
    // IMG.JPG is a plain rename and gets no counter.
    EXPECT_EQ(kindsAndTargets(result.batch, box.root()),
              (QStringList{"createDirectory A/B", "createDirectory A/B/C", "move A/B/C/2024-01-02_scan.pdf", "rename img.jpg"}));
    EXPECT_EQ(result.createdFolderCount(), 2);
    EXPECT_EQ(result.batch.actions[2].fromPath, box.path(QStringLiteral("scan.pdf")));
    EXPECT_EQ(onDisk(result), result.batch);
    // Folders appear with a trailing slash and empty content. A file made without explicit content
    // holds its original name, so the values show which file ended up where.
    EXPECT_EQ(box.tree(), (QMap<QString, QByteArray>{{"A/", {}},
                                                     {"A/B/", {}},
                                                     {"A/B/C/", {}},
                                                     {"A/B/C/2024-01-02_scan.pdf", "scan.pdf"},
                                                     {"img.jpg", "IMG.JPG"}}));
}

TEST_F(Apply, NeverOverwritesTakenNamesGetTheNextCounter)
{
    box.file(QStringLiteral("one.pdf"));
    box.file(QStringLiteral("two.pdf"));
    box.file(QStringLiteral("three.pdf"));
    box.file(QStringLiteral("Invoices/invoice.pdf"), "already there");
    box.file(QStringLiteral("IMG.JPG"), "upper");
    // Needs a case-sensitive file system, where IMG.JPG and img.jpg are two files. The rename to
    // img.jpg therefore meets a real obstacle, unlike the case-only rename in the previous test.
    box.file(QStringLiteral("img.jpg"), "lower, a different file");
    const ApplyResult result = run({
        box.change(QStringLiteral("one.pdf"), QStringLiteral("invoice.pdf"), QStringLiteral("Invoices")),
        box.change(QStringLiteral("two.pdf"), QStringLiteral("invoice.pdf"), QStringLiteral("Invoices")),
        box.change(QStringLiteral("three.pdf"), QStringLiteral("three.pdf"), QStringLiteral("Invoices")),
        box.change(QStringLiteral("IMG.JPG"), QStringLiteral("img.jpg")),
    });
    EXPECT_FALSE(result.stoppedReason);
    // Names taken earlier in the same run count as well: one.pdf finds invoice.pdf taken and
    // becomes invoice_2.pdf, then two.pdf finds both taken and becomes invoice_3.pdf.
    EXPECT_EQ(box.tree(), (QMap<QString, QByteArray>{{"Invoices/", {}},
                                                     {"Invoices/invoice.pdf", "already there"},
                                                     {"Invoices/invoice_2.pdf", "one.pdf"},
                                                     {"Invoices/invoice_3.pdf", "two.pdf"},
                                                     {"Invoices/three.pdf", "three.pdf"},
                                                     {"img.jpg", "lower, a different file"},
                                                     {"img_2.jpg", "upper"}}));
}

// "_2" on a name of 255 bytes would be refused by the file system half-way
// through the cleanup: the counter makes room for itself in the stem.
TEST_F(Apply, CountersFitNamesAtTheLengthLimit)
{
    // In UTF-8 that is 120 × 2 + 11 + 4 bytes, though only 135 characters, so a limit counted in
    // characters would miss it.
    const QString longName = QString(120, QChar(0x00e9)) + QString(11, u'r') + QStringLiteral(".pdf"); // 255 bytes
    box.file(QStringLiteral("Invoices/") + longName, "already there");
    box.file(QStringLiteral("a.pdf"));
    box.file(QStringLiteral("b.pdf"));
    const ApplyResult result = run({
        box.change(QStringLiteral("a.pdf"), longName, QStringLiteral("Invoices")),
        box.change(QStringLiteral("b.pdf"), longName, QStringLiteral("Invoices")),
    });
    // The message reads stoppedReason only when the assertion fails, which is exactly when it
    // holds a value.
    ASSERT_FALSE(result.stoppedReason) << result.stoppedReason->toStdString();
    // Two r's give way to the two bytes of "_2": 240 + 9 + 2 + 4 is 255 again. The extension stays
    // whole.
    const QString stem = QString(120, QChar(0x00e9)) + QString(9, u'r');
    EXPECT_EQ(box.tree(), (QMap<QString, QByteArray>{{"Invoices/", {}},
                                                     {"Invoices/" + longName, "already there"},
                                                     {"Invoices/" + stem + "_2.pdf", "a.pdf"},
                                                     {"Invoices/" + stem + "_3.pdf", "b.pdf"}}));
}

TEST_F(Apply, VanishedFilesAreSkippedAndNoOpRowsLeaveNoTrace)
{
    box.file(QStringLiteral("gone.pdf"));
    box.file(QStringLiteral("kept.pdf"));
    box.file(QStringLiteral("Docs/here.pdf"));
    PlannedChange gone = box.change(QStringLiteral("gone.pdf"), QStringLiteral("x.pdf"));
    // Removed after the row is built, so the plan is already stale when it runs. A missing source
    // skips that one row and doesn't stop the others.
    QFile::remove(box.path(QStringLiteral("gone.pdf")));
    const ApplyResult result = run({gone, box.change(QStringLiteral("Docs/here.pdf"), QStringLiteral("here.pdf"), QStringLiteral("Docs")),
                                    box.change(QStringLiteral("kept.pdf"), QStringLiteral("y.pdf"))});
    EXPECT_FALSE(result.stoppedReason);
    EXPECT_EQ(result.skipped, (QList<ApplySkip>{{QStringLiteral("gone.pdf"), QStringLiteral("It’s no longer there, so it was left alone.")}}));
    // The Docs row already has its target name and folder, so it shows up neither as an action nor
    // as a skip.
    EXPECT_EQ(kindsAndTargets(result.batch, box.root()), QStringList{"rename y.pdf"});
}

TEST_F(Apply, CleanupsInTheSameSecondStillOrder)
{
    box.file(QStringLiteral("a.pdf"));
    const ApplyResult first = run({box.change(QStringLiteral("a.pdf"), QStringLiteral("b.pdf"))});
    PlannedChange again = box.change(QStringLiteral("b.pdf"), QStringLiteral("c.pdf"));
    const ApplyResult second = run({again});
    // The clock stands still, so both runs start at 12:00:00. The second batch is moved on to
    // 12:00:01, which keeps the order of the two clear.
    EXPECT_EQ(second.batch.createdAt, first.batch.createdAt.addSecs(1));
    const QStringList blocked = store.blockers(first.batch);
    // The first batch is blocked twice: a newer cleanup exists, and that cleanup renamed b.pdf to
    // c.pdf. The size is asserted because the next lines index into the list.
    ASSERT_EQ(blocked.size(), 2);
    EXPECT_TRUE(blocked[0].startsWith(QStringLiteral("A newer cleanup ("))) << blocked[0].toStdString();
    EXPECT_EQ(blocked[1], QStringLiteral("“b.pdf” isn’t where Nimbrel put it any more. It may have been moved, renamed or deleted since."));
    EXPECT_TRUE(store.blockers(second.batch).isEmpty());
    // Undo goes newest first, so the batch with the later createdAt is the one on offer.
    EXPECT_EQ(store.latestUndoable()->id, second.batch.id);
}
