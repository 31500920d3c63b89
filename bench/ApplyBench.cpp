// Applying and undoing a cleanup with a durable journal, against the same
// renames done bare with one fsync each; and the history's blockers.
#include "Services/Organizer.h"
#include "Services/UndoStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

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
    qint64 bytes = 0;
    int write(int fd, const QByteArray &data) override
    {
        bytes += data.size();
        return FileSystem::write(fd, data);
    }
};

QString fileName(int i)
{
    return QStringLiteral("IMG_%1.JPG").arg(i, 5, 10, QLatin1Char('0'));
}

QString newName(int i)
{
    return QStringLiteral("2024-05-%1_Trip_%2.jpg").arg(i % 28 + 1, 2, 10, QLatin1Char('0')).arg(i, 5, 10, QLatin1Char('0'));
}

QString folderName(int i)
{
    return QStringLiteral("Photos %1").arg(i % folders, 2, 10, QLatin1Char('0'));
}

void makeFiles(const QString &root, int count)
{
    QDir().mkpath(root);
    for (int i = 0; i < count; ++i) {
        QFile file(root + QLatin1Char('/') + fileName(i));
        file.open(QIODevice::WriteOnly);
        file.write("jpeg");
    }
}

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
    const auto start = Clock::now();
    const int rootFd = ::open(QFile::encodeName(root).constData(), O_RDONLY | O_DIRECTORY);
    int dirs[folders];
    for (int f = 0; f < folders; ++f) {
        const QByteArray name = QFile::encodeName(folderName(f));
        if (!back)
            ::mkdirat(rootFd, name.constData(), 0755);
        dirs[f] = ::openat(rootFd, name.constData(), O_RDONLY | O_DIRECTORY);
    }
    for (int i = 0; i < count; ++i) {
        const QByteArray from = QFile::encodeName(fileName(i));
        const QByteArray to = QFile::encodeName(newName(i));
        const int dir = dirs[i % folders];
        if (back)
            ::renameat2(dir, to.constData(), rootFd, from.constData(), RENAME_NOREPLACE);
        else
            ::renameat2(rootFd, from.constData(), dir, to.constData(), RENAME_NOREPLACE);
        ::fsync(back ? rootFd : dir);
    }
    for (int f = 0; f < folders; ++f) {
        ::close(dirs[f]);
        if (back)
            ::unlinkat(rootFd, QFile::encodeName(folderName(f)).constData(), AT_REMOVEDIR);
    }
    ::close(rootFd);
    return seconds(start);
}

void report(benchmark::State &state, double engine, double bare)
{
    state.counters["engine_ms"] = benchmark::Counter(engine * 1000, benchmark::Counter::kAvgIterations);
    state.counters["bare_ms"] = benchmark::Counter(bare * 1000, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = engine / bare;
}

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
        const auto start = Clock::now();
        const ApplyResult result = Organizer::apply(rows, root, UndoStore(dir.path() + QStringLiteral("/Undo")));
        const double took = seconds(start);
        engine += took;
        state.SetIterationTime(took);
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
        bareRenames(bareRoot, count, false);
        bare += bareRenames(bareRoot, count, true);

        const QString root = dir.path() + QStringLiteral("/root");
        makeFiles(root, count);
        const UndoStore store(dir.path() + QStringLiteral("/Undo"));
        const ApplyResult applied = Organizer::apply(plan(root, count), root, store);
        const auto start = Clock::now();
        const UndoResult result = store.undo(applied.batch.id);
        const double took = seconds(start);
        engine += took;
        state.SetIterationTime(took);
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
        CountingFileSystem fs;
        const ApplyResult result = Organizer::apply(plan(root, count), root, UndoStore(dir.path() + QStringLiteral("/Undo"), fs));
        bytes = fs.bytes;
        state.SetIterationTime(1);
        if (result.stoppedReason)
            state.SkipWithError("the apply did not complete");
    }
    const double steps = count + folders;
    state.counters["steps"] = steps;
    state.counters["bytes"] = double(bytes);
    state.counters["bytes_per_step"] = double(bytes) / steps;
}

// The history: 100 journals of 1,000 steps, listed with the blockers of each
// (a dry run of every undo against the disk).
void historyWithBlockers(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString root = dir.path() + QStringLiteral("/Downloads");
    QDir().mkpath(root);
    const UndoStore store(dir.path() + QStringLiteral("/Undo"));
    for (int j = 0; j < 100; ++j) {
        UndoBatch batch;
        batch.id = QUuid::createUuid();
        batch.createdAt = QDateTime(QDate(2025, 1, 1), QTime(8, 0), QTimeZone::utc()).addSecs(j * 60);
        batch.sourceFolderPath = root;
        for (int f = 0; f < 10; ++f) {
            const QString folder = root + QStringLiteral("/Cleanup %1/Folder %2").arg(j).arg(f);
            batch.actions.append({QUuid::createUuid(), UndoAction::Kind::createDirectory, folder, folder});
        }
        for (int i = 0; i < 990; ++i)
            batch.actions.append({QUuid::createUuid(), UndoAction::Kind::move, root + QLatin1Char('/') + fileName(j * 1000 + i),
                                  root + QStringLiteral("/Cleanup %1/Folder %2/").arg(j).arg(i % 10) + newName(i)});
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
        const double listing = seconds(start);
        const QHash<QUuid, QStringList> blockers = store.blockersOfAll(history);
        state.SetIterationTime(seconds(start));
        state.counters["listing_ms"] = listing * 1000;
        sentences = 0;
        for (const QStringList &list : blockers)
            sentences += list.size();
        if (history.size() != 100)
            state.SkipWithError("not every journal was listed");
    }
    state.counters["journals"] = 100;
    state.counters["sentences"] = double(sentences);
}

}

BENCHMARK(apply)->Name("apply")->Arg(10000)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(undo)->Name("undo")->Arg(10000)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(historyWithBlockers)->Name("history with blockers")->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(bytesPerStep)->Name("apply bytes written")->Arg(1000)->Arg(2000)->Arg(5000)->Arg(10000)->Arg(20000)->Iterations(1)->UseManualTime();

BENCHMARK_MAIN();
