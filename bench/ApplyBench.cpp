// Applying and undoing a cleanup with a durable journal, against the same
// renames done bare with one fsync each; the history's blockers; and the
// resident memory an apply and an undo of 20,000 files leave behind.
#include "Platform/HeapRelease.h"
#include "Services/FileScanner.h"
#include "Services/Organizer.h"
#include "Services/UndoStore.h"
#include "State/Executor.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>

#include "BenchRows.h"
#include "BenchStats.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// The number of destination folders. File i goes to folder i % 50, so 10,000 files fill each
// folder with 200. The completeness check in apply expects one action per folder on top of one per
// file, which holds only when count is at least 50.
constexpr int folders = 50;

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// Counts the bytes the engine writes (journal and intent log).
class CountingFileSystem : public FileSystem
{
public:
    // A running total over the life of the object. The size is added before the write runs, so it
    // counts the bytes handed over, whatever the write returns.
    qint64 bytes = 0;
    int write(int fd, const QByteArray &data) override
    {
        bytes += data.size();
        return FileSystem::write(fd, data);
    }
};

// The number is padded to five digits: 42 gives IMG_00042.JPG. makeFiles, plan and bareRenames all
// build the name here, so the files on disk and the planned renames agree.
QString fileName(int i)
{
    return QStringLiteral("IMG_%1.JPG").arg(i, 5, 10, QLatin1Char('0'));
}

// The day stays within 1 to 28, a valid date in May, and repeats; the padded i at the end is what
// keeps names distinct. File 30 becomes 2024-05-03_Trip_00030.jpg.
QString newName(int i)
{
    return QStringLiteral("2024-05-%1_Trip_%2.jpg").arg(i % 28 + 1, 2, 10, QLatin1Char('0')).arg(i, 5, 10, QLatin1Char('0'));
}

// Takes a file number or a folder number alike, because of the remainder: file 123 and folder 23
// both give "Photos 23". bareRenames relies on this when it makes its folders from 0 to 49.
QString folderName(int i)
{
    return QStringLiteral("Photos %1").arg(i % folders, 2, 10, QLatin1Char('0'));
}

// Each file holds only four bytes, so the timings are about renames and journal writes rather than
// content. mkpath also makes missing parents, and each file is closed as it leaves scope, before
// the next is made.
void makeFiles(const QString &root, int count)
{
    QDir().mkpath(root);
    for (int i = 0; i < count; ++i) {
        QFile file(root + QLatin1Char('/') + fileName(i));
        file.open(QIODevice::WriteOnly);
        file.write("jpeg");
    }
}

// Describes the renames without touching the disk. The names come from the same helpers as
// makeFiles, so root must have been filled with at least count files. The destination is a bare
// folder name, not a full path.
QList<PlannedChange> plan(const QString &root, int count)
{
    QList<PlannedChange> rows;
    rows.reserve(count);
    for (int i = 0; i < count; ++i) {
        PlannedChange row;
        row.file.url = root + QLatin1Char('/') + fileName(i);
        row.file.name = fileName(i);
        row.newName = newName(i);
        row.destination = folderName(i);
        rows << row;
    }
    return rows;
}

// The reference: the same folders and renames, each rename followed by one fsync.
double bareRenames(const QString &root, int count, bool back)
{
    // The clock covers making or removing the folders and closing the descriptors as well as the
    // renames, since the engine's apply makes its folders within its own timed call.
    const auto start = Clock::now();
    // Every rename works relative to open directory descriptors, so the path down to root is not
    // resolved again for each file.
    const int rootFd = ::open(QFile::encodeName(root).constData(), O_RDONLY | O_DIRECTORY);
    int dirs[folders];
    for (int f = 0; f < folders; ++f) {
        const QByteArray name = QFile::encodeName(folderName(f));
        // On the way back the folders are still there from the forward pass, so a call with back
        // set must follow one without it on the same root and count.
        if (!back)
            ::mkdirat(rootFd, name.constData(), 0755);
        dirs[f] = ::openat(rootFd, name.constData(), O_RDONLY | O_DIRECTORY);
    }
    for (int i = 0; i < count; ++i) {
        const QByteArray from = QFile::encodeName(fileName(i));
        const QByteArray to = QFile::encodeName(newName(i));
        // The same remainder as in folderName, so the descriptor is the folder the file belongs
        // to: file 123 uses dirs[23].
        const int dir = dirs[i % folders];
        if (back)
            ::renameat2(dir, to.constData(), rootFd, from.constData(), RENAME_NOREPLACE);
        else
            ::renameat2(rootFd, from.constData(), dir, to.constData(), RENAME_NOREPLACE);
        ::fsync(back ? rootFd : dir);
    }
    for (int f = 0; f < folders; ++f) {
        ::close(dirs[f]);
        // Only after every file has moved out, because AT_REMOVEDIR removes a directory only when
        // it is empty.
        if (back)
            ::unlinkat(rootFd, QFile::encodeName(folderName(f)).constData(), AT_REMOVEDIR);
    }
    ::close(rootFd);
    return seconds(start);
}

// Both times are sums in seconds over all iterations. kAvgIterations divides them by the iteration
// count; the ratio needs no division, as both sums cover the same iterations. Sums of 3 s and 2 s
// over two iterations show 1500 ms, 1000 ms and 1.5.
void report(benchmark::State &state, double engine, double bare)
{
    state.counters["engine_ms"] = benchmark::Counter(engine * 1000, benchmark::Counter::kAvgIterations);
    state.counters["bare_ms"] = benchmark::Counter(bare * 1000, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = engine / bare;
}

// Each iteration does the bare renames and then the engine's apply on separate trees in one new
// temporary directory, so both meet the same file system and neither finds files left by the
// other.
void apply(benchmark::State &state)
{
    const int count = int(state.range(0));
    double engine = 0, bare = 0;
    for (auto _ : state) {
        QTemporaryDir dir;
        makeFiles(dir.path() + QStringLiteral("/bare"), count);
        bare += bareRenames(dir.path() + QStringLiteral("/bare"), count, false);

        const QString root = dir.path() + QStringLiteral("/root");
        makeFiles(root, count);
        const QList<PlannedChange> rows = plan(root, count);
        // Making the files and the plan stays outside the clock; opening the undo store is inside
        // it.
        const auto start = Clock::now();
        const ApplyResult result = Organizer::apply(rows, root, UndoStore(dir.path() + QStringLiteral("/Undo")));
        const double took = seconds(start);
        engine += took;
        state.SetIterationTime(took);
        // A full apply records one action per file and one per folder made: 10,050 for 10,000
        // files. A smaller count means steps were left out even if no reason was given.
        if (result.stoppedReason || result.batch.actions.size() != count + folders)
            state.SkipWithError("the apply did not complete");
    }
    report(state, engine, bare);
}

void undo(benchmark::State &state)
{
    const int count = int(state.range(0));
    double engine = 0, bare = 0;
    for (auto _ : state) {
        QTemporaryDir dir;
        const QString bareRoot = dir.path() + QStringLiteral("/bare");
        makeFiles(bareRoot, count);
        // The forward pass only sets the stage, so its time is dropped; just the way back is added
        // to the reference.
        bareRenames(bareRoot, count, false);
        bare += bareRenames(bareRoot, count, true);

        const QString root = dir.path() + QStringLiteral("/root");
        makeFiles(root, count);
        const UndoStore store(dir.path() + QStringLiteral("/Undo"));
        // Also untimed. It leaves the moved files and the journal, and its batch id is what the
        // undo looks up.
        const ApplyResult applied = Organizer::apply(plan(root, count), root, store);
        const auto start = Clock::now();
        const UndoResult result = store.undo(applied.batch.id);
        const double took = seconds(start);
        engine += took;
        state.SetIterationTime(took);
        // Compared with the files alone, unlike the check in apply, which adds the folders.
        if (result.stoppedReason || result.restoredCount != count)
            state.SkipWithError("the undo did not complete");
    }
    report(state, engine, bare);
}

// Bytes written by an apply, by its number of steps: must grow linearly.
void bytesPerStep(benchmark::State &state)
{
    const int count = int(state.range(0));
    qint64 bytes = 0;
    for (auto _ : state) {
        QTemporaryDir dir;
        const QString root = dir.path() + QStringLiteral("/root");
        makeFiles(root, count);
        // Declared before the store that is given it and read after the apply has returned, so the
        // total includes everything written through it during the call.
        CountingFileSystem fs;
        const ApplyResult result = Organizer::apply(plan(root, count), root, UndoStore(dir.path() + QStringLiteral("/Undo"), fs));
        bytes = fs.bytes;
        // The result here is a byte count, not a time, but manual timing needs some value, so a
        // constant second is given.
        state.SetIterationTime(1);
        if (result.stoppedReason)
            state.SkipWithError("the apply did not complete");
    }
    // Folders count as steps too: 1,000 files make 1,050 steps. Linear growth shows as a
    // bytes_per_step that stays about level from 1,000 to 20,000 files; a journal rewritten whole
    // at each step would make it climb with the count.
    const double steps = count + folders;
    state.counters["steps"] = steps;
    state.counters["bytes"] = double(bytes);
    state.counters["bytes_per_step"] = double(bytes) / steps;
}

// The history: 100 journals of 1,000 steps, listed with the blockers of each
// (a dry run of every undo against the disk).
void historyWithBlockers(benchmark::State &state)
{
    // The history is built once, outside the timed loop. The loop only lists journals and looks
    // for blockers, so its iterations can share the same store.
    QTemporaryDir dir;
    const QString root = dir.path() + QStringLiteral("/Downloads");
    QDir().mkpath(root);
    const UndoStore store(dir.path() + QStringLiteral("/Undo"));
    for (int j = 0; j < 100; ++j) {
        UndoBatch batch;
        batch.id = QUuid::createUuid();
        // One minute apart, so no two cleanups share a time: the last, j = 99, is at 09:39.
        batch.createdAt = QDateTime(QDate(2025, 1, 1), QTime(8, 0), QTimeZone::utc()).addSecs(j * 60);
        batch.sourceFolderPath = root;
        for (int f = 0; f < 10; ++f) {
            // Ten folders and 990 moves make the 1,000 steps. The folders come first in the list
            // because the loop below replays it in order on disk, and a file can be created only
            // once its folder exists.
            const QString folder = root + QStringLiteral("/Cleanup %1/Folder %2").arg(j).arg(f);
            batch.actions.append({QUuid::createUuid(), UndoAction::Kind::createDirectory, folder, folder});
        }
        for (int i = 0; i < 990; ++i)
            batch.actions.append({QUuid::createUuid(), UndoAction::Kind::move, root + QLatin1Char('/') + fileName(j * 1000 + i),
                                  root + QStringLiteral("/Cleanup %1/Folder %2/").arg(j).arg(i % 10) + newName(i)});
        // Derived from the actions, so it has to wait until the list is complete.
        batch.files = UndoFileRecord::from(batch.actions);
        store.save(batch);
        // The files are where each cleanup put them, as in a real history.
        for (const UndoAction &action : batch.actions) {
            if (action.kind == UndoAction::Kind::createDirectory)
                QDir().mkpath(action.toPath);
            else
                QFile(action.toPath).open(QIODevice::WriteOnly);
        }
    }
    qsizetype sentences = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        const QList<UndoBatch> history = store.loadAll();
        // A split time within the iteration: the iteration's own time runs on to include the
        // blockers.
        const double listing = seconds(start);
        const QHash<QUuid, QStringList> blockers = store.blockersOfAll(history);
        state.SetIterationTime(seconds(start));
        state.counters["listing_ms"] = listing * 1000;
        // Reset on each pass, so the counter reports one pass rather than the sum of them.
        sentences = 0;
        for (const QStringList &list : blockers)
            sentences += list.size();
        if (history.size() != 100)
            state.SkipWithError("not every journal was listed");
    }
    state.counters["journals"] = 100;
    state.counters["sentences"] = double(sentences);
}

using BenchStats::residentKiB;

// Runs `work` as the app runs an apply or an undo: on the executor's lane
// for file moves, a long-lived thread of its own.
void onMoveLane(ThreadPoolExecutor &executor, const std::function<void()> &work)
{
    // The task holds `work` by reference, and through it the caller's locals. That is sound only
    // because waitForDone below blocks until the lane has finished; without the wait the results
    // could be read too early, or the references outlive their objects. The empty continuation
    // leaves nothing to run afterwards.
    executor.submit(Executor::Lane::fileMoves, nullptr, [&work]() -> Executor::Continuation {
        work();
        return {};
    });
    executor.waitForDone(Executor::Lane::fileMoves);
}

struct MemoryFigures
{
    int files = 0;
    double before = 0, afterApply = 0, afterUndo = 0; // MB
};
// Filled while the benchmarks run and read by main afterwards, for the summary lines. It stays
// empty when a filter leaves the memory benchmark out.
std::vector<MemoryFigures> memoryFigures;

void memoryAroundApplyAndUndo(benchmark::State &state)
{
    const int count = int(state.range(0));
    QTemporaryDir dir;
    const QString root = dir.path() + QStringLiteral("/root");
    makeFiles(root, count);
    const QList<PlannedChange> rows = plan(root, count);
    const UndoStore store(dir.path() + QStringLiteral("/Undo"));
    ThreadPoolExecutor lane;
    // The folder as the preview holds it, and a first scan on the lane.
    FolderScan scanned = FileScanner::scan(root);
    // Warms up the lane before the first reading, so that its thread and what a first scan leaves
    // allocated count as memory before the apply, not as memory kept by it.
    onMoveLane(lane, [&] { FileScanner::scan(root); });

    MemoryFigures figures{count};
    for (auto _ : state) {
        figures.before = residentKiB() / 1024.0;
        // Declared outside the task because the undo below needs the batch id, and the final check
        // needs the result.
        ApplyResult applied;
        // With the work around it: the folder scored before and after, the
        // journal reread and completed, the latest undoable cleanup found.
        onMoveLane(lane, [&] {
            const int tidyBefore = FileScanner::scan(root).reading.tidyScore();
            applied = Organizer::apply(rows, root, store);
            const int tidyAfter = FileScanner::scan(root).reading.tidyScore();
            // The journal is read back from the store, not taken from the result, and saved again
            // with both scores. If it can't be loaded, this step is skipped.
            if (std::optional<UndoBatch> batch = store.load(applied.batch.id)) {
                batch->tidyBefore = tidyBefore;
                batch->tidyAfter = tidyAfter;
                batch->files = UndoFileRecord::from(batch->actions);
                store.save(*batch);
            }
            store.latestUndoable();
        });
        figures.afterApply = residentKiB() / 1024.0;
        UndoResult undone;
        onMoveLane(lane, [&] {
            undone = store.undo(applied.batch.id);
            store.latestUndoable();
        });
        // The preview scans the folder again and keeps the new records; the
        // app's rescan hands back the pages its threads freed.
        scanned = FileScanner::scan(root);
        // Must come before the reading below, or pages already freed but still held by the heap
        // would count as kept.
        HeapRelease::giveBack();
        figures.afterUndo = residentKiB() / 1024.0;
        state.SetIterationTime(1);
        if (applied.stoppedReason || undone.stoppedReason || undone.restoredCount != count)
            state.SkipWithError("the apply or the undo did not complete");
    }
    state.counters["before_MB"] = figures.before;
    state.counters["after_apply_MB"] = figures.afterApply;
    state.counters["after_undo_MB"] = figures.afterUndo;
    // Measured against the state before the apply, not after it: 100 MB before and 112 MB after
    // the undo give 12 MB kept, whatever the figure in between.
    state.counters["kept_MB"] = figures.afterUndo - figures.before;
    memoryFigures.push_back(figures);
}

}

// One iteration per repetition, so each of the three repetitions is a single full apply; only the
// aggregates over them are reported.
BENCHMARK(apply)->Name("apply")->Arg(10000)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(undo)->Name("undo")->Arg(10000)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(historyWithBlockers)->Name("history with blockers")->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(bytesPerStep)->Name("apply bytes written")->Arg(1000)->Arg(2000)->Arg(5000)->Arg(10000)->Arg(20000)->Iterations(1)->UseManualTime();
BENCHMARK(memoryAroundApplyAndUndo)->Name("memory around apply and undo")->Arg(20000)->Iterations(1)->UseManualTime();

int main(int argc, char **argv)
{
    // Comes first, so the setting is in place before the application object and the benchmarks
    // allocate.
    HeapRelease::returnLargeBlocksWhenFreed(); // as main() sets the app's heap
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Printed after the benchmarks have shut down, so these lines follow the library's own table.
    for (const MemoryFigures &m : memoryFigures) {
        std::printf("memory, apply and undo of %d files: resident before %.1f MB, after apply %.1f MB, after undo %.1f MB, "
                    "kept %.1f MB (target <= 30 MB)\n",
                    m.files, m.before, m.afterApply, m.afterUndo, m.afterUndo - m.before);
        const std::string row = "resident memory kept after apply and undo of " + std::to_string(m.files) + " files";
        BenchRows::megabytes(row.c_str(), m.afterUndo - m.before, "<= 30 MB");
    }
    return 0;
}
