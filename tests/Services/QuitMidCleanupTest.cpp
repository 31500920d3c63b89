/*
 * Cancels a cleanup from inside a file move and checks what is left on disk, in the result and in
 * the journal. The fixture plans three moves into one new folder and keeps a snapshot of the
 * starting tree. Each test injects the cancel through the file system handed to the undo store,
 * then ends with an undo that has to bring that snapshot back.
 */
#include "Services/Organizer.h"
#include "Services/UndoStore.h"
#include "FaultyFileSystem.h"
#include "UndoFixtures.h"

#include <QTimeZone>

#include <gtest/gtest.h>

// Quitting during an apply or an undo: the step under way finishes, nothing
// after it starts, and the journal lets the rest be undone (or redone) later.
namespace {

const QDateTime noon(QDate(2025, 5, 2), QTime(12, 0), QTimeZone::utc());

struct QuitMidCleanup : ::testing::Test
{
    UndoSandbox box;
    FixedClock clock{noon, QTimeZone::utc()};
    QMap<QString, QByteArray> original;
    QList<PlannedChange> rows;

    void SetUp() override
    {
        for (const char *name : {"a.txt", "b.txt", "c.txt"})
            box.file(QString::fromLatin1(name));
        // Taken before anything moves, so a later match means that names and contents are both
        // back.
        original = box.tree();
        // The rows are applied in this order, so a.txt is the file on the move when the quit
        // arrives.
        rows = {box.change("a.txt", "2025-05-02_a.txt", "Notes"), box.change("b.txt", "2025-05-02_b.txt", "Notes"),
                box.change("c.txt", "2025-05-02_c.txt", "Notes")};
    }
};

TEST_F(QuitMidCleanup, ApplyStopsAfterTheStepUnderWayAndStaysUndoable)
{
    CancelToken quit;
    // The quit arrives while the first file is being moved.
    FaultyFileSystem fs(FileSystem::Op::rename, 1, 0, [&] { quit.cancel(); });
    // The apply is given no file system of its own; the fault reaches its moves through this
    // store.
    const UndoStore store(box.storeDir(), fs, clock);

    const ApplyResult result = Organizer::apply(rows, box.root(), store, std::nullopt, quit);

    ASSERT_TRUE(fs.fired());
    EXPECT_EQ(result.stoppedReason.value_or(QString()),
              QStringLiteral("Nimbrel stopped because it was closing. Everything done so far can still be undone."));
    // The folder and the first move were done and journalled; b and c were never touched.
    ASSERT_EQ(result.batch.actions.size(), 2);
    EXPECT_EQ(result.batch.actions[1].toPath, box.path("Notes/2025-05-02_a.txt"));
    EXPECT_TRUE(box.tree().contains(QStringLiteral("b.txt")));
    EXPECT_TRUE(box.tree().contains(QStringLiteral("c.txt")));
    const auto saved = store.load(result.batch.id);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->actions.size(), 2);

    // No token is passed here, so the cancelled one cannot stop this undo as well.
    const UndoResult undone = store.undo(result.batch.id);
    EXPECT_FALSE(undone.stoppedReason) << undone.stoppedReason->toStdString();
    EXPECT_EQ(box.tree(), original) << undoDescribe(box.tree());
}

TEST_F(QuitMidCleanup, UndoStopsAfterTheStepUnderWayAndCanBeFinishedLater)
{
    const ApplyResult applied = Organizer::apply(rows, box.root(), UndoStore(box.storeDir(), FileSystem::real(), clock));
    ASSERT_FALSE(applied.stoppedReason);
    // One new folder plus three moves.
    ASSERT_EQ(applied.batch.actions.size(), 4);

    CancelToken quit;
    FaultyFileSystem fs(FileSystem::Op::rename, 1, 0, [&] { quit.cancel(); });
    const UndoStore store(box.storeDir(), fs, clock);
    const UndoResult first = store.undo(applied.batch.id, quit);

    ASSERT_TRUE(fs.fired());
    EXPECT_EQ(first.stoppedReason.value_or(QString()),
              QStringLiteral("Nimbrel stopped because it was closing. Nimbrel left everything else as it is."));
    EXPECT_EQ(first.restoredCount, 1);
    // Undo works from the last step back: c is restored first, which leaves two moves and the
    // folder, 4 - 1 = 3.
    EXPECT_EQ(first.remainingSteps, 3);
    EXPECT_TRUE(box.tree().contains(QStringLiteral("c.txt")));
    EXPECT_FALSE(box.tree().contains(QStringLiteral("a.txt")));

    const UndoResult rest = UndoStore(box.storeDir(), FileSystem::real(), clock).undo(applied.batch.id);
    EXPECT_FALSE(rest.stoppedReason) << rest.stoppedReason->toStdString();
    // Only files are counted: three steps were left, but the folder among them is not a restored
    // file.
    EXPECT_EQ(rest.restoredCount, 2);
    EXPECT_EQ(box.tree(), original) << undoDescribe(box.tree());
}

}
