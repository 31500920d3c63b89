/*
 * Takes a session through scanning, planning, applying and undoing against real files in temporary
 * folders, then compares the disk and the undo journal with what the session reported. The work
 * runs on other threads, so a test pumps the event loop after each stage until the matching flag
 * clears before it reads a result. The first test photographs the folder before the cleanup and
 * checks both the applied plan and the undo against that. The second ends the session while the
 * first rename is held back, then judges the outcome through a fresh undo store, since the session
 * is gone by then.
 */
#include "SessionFixtures.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonArray>
#include <QJsonObject>

#include "FaultyFileSystem.h"
#include "UndoFixtures.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using Step = Session::Step;

namespace {

// Each file's relative path with a hash of its content.
QMap<QString, QByteArray> contents(const QString &root)
{
    // The map is sorted by path, so two results compare equal whatever order the files were listed
    // in. Entries ending in a slash are skipped, which means folders leave no trace here;
    // comparing sessionTree covers them. A file that can't be opened is left out and shows up as a
    // missing key.
    QMap<QString, QByteArray> out;
    for (const QString &entry : sessionTree(root)) {
        if (entry.endsWith(QLatin1Char('/')))
            continue;
        QFile file(QDir(root).filePath(entry));
        if (file.open(QIODevice::ReadOnly))
            out.insert(entry, QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256));
    }
    return out;
}

// A journal that is missing or doesn't parse gives an empty object, so the checks on its keys fail
// in the test instead of crashing.
QJsonObject journalJson(const QString &undoDir, const QUuid &id)
{
    QFile file(QDir(undoDir).filePath(UndoBatch::fileName(id)));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

} // namespace

// A whole cleanup on real folders with the real thread pool: pick, scan,
// answer, choose, preview and edit, apply, look at the history, undo.
TEST(SessionEndToEnd, aCleanupFromChosenFoldersToItsUndo)
{
    QTemporaryDir root;
    const QString inbox = root.filePath(QStringLiteral("Inbox"));
    const QDateTime march(QDate(2024, 3, 1), QTime(10, 0), Qt::UTC);
    // Four files lie directly in the inbox and one a level below. That is why the scan counts 5
    // files while the plan has 4 rows.
    sessionWriteFile(inbox + QStringLiteral("/Screenshot 2024-03-01 at 10.00.00.png"), "shot one", march);
    sessionWriteFile(inbox + QStringLiteral("/Screenshot 2024-03-02 at 11.30.00.png"), "shot two", march.addDays(1));
    sessionWriteFile(inbox + QStringLiteral("/Untitled.txt"), "draft", march.addDays(3));
    sessionWriteFile(inbox + QStringLiteral("/Keep me.txt"), "keep", march.addDays(4));
    sessionWriteFile(inbox + QStringLiteral("/old/nested.txt"), "nested", march);
    const QMap<QString, QByteArray> original = contents(inbox);
    const QStringList originalTree = sessionTree(inbox);

    SessionHarness h;
    Session &s = h.start(nullptr);
    auto picker = std::make_shared<SessionFakePicker>();
    picker->answers = {{inbox}};
    s.setFolderPicker(picker);

    s.chooseFolders();
    ASSERT_TRUE(sessionPumpUntil([&] { return !s.isScanning(); }));
    ASSERT_TRUE(s.summary().has_value());
    EXPECT_EQ(s.summary()->totalFiles, 5);

    s.startQuiz();
    s.setAnswers(sessionAllAnswers(Thinking::Dates));
    // One call for each of the three questions; the third leaves the quiz for Setup.
    s.quizNext();
    s.quizNext();
    s.quizNext();
    ASSERT_EQ(s.step(), Step::Setup);
    // This has to come after the quiz, because leaving the questions replaces the chosen system
    // with the one from the stored preference.
    s.setChosenSystem(FolderSystemKind::DateBased);

    s.startOrganize();
    // Wait for both searches before reading the plan, so that the copy taken below is the plan
    // that gets applied.
    ASSERT_TRUE(sessionPumpUntil([&] { return !s.isFindingDuplicates() && !s.isReadingText(); }));
    ASSERT_EQ(s.plan().size(), 4);
    const QString keep = inbox + QStringLiteral("/Keep me.txt");
    const QString draft = inbox + QStringLiteral("/Untitled.txt");
    s.setIncluded(keep, false);
    s.setName(draft, QStringLiteral("Grocery list"));
    // A copy, because the session rescans after the apply and its own plan then no longer
    // describes these moves.
    const QList<PlannedChange> plan = s.plan();
    const int planned = s.plannedCount();
    ASSERT_GE(planned, 3);

    s.applyPlan();
    ASSERT_TRUE(sessionPumpUntil([&] { return !s.isWorking(); }));
    ASSERT_EQ(s.step(), Step::Done);
    ASSERT_TRUE(s.applyResult().has_value());
    EXPECT_FALSE(s.applyResult()->stoppedReason.has_value());

    // The disk holds exactly what the plan said.
    for (const PlannedChange &row : plan) {
        // An empty destination means the file stays at the top of the inbox and at most gets a new
        // name. With destination "2024" and new name "a.png" the target is Inbox/2024/a.png.
        const QString target = QDir(inbox).filePath(
            row.destination.isEmpty() ? row.newName : row.destination + QLatin1Char('/') + row.newName);
        // The excluded file still has a row in the plan, so it must be handled before the check
        // for its target.
        if (row.file.url == keep) {
            EXPECT_TRUE(QFile::exists(keep)) << "an excluded file stays put";
            continue;
        }
        EXPECT_TRUE(QFile::exists(target)) << qPrintable(target);
        // A row whose target is its present path moves nothing, and its old path rightly still
        // exists.
        if (target != row.file.url) {
            EXPECT_FALSE(QFile::exists(row.file.url)) << qPrintable(row.file.url);
        }
    }
    EXPECT_TRUE(QFile::exists(inbox + QStringLiteral("/old/nested.txt"))) << "files below are not planned";
    // Paths have changed, so only the hashes can be compared, sorted because the maps order them
    // by path. A file lost or overwritten would leave fewer than five hashes, a damaged one a
    // different hash.
    QList<QByteArray> after = contents(inbox).values();
    QList<QByteArray> before = original.values();
    std::sort(after.begin(), after.end());
    std::sort(before.begin(), before.end());
    EXPECT_EQ(after, before) << "every file is still there, unchanged";

    // The journal names the cleanup and carries the scores.
    const QUuid id = s.applyResult()->batch.id;
    const QJsonObject journal = journalJson(h.undoDir(), id);
    // The note is the folder's name, a middle dot and the number of planned files, for example
    // "Inbox · 3 files" when three are planned.
    EXPECT_EQ(journal.value(QStringLiteral("note")).toString(),
              QStringLiteral("Inbox \u00B7 %1 files").arg(planned));
    EXPECT_TRUE(journal.contains(QStringLiteral("tidyBefore")));
    EXPECT_TRUE(journal.contains(QStringLiteral("tidyAfter")));
    EXPECT_EQ(journal.value(QStringLiteral("files")).toArray().size(), planned);

    // The rescan reselects the folder as it now is.
    ASSERT_TRUE(sessionPumpUntil([&] { return s.organizeFolder() && !s.organizeFolder()->files.isEmpty()
                                          && !s.isFindingDuplicates() && !s.isReadingText()
                                          && !s.excluded().contains(keep); }));

    s.reloadHistory();
    ASSERT_TRUE(sessionPumpUntil([&] { return !s.history().isEmpty(); }));
    EXPECT_EQ(s.history().first().id, id);
    // An id without an entry in the map reads as an empty list too, so this holds whether or not a
    // batch without blockers is stored.
    EXPECT_EQ(s.historyBlockers().value(id), QStringList());
    ASSERT_TRUE(s.lastUndoableBatch().has_value());

    s.undoCleanup();
    // The result and the end of the work are both awaited, so the disk is read when nothing is
    // moving any more.
    ASSERT_TRUE(sessionPumpUntil([&] { return s.undoResult().has_value() && !s.isWorking(); }));
    EXPECT_FALSE(s.undoResult()->stoppedReason.has_value());
    EXPECT_EQ(s.undoResult()->restoredCount, planned);
    // The tree lists folders as well, so the ones the apply created must be gone again, not just
    // the files back in place.
    EXPECT_EQ(sessionTree(inbox), originalTree);
    EXPECT_EQ(contents(inbox), original);
    EXPECT_FALSE(s.lastUndoableBatch().has_value());
    // Undoing keeps the journal and marks it, and a marked batch is no longer offered as the last
    // undoable one.
    EXPECT_TRUE(journalJson(h.undoDir(), id).contains(QStringLiteral("undoneAt")));
    ASSERT_TRUE(sessionPumpUntil([&] { return s.summary()->folders.first().files.size() == 5 && s.organizeFolder()
                                          && s.organizeFolder()->files.size() == 5; }));
}

// Quitting (closing the window) while files move: the apply runs to its end
// before the session is gone, so the cleanup the next start shows as done is
// done, and it can be undone whole.
TEST(SessionEndToEnd, quittingLetsTheApplyFinishAndLeavesItUndoable)
{
    QTemporaryDir root;
    const QString inbox = root.filePath(QStringLiteral("Inbox"));
    QMap<QString, QByteArray> before;
    // Days repeat after 28 files, but the last number is the index itself, so names stay unique: i
    // = 0 gives 2024-03-01 at 10.00.00 and i = 28 gives 2024-03-01 at 10.00.28.
    for (int i = 0; i < 40; ++i) {
        const QString path = inbox + QStringLiteral("/Screenshot 2024-03-%1 at 10.00.%2.png")
                                         .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                                         .arg(i, 2, 10, QLatin1Char('0'));
        // Each file holds its own index, so a file restored under another's name would be noticed
        // at the end.
        sessionWriteFile(path, QByteArray::number(i));
        before.insert(path, QByteArray::number(i));
    }
    // The first move waits until the quit has begun.
    std::atomic<bool> moving = false;
    std::atomic<bool> quitting = false;
    // The callback runs on the thread that moves files and spins there until the test sets the
    // flag. Both flags are captured by reference, so they are declared before the harness and
    // outlive the session.
    FaultyFileSystem fs(FileSystem::Op::rename, 1, 0, [&] {
        moving = true;
        while (!quitting)
            std::this_thread::yield();
    });
    SessionHarness h;
    h.session = std::make_unique<Session>(UndoStore(h.undoDir(), fs), CustomStructureStore{h.customFile()},
                                          CleanupDefaultsStore{h.defaultsFile()});
    Session &s = *h.session;
    s.setClock(h.clock);
    s.setAnswers(sessionAllAnswers(Thinking::Dates));
    s.setChosenSystem(FolderSystemKind::DateBased);
    s.scan({inbox});
    ASSERT_TRUE(sessionPumpUntil([&] { return !s.isScanning(); }));
    s.startOrganize();
    ASSERT_TRUE(sessionPumpUntil([&] { return !s.isFindingDuplicates(); }));
    const int planned = s.plannedCount();
    // With nothing to move no rename would happen, and the wait for the first move below could not
    // succeed.
    ASSERT_GT(planned, 0);
    s.applyPlan();
    ASSERT_TRUE(s.isWorking());
    ASSERT_TRUE(sessionPumpUntil([&] { return moving.load(); }));
    // The flag must be set before the reset. Ending the session waits for the apply, which is
    // itself waiting for this flag, so the other order would never return.
    quitting = true;
    h.session.reset();

    const QStringList journals = QDir(h.undoDir()).entryList({QStringLiteral("*.json")}, QDir::Files);
    ASSERT_EQ(journals.size(), 1);
    // Dropping the five characters of ".json" leaves the batch id. This store is built without the
    // faulty file system, so nothing holds it up and it sees just what reached the disk.
    const std::optional<UndoBatch> batch = UndoStore(h.undoDir()).load(QUuid(journals.first().chopped(5)));
    ASSERT_TRUE(batch.has_value());
    int moved = 0;
    // Created folders are actions too, but they have no old path to check and don't count as moved
    // files.
    for (const UndoAction &action : batch->actions) {
        EXPECT_TRUE(QFileInfo::exists(action.toPath)) << qPrintable(action.toPath);
        if (action.kind != UndoAction::Kind::createDirectory) {
            EXPECT_FALSE(QFileInfo::exists(action.fromPath)) << qPrintable(action.fromPath);
            ++moved;
        }
    }
    EXPECT_EQ(moved, planned);
    const UndoResult undone = UndoStore(h.undoDir()).undo(batch->id);
    EXPECT_FALSE(undone.stoppedReason.has_value());
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        EXPECT_EQ(undoReadFile(it.key()), it.value()) << qPrintable(it.key());
}
