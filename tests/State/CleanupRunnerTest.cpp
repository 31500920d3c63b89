/*
 * Starts six cleanup runners together on one shared thread pool and checks that their file work
 * never overlaps and that each undo restores its own folder. Each runner has its own sandbox and
 * undo store, but all the stores go through one file system object that counts the calls in
 * flight. The undos are requested only after every apply has reported back.
 */
#include "State/CleanupRunner.h"
#include "State/Executor.h"

#include "UndoFixtures.h"

#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <vector>

namespace {

// Notes whether two engine calls were ever in flight at once.
class OverlapWatch : public FileSystem
{
public:
    std::atomic<int> active = 0;
    std::atomic<bool> overlapped = false;

    // Counts itself in before the call and out after it, so a call that enters while another is
    // running sees 2 and sets the flag. The flag is never reset, so a single overlap is remembered
    // until the final check.
    template <typename F>
    auto watch(F &&call)
    {
        if (++active > 1)
            overlapped = true;
        auto result = call();
        --active;
        return result;
    }
    int stat(int dir, const QByteArray &name, Stat *out) override { return watch([&] { return FileSystem::stat(dir, name, out); }); }
    int renameNoReplace(int a, const QByteArray &b, int c, const QByteArray &d) override
    {
        return watch([&] { return FileSystem::renameNoReplace(a, b, c, d); });
    }
    int write(int fd, const QByteArray &bytes) override { return watch([&] { return FileSystem::write(fd, bytes); }); }
};

}

// Several runners asked at once, on one executor as in the app: every apply
// and undo still runs alone on the file-move lane, and each folder ends up
// as it was.
TEST(CleanupRunner, AppliesAndUndosOfSeveralRunnersNeverInterleave)
{
    constexpr int callers = 6;
    // Declared before the executor and the runners, so it is destroyed after them. In the same way
    // the sandboxes outlive the runners that work in them.
    OverlapWatch fs;
    auto executor = std::make_shared<ThreadPoolExecutor>();
    std::vector<std::unique_ptr<UndoSandbox>> boxes;
    std::vector<std::unique_ptr<CleanupRunner>> runners;
    std::vector<QList<PlannedChange>> plans(callers);
    for (int i = 0; i < callers; ++i) {
        boxes.push_back(std::make_unique<UndoSandbox>());
        for (int f = 0; f < 20; ++f) {
            boxes[i]->file(QStringLiteral("f%1.txt").arg(f));
            plans[i] << boxes[i]->change(QStringLiteral("f%1.txt").arg(f), QStringLiteral("g%1.txt").arg(f),
                                         QStringLiteral("Sorted"));
        }
        runners.push_back(std::make_unique<CleanupRunner>(UndoStore(boxes[i]->storeDir(), fs), executor));
    }

    int applied = 0;
    for (int i = 0; i < callers; ++i)
        runners[i]->apply(plans[i], boxes[i]->root(), [&](const ApplyResult &) { ++applied; });
    // Keeps processing events while it waits, for at most 60 seconds. A timeout ends the test
    // here, before any undo is requested.
    ASSERT_TRUE(QTest::qWaitFor([&] { return applied == callers; }, 60000));
    int undone = 0;
    for (int i = 0; i < callers; ++i)
        runners[i]->undo([&] { ++undone; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return undone == callers; }, 60000));

    EXPECT_FALSE(fs.overlapped);
    for (int i = 0; i < callers; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(runners[i]->applyResult() && runners[i]->undoResult());
        EXPECT_FALSE(runners[i]->applyResult()->stoppedReason);
        // The batch records one action more than the 20 planned changes, while the undo counts 20
        // restored.
        EXPECT_EQ(runners[i]->applyResult()->batch.actions.size(), 21);
        EXPECT_EQ(runners[i]->undoResult()->restoredCount, 20);
        EXPECT_FALSE(runners[i]->isWorking());
        EXPECT_EQ(boxes[i]->tree().size(), 20);
    }
}
