#include "Services/Organizer.h"
#include "Services/UndoStore.h"

#include "FaultyFileSystem.h"
#include "UndoFixtures.h"

#include <QDir>
#include <QRegularExpression>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

// Every file-system call of the engine, failed one at a time: whatever the
// sentence, the journal (after reconciliation) must describe the disk exactly,
// and a full undo must bring every file back.
namespace {

using Op = FileSystem::Op;

const struct Fault {
    Op op;
    int error;
    const char *label;
} faults[] = {
    {Op::open, EIO, "open EIO"},      {Op::stat, EIO, "stat EIO"},         {Op::rename, EIO, "rename EIO"},
    {Op::rename, EXDEV, "rename EXDEV"}, {Op::rename, EINVAL, "rename EINVAL"}, {Op::link, EIO, "link EIO"},
    {Op::unlink, EIO, "unlink EIO"},  {Op::mkdir, ENOSPC, "mkdir ENOSPC"}, {Op::rmdir, EIO, "rmdir EIO"},
    {Op::write, ENOSPC, "write ENOSPC"}, {Op::fsync, EIO, "fsync EIO"},    {Op::replace, EIO, "replace EIO"},
    {Op::realPath, ENOENT, "realPath"}, {Op::list, EIO, "list EIO"},      {Op::read, EIO, "read EIO"},
};

const QDateTime start(QDate(2025, 6, 1), QTime(9, 0), QTimeZone::utc());

QList<PlannedChange> plan(const UndoSandbox &box)
{
    box.file(QStringLiteral("a.pdf"));
    box.file(QStringLiteral("b.pdf"));
    box.file(QStringLiteral("IMG.JPG"));
    box.file(QStringLiteral("c.txt"));
    box.file(QStringLiteral("Docs/old.txt"));
    return {
        box.change(QStringLiteral("a.pdf"), QStringLiteral("x.pdf"), QStringLiteral("Docs/2024")),
        box.change(QStringLiteral("b.pdf"), QStringLiteral("x.pdf"), QStringLiteral("Docs/2024")),
        box.change(QStringLiteral("IMG.JPG"), QStringLiteral("img.jpg")),
        box.change(QStringLiteral("c.txt"), QStringLiteral("c-new.txt"), QStringLiteral("Docs")),
    };
}

bool knownApplySentence(const QString &s)
{
    static const QRegularExpression families(QStringLiteral(
        "^(.* Nothing was changed\\.|Nimbrel couldn’t save its undo journal, so it didn’t change anything\\."
        "|Nimbrel couldn’t update its undo journal, so it stopped\\. Everything done so far can still be undone\\."
        "|Nimbrel couldn’t create the folder “[^”]+” \\(.+\\)\\. It stopped there\\."
        "|Nimbrel couldn’t move “[^”]+” \\(.+\\)\\. It stopped there\\. Nothing else was touched\\."
        "|Nimbrel couldn’t confirm that “[^”]+” moved properly, so it stopped there\\.)$"));
    return families.match(s).hasMatch();
}

// A folder the undo could not remove or even look at is kept by design:
// leave out the cleanup's own folders that are still there and empty.
QMap<QString, QByteArray> withoutKeptFolders(QMap<QString, QByteArray> tree, const UndoBatch &applied, const QString &root)
{
    for (const UndoAction &a : applied.actions) {
        const QString key = a.toPath.mid(root.size() + 1) + QLatin1Char('/');
        if (a.kind == UndoAction::Kind::createDirectory && tree.contains(key)
            && std::none_of(tree.keyBegin(), tree.keyEnd(), [&](const QString &k) { return k != key && k.startsWith(key); }))
            tree.remove(key);
    }
    return tree;
}

// The journal on disk after reconciliation, or none.
std::optional<UndoBatch> reconciled(const UndoSandbox &box, const QUuid &id)
{
    return UndoStore(box.storeDir()).load(id);
}

// Runs `run` with each fault at its first, second, ... call until the call
// count passes the fault; `run` answers whether the fault fired.
int everyFault(const std::function<bool(const Fault &, int)> &run)
{
    int runs = 0;
    for (const Fault &fault : faults) {
        for (int k = 1; run(fault, k); ++k)
            ++runs;
    }
    return runs;
}

}

TEST(FaultInjection, ApplyKeepsJournalAndDiskInAgreement)
{
    const int runs = everyFault([](const Fault &fault, int k) {
        UndoSandbox box;
        const QList<PlannedChange> rows = plan(box);
        const auto before = box.tree();
        FaultyFileSystem fs(fault.op, k, fault.error);
        FixedClock clock(start, QTimeZone::utc());
        const ApplyResult result = Organizer::apply(rows, box.root(), UndoStore(box.storeDir(), fs, clock));
        if (!fs.fired())
            return false;
        const std::string where = std::string(fault.label) + " #" + std::to_string(k) + ": "
            + result.stoppedReason.value_or(QStringLiteral("(no stop)")).toStdString();
        if (result.stoppedReason) {
            EXPECT_TRUE(knownApplySentence(*result.stoppedReason)) << where;
        }

        const auto journal = reconciled(box, result.batch.id);
        if (!journal) {
            EXPECT_EQ(undoDescribe(box.tree()), undoDescribe(before)) << where;
            return true;
        }
        EXPECT_EQ(undoDescribe(box.tree()), undoDescribe(undoReplay(before, *journal, box.root()))) << where;
        if (result.stoppedReason && result.stoppedReason->contains(QStringLiteral("didn’t change anything"))) {
            EXPECT_TRUE(journal->actions.isEmpty()) << where;
        }
        if (!result.stoppedReason && result.skipped.isEmpty()) {
            EXPECT_EQ(journal->actions.size(), 5) << where;
        }

        const UndoResult undone = UndoStore(box.storeDir()).undo(result.batch.id);
        EXPECT_FALSE(undone.stoppedReason) << where << " / " << undone.stoppedReason.value_or(QString()).toStdString();
        EXPECT_EQ(undoDescribe(box.tree()), undoDescribe(before)) << where;
        return true;
    });
    EXPECT_GT(runs, 100);
}

TEST(FaultInjection, UndoKeepsJournalAndDiskInAgreement)
{
    const int runs = everyFault([](const Fault &fault, int k) {
        UndoSandbox box;
        const QList<PlannedChange> rows = plan(box);
        const auto before = box.tree();
        FixedClock clock(start, QTimeZone::utc());
        const ApplyResult applied = Organizer::apply(rows, box.root(), UndoStore(box.storeDir(), FileSystem::real(), clock));
        EXPECT_FALSE(applied.stoppedReason);
        const auto after = box.tree();

        FaultyFileSystem fs(fault.op, k, fault.error);
        const UndoResult result = UndoStore(box.storeDir(), fs, clock).undo(applied.batch.id);
        if (!fs.fired())
            return false;
        const std::string where = std::string(fault.label) + " #" + std::to_string(k) + ": "
            + result.stoppedReason.value_or(QStringLiteral("(no stop)")).toStdString();
        const auto journal = reconciled(box, applied.batch.id);
        if (!journal) {
            ADD_FAILURE() << where << ": the journal is gone";
            return true;
        }
        EXPECT_EQ(undoDescribe(withoutKeptFolders(box.tree(), applied.batch, box.root())),
                  undoDescribe(withoutKeptFolders(undoReplay(before, *journal, box.root()), applied.batch, box.root())))
            << where;
        if (result.stoppedReason) {
            EXPECT_TRUE(result.stoppedReason->endsWith(QStringLiteral(" Nimbrel left everything else as it is."))
                        || result.stoppedReason->endsWith(QStringLiteral(" Nothing was moved."))
                        || result.stoppedReason->endsWith(QStringLiteral("Your files haven’t been touched.")))
                << where;
        }
        if (result.stoppedReason && !result.stoppedReason->startsWith(QStringLiteral("Nimbrel can’t find"))) {
            EXPECT_EQ(result.remainingSteps, journal->actions.size()) << where;
        }
        if (result.stoppedReason && result.stoppedReason->endsWith(QStringLiteral("Nothing was moved."))) {
            EXPECT_EQ(undoDescribe(box.tree()), undoDescribe(after)) << where;
        }

        // Whatever happened, the cleanup can be undone again from where it stopped.
        const UndoResult again = UndoStore(box.storeDir()).undo(applied.batch.id);
        EXPECT_FALSE(again.stoppedReason) << where << " / " << again.stoppedReason.value_or(QString()).toStdString();
        EXPECT_EQ(undoDescribe(withoutKeptFolders(box.tree(), applied.batch, box.root())), undoDescribe(before)) << where;
        return true;
    });
    EXPECT_GT(runs, 100);
}

namespace {

// A disk that fills up: after `writesLeft` writes, every write and every new
// folder fails with ENOSPC until space is freed again (writesLeft < 0).
class FillingDisk : public FileSystem
{
public:
    int writesLeft = -1;

    int write(int fd, const QByteArray &bytes) override
    {
        if (writesLeft == 0)
            return -ENOSPC;
        if (writesLeft > 0)
            --writesLeft;
        return FileSystem::write(fd, bytes);
    }
    int mkdir(int dirFd, const QByteArray &name, mode_t mode) override
    {
        return writesLeft == 0 ? -ENOSPC : FileSystem::mkdir(dirFd, name, mode);
    }
};

}

// The disk fills up part-way through an apply: the journal file can't take
// the steps, which are in its intent log. While the disk stays full the
// history and the undo still see every step, and the undo puts every file back.
TEST(FaultInjection, AFullDiskHidesNoStepAndUndoStillRuns)
{
    const struct {
        const char *what;
        QList<std::pair<const char *, const char *>> files; // name, destination
        int writesLeft;
        QString stop; // how the apply's sentence starts
        int steps;
        int restored;
    } table[] = {
        // The empty journal, then the intent of "Docs" and of three files.
        {"full before the fourth file",
         {{"a.pdf", "Docs"}, {"b.pdf", "Docs"}, {"c.pdf", "Docs"}, {"d.pdf", "Docs"}, {"e.pdf", "Docs"}},
         5,
         QStringLiteral("Nimbrel couldn’t update its undo journal, so it stopped."),
         4,
         3},
        // The intent of "Pics" is written, but the folder can't be made: its
        // step never happened, though nothing after it in the log says so.
        {"full while making a folder", {{"a.pdf", "Docs"}, {"b.pdf", "Pics"}}, 4,
         QStringLiteral("Nimbrel couldn’t create the folder “Pics”"), 2, 1},
    };
    for (const auto &row : table) {
        SCOPED_TRACE(row.what);
        UndoSandbox box;
        QList<PlannedChange> rows;
        for (const auto &[name, destination] : row.files) {
            box.file(QString::fromLatin1(name));
            rows << box.change(QString::fromLatin1(name), QStringLiteral("x.pdf"), QString::fromLatin1(destination));
        }
        const auto before = box.tree();
        FillingDisk disk;
        FixedClock clock(start, QTimeZone::utc());
        const UndoStore store(box.storeDir(), disk, clock);
        disk.writesLeft = row.writesLeft;
        const ApplyResult applied = Organizer::apply(rows, box.root(), store);
        ASSERT_TRUE(applied.stoppedReason.value_or(QString()).startsWith(row.stop))
            << applied.stoppedReason.value_or(QString()).toStdString();
        ASSERT_EQ(applied.batch.actions.size(), row.steps);
        const auto moved = box.tree();
        ASSERT_EQ(undoDescribe(moved), undoDescribe(undoReplay(before, applied.batch, box.root())));

        const QList<UndoBatch> history = store.loadAll();
        ASSERT_EQ(history.size(), 1);
        EXPECT_EQ(history.first().actions, applied.batch.actions);
        EXPECT_EQ(store.load(applied.batch.id).value_or(UndoBatch()).actions, applied.batch.actions);
        EXPECT_EQ(store.latestUndoable().value_or(UndoBatch()).id, applied.batch.id);
        EXPECT_TRUE(store.blockers(history.first()).isEmpty());
        EXPECT_EQ(box.tree(), moved) << "reading changed nothing";

        const UndoResult undone = store.undo(applied.batch.id);
        EXPECT_EQ(undone.stoppedReason.value_or(QString()).toStdString(), "");
        EXPECT_EQ(undone.restoredCount, row.restored);
        EXPECT_EQ(undone.removedFolders, QStringList{QStringLiteral("Docs")});
        EXPECT_EQ(undoDescribe(box.tree()), undoDescribe(before));

        // Space freed: nothing is lost, and the journal names nothing that isn't so.
        disk.writesLeft = -1;
        const auto journal = UndoStore(box.storeDir()).load(applied.batch.id);
        ASSERT_TRUE(journal);
        EXPECT_EQ(undoDescribe(undoReplay(before, *journal, box.root())), undoDescribe(before));
    }
}
