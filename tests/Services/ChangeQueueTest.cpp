#include "Services/ChangeQueue.h"

#include "UndoFixtures.h"

#include <QFuture>

#include <gtest/gtest.h>

#include <atomic>

namespace {

// Notes whether two engine calls were ever in flight at once.
class OverlapWatch : public FileSystem
{
public:
    std::atomic<int> active = 0;
    std::atomic<bool> overlapped = false;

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

TEST(ChangeQueue, AppliesAndUndosNeverInterleave)
{
    OverlapWatch fs;
    QList<UndoSandbox *> boxes;
    QList<QFuture<ApplyResult>> applies;
    for (int i = 0; i < 6; ++i) {
        auto *box = new UndoSandbox;
        QList<PlannedChange> rows;
        for (int f = 0; f < 20; ++f) {
            box->file(QStringLiteral("f%1.txt").arg(f));
            rows << box->change(QStringLiteral("f%1.txt").arg(f), QStringLiteral("g%1.txt").arg(f), QStringLiteral("Sorted"));
        }
        boxes << box;
        applies << ChangeQueue::apply(rows, box->root(), UndoStore(box->storeDir(), fs), std::nullopt);
    }
    QList<QFuture<UndoResult>> undos;
    for (int i = 0; i < 6; ++i) {
        const ApplyResult applied = applies[i].result();
        EXPECT_FALSE(applied.stoppedReason);
        EXPECT_EQ(applied.batch.actions.size(), 21);
        undos << ChangeQueue::undo(UndoStore(boxes[i]->storeDir(), fs), applied.batch.id);
    }
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(undos[i].result().restoredCount, 20);
        EXPECT_EQ(boxes[i]->tree().size(), 20);
    }
    EXPECT_FALSE(fs.overlapped);
    qDeleteAll(boxes);
}
