/*
 * Checks the card about the last cleanup on the welcome step, using real undo journals and files
 * in a temporary folder. Each test saves batches before starting the session, hands the session to
 * the model, calls reload and pumps events until the history has arrived. Only then are the card's
 * text, its undo offer and its links to other screens compared with the state of the newest batch.
 */
#include "App/Tidy/WelcomeScreenModel.h"
#include "SessionFixtures.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

// A cleanup of `root` whose moved files lie where it put them.
UndoBatch batch(const QString &root, int seconds, int moves, bool creates)
{
    UndoBatch b;
    b.id = QUuid::createUuid();
    // The seconds give both the age and the folder name, so batches made with different values
    // stay apart: 30 gives 12:04:30 and PDFs30.
    b.createdAt = QDateTime(QDate(2026, 5, 2), QTime(12, 4, seconds), Qt::UTC);
    b.sourceFolderPath = root;
    const QString folder = root + QStringLiteral("/PDFs%1").arg(seconds);
    QDir().mkpath(folder);
    // A created folder is an action but not a file: with two moves the batch holds three actions,
    // and the card says 2 files.
    if (creates)
        b.actions.append({QUuid::createUuid(), UndoAction::Kind::createDirectory, folder, folder});
    for (int i = 0; i < moves; ++i) {
        const QString moved = folder + QStringLiteral("/%1.pdf").arg(i);
        // An empty file at the destination is enough for the move to count as still in place,
        // which the undo offer depends on.
        QFile file(moved);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        b.actions.append({QUuid::createUuid(), UndoAction::Kind::move, root + QStringLiteral("/%1.pdf").arg(i), moved});
    }
    return b;
}

}

TEST(WelcomeScreenModelTest, LastCleanupCardByJournalState)
{
    // The expected lines spell out a US English date, so the machine's own locale must not decide
    // the format.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    struct Case {
        const char *name;
        std::function<void(UndoBatch &)> edit;
        const char *detail;
        bool canUndo;
        bool scoreChange;
    };
    // Each edit changes the same batch of two moves. A score change needs both scores, so
    // tidyAfter alone shows none. File records take over the count, so one record gives 1 file
    // despite two moves. Without actions there is nothing to undo.
    const Case cases[] = {
        {"undoable", [](UndoBatch &) {}, "May 2, 2026, 12:04 PM · 2 files", true, false},
        {"undone", [](UndoBatch &b) { b.undoneAt = b.createdAt.addSecs(60); }, "May 2, 2026, 12:04 PM · 2 files · undone", false, false},
        {"scores", [](UndoBatch &b) { b.tidyBefore = 41; b.tidyAfter = 80; }, "May 2, 2026, 12:04 PM · 2 files", true, true},
        {"one score", [](UndoBatch &b) { b.tidyAfter = 80; }, "May 2, 2026, 12:04 PM · 2 files", true, false},
        {"file records", [](UndoBatch &b) { b.files = QList<UndoFileRecord>{{QStringLiteral("/a"), QStringLiteral("/b")}}; },
         "May 2, 2026, 12:04 PM · 1 file", true, false},
        {"nothing left", [](UndoBatch &b) { b.actions.clear(); }, "May 2, 2026, 12:04 PM · 0 files", false, false},
    };
    for (const Case &c : cases) {
        SessionHarness harness;
        const QString root = harness.data.filePath(QStringLiteral("Downloads"));
        UndoBatch newest = batch(root, 30, 2, true);
        c.edit(newest);
        UndoStore store(harness.undoDir());
        // The older batch has one move and the newer two, so the file count also shows which of
        // them the card picked.
        ASSERT_TRUE(store.save(batch(root, 0, 1, false)));
        ASSERT_TRUE(store.save(newest));
        Session &session = harness.start(nullptr);
        WelcomeScreenModel model;
        // The journal times are in UTC; shown in a local zone, 12:04 PM would shift.
        model.setTimeZone(QTimeZone::utc());
        model.setSession(&session);
        EXPECT_FALSE(model.hasLastCleanup()) << "the history loads when the step appears";
        model.reload();
        // Loading finishes later through the event loop, so the card is filled only after pumping.
        ASSERT_TRUE(sessionPumpUntil([&] { return model.hasLastCleanup(); })) << c.name;

        EXPECT_EQ(model.folderName(), QStringLiteral("Downloads")) << c.name;
        EXPECT_EQ(model.detailLine(), QString::fromUtf8(c.detail)) << c.name;
        EXPECT_EQ(model.canUndo(), c.canUndo) << c.name;
        EXPECT_EQ(model.hasScoreChange(), c.scoreChange) << c.name;
        if (c.scoreChange) {
            EXPECT_EQ(model.scoreChangeSpoken(), QStringLiteral("Tidy score went from 41 to 80"));
        }

        AppShell shell;
        model.setShell(&shell);
        model.seeInHistory();
        EXPECT_EQ(shell.space(), Space::history) << c.name;
        model.openLastCleanup();
        // A batch that can be undone opens on the Done step; otherwise the session stays on
        // Welcome.
        EXPECT_EQ(session.step(), c.canUndo ? Session::Step::Done : Session::Step::Welcome) << c.name;
    }
}

// A blocked newest cleanup is shown but never offered for undo.
TEST(WelcomeScreenModelTest, BlockersWithholdTheUndo)
{
    SessionHarness harness;
    const QString root = harness.data.filePath(QStringLiteral("Downloads"));
    QDir().mkpath(root + QStringLiteral("/PDFs"));
    UndoBatch b = batch(root, 0, 0, false);
    // The moved file is no longer where the cleanup put it.
    b.actions.append({QUuid::createUuid(), UndoAction::Kind::move, root + QStringLiteral("/gone.pdf"),
                      root + QStringLiteral("/PDFs/gone.pdf")});
    ASSERT_TRUE(UndoStore(harness.undoDir()).save(b));
    Session &session = harness.start(nullptr);
    WelcomeScreenModel model;
    model.setSession(&session);
    model.reload();
    // Waits for the blockers rather than for the card, because canUndo can only be judged once the
    // files have been checked.
    ASSERT_TRUE(sessionPumpUntil([&] { return !session.historyBlockers().isEmpty(); }));
    EXPECT_TRUE(model.hasLastCleanup());
    EXPECT_FALSE(model.canUndo());
}
