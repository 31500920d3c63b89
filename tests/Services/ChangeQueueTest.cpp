/*
 * Runs apply and undo from six threads at once over one shared file system object that counts the
 * calls in flight. Each thread has its own sandbox, plan and store, so the file system object is
 * the one place where their work could meet. After all threads are joined, the test checks that no
 * two watched calls overlapped and that each sandbox holds its 20 files again.
 */
#include "Services/ChangeQueue.h"
#include "Services/Organizer.h"

#include "UndoFixtures.h"

#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <memory>
#include <thread>
#include <vector>

namespace {

// Notes whether two engine calls were ever in flight at once.
class OverlapWatch : public FileSystem
{
public:
    std::atomic<int> active = 0;
    // Set once and never cleared, so an overlap at any moment of the run is still seen at the end.
    std::atomic<bool> overlapped = false;

    template <typename F>
    auto watch(F &&call)
    {
        if (++active > 1)
            overlapped = true;
        // The result is held until the count has dropped again, so the call counts as active for
        // its whole length. The call must return a value.
        auto result = call();
        --active;
        return result;
    }
    // The qualified name calls the base version directly; a plain virtual call would come back
    // here without end.
    int stat(int dir, const QByteArray &name, Stat *out) override { return watch([&] { return FileSystem::stat(dir, name, out); }); }
    int renameNoReplace(int a, const QByteArray &b, int c, const QByteArray &d) override
    {
        return watch([&] { return FileSystem::renameNoReplace(a, b, c, d); });
    }
    int write(int fd, const QByteArray &bytes) override { return watch([&] { return FileSystem::write(fd, bytes); }); }
};

}

// Several threads call the engine at once, as two screens or a screen and a
// reminder could: each apply and undo still runs alone, and each folder ends
// up as it was.
TEST(ChangeQueue, AppliesAndUndosFromSeveralThreadsNeverInterleave)
{
    constexpr int callers = 6;
    OverlapWatch fs;
    std::vector<std::unique_ptr<UndoSandbox>> boxes;
    std::vector<QList<PlannedChange>> plans(callers);
    for (int i = 0; i < callers; ++i) {
        boxes.push_back(std::make_unique<UndoSandbox>());
        for (int f = 0; f < 20; ++f) {
            boxes[i]->file(QStringLiteral("f%1.txt").arg(f));
            plans[i] << boxes[i]->change(QStringLiteral("f%1.txt").arg(f), QStringLiteral("g%1.txt").arg(f),
                                         QStringLiteral("Sorted"));
        }
    }
    std::vector<ApplyResult> applied(callers);
    std::vector<UndoResult> undone(callers);
    // Holds every thread until all six have built their stores, so that the applies start
    // together.
    std::barrier start(callers);
    std::vector<std::thread> threads;
    for (int i = 0; i < callers; ++i) {
        // The index is copied because the loop goes on changing it. The vectors are shared by
        // reference without a lock, since each thread touches only its own elements.
        threads.emplace_back([&, i] {
            const UndoStore store(boxes[i]->storeDir(), fs);
            start.arrive_and_wait();
            applied[i] = Organizer::apply(plans[i], boxes[i]->root(), store, std::nullopt);
            undone[i] = store.undo(applied[i].batch.id);
        });
    }
    for (std::thread &thread : threads)
        thread.join();

    EXPECT_FALSE(fs.overlapped);
    for (int i = 0; i < callers; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(applied[i].stoppedReason);
        // One action more than the 20 planned files, while the undo below counts 20 restored.
        EXPECT_EQ(applied[i].batch.actions.size(), 21);
        EXPECT_EQ(undone[i].restoredCount, 20);
        EXPECT_EQ(boxes[i]->tree().size(), 20);
    }
}
