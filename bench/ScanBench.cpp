// Scanning 20,000 files in 400 folders against `find` on the same tree, the
// summary with score and tips of the same records, and the resident memory
// the records take.
#include "Models/ScanSummary.h"
#include "Services/FileScanner.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int folderCount = 400;
constexpr int fileCount = 20000;

QTemporaryDir *tree = nullptr;
std::vector<double> scanTimes;
std::vector<double> findTimes;
std::vector<double> summaryTimes;

QString realisticName(QRandomGenerator &rng, int i)
{
    const int pick = int(rng.bounded(12));
    switch (pick) {
    case 0: return QStringLiteral("IMG_%1.JPG").arg(1000 + i);
    case 1: return QStringLiteral("PXL_20240131_%1.jpg").arg(100000 + i);
    case 2:
        return QStringLiteral("Screenshot 2024-01-%1 at %2.%3.%4.png")
            .arg(1 + i % 28)
            .arg(i % 24, 2, 10, QLatin1Char('0'))
            .arg((i / 24) % 60, 2, 10, QLatin1Char('0'))
            .arg((i / 1440) % 60, 2, 10, QLatin1Char('0'));
    case 3: return QStringLiteral("Rechnung %1 Telekom.pdf").arg(i);
    case 4: return QStringLiteral("invoice-%1.pdf").arg(i);
    case 5: return QStringLiteral("Report final %1 (1).docx").arg(i);
    case 6: return QStringLiteral("Budget %1 copy 2.xlsx").arg(i);
    case 7: return QStringLiteral("Copy of notes %1.txt").arg(i);
    case 8: return QStringLiteral("2023-05-%1 Holiday plan %2.pdf").arg(1 + i % 28).arg(i);
    case 9: return QStringLiteral("Setup-%1.dmg").arg(i);
    case 10: return QStringLiteral("Café menu %1.odt").arg(i);
    default: return QStringLiteral("track %1.mp3").arg(i);
    }
}

// 20 top folders with 19 subfolders each; files spread evenly, some loose.
void buildTree(const QString &root)
{
    QRandomGenerator rng(20240131);
    QStringList folders;
    for (int top = 0; top < 20; ++top) {
        const QString t = root + QStringLiteral("/Project %1").arg(top);
        folders.append(t);
        for (int sub = 0; sub < 19; ++sub)
            folders.append(t + QStringLiteral("/Section %1").arg(sub));
    }
    for (const QString &f : folders)
        ::mkdir(QFile::encodeName(f).constData(), 0755);
    for (int i = 0; i < fileCount; ++i) {
        const QString folder = i % 40 == 0 ? root : folders[i % folderCount];
        const QByteArray path = QFile::encodeName(folder + QLatin1Char('/') + realisticName(rng, i));
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd >= 0) {
            if (::ftruncate(fd, 1000 + rng.bounded(100000)) != 0)
                std::perror("ftruncate");
            ::close(fd);
        }
    }
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

template <typename F>
double timed(F &&f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

long residentKiB()
{
    long pages = 0, resident = 0;
    if (FILE *f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

void scan(benchmark::State &state)
{
    qsizetype files = 0;
    for (auto _ : state) {
        scanTimes.push_back(timed([&] {
            const FolderScan result = FileScanner::scan(tree->path());
            files = result.files.size();
            benchmark::DoNotOptimize(result.reading.messPoints);
        }));
    }
    state.counters["files"] = double(files);
}

qsizetype runFind()
{
    QProcess find;
    find.start(QStringLiteral("find"), {tree->path(), QStringLiteral("-type"), QStringLiteral("f"),
                                        QStringLiteral("-printf"), QStringLiteral("%s %T@ %p\\n")});
    find.waitForFinished(-1);
    return find.readAllStandardOutput().count('\n');
}

void findReference(benchmark::State &state)
{
    qsizetype lines = 0;
    for (auto _ : state)
        findTimes.push_back(timed([&] { lines = runFind(); }));
    state.counters["files"] = double(lines);
}

void summaryScoreAndTips(benchmark::State &state)
{
    const QList<FolderScan> scans{FileScanner::scan(tree->path())};
    for (auto _ : state) {
        summaryTimes.push_back(timed([&] {
            const ScanSummary summary(scans);
            benchmark::DoNotOptimize(summary.tips.size());
        }));
    }
    state.counters["files"] = double(scans.first().files.size());
}

} // namespace

BENCHMARK(scan)->Name("scan")->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(findReference)->Name("scan reference: find -type f -printf")->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(summaryScoreAndTips)->Name("summary, score and tips")->Unit(benchmark::kMillisecond)->MinTime(1.0);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    tree = &dir;
    buildTree(dir.path());

    // Resident growth of one scan's records, measured before anything else
    // has warmed the heap.
    FileScanner::scan(dir.path() + QStringLiteral("/Project 0/Section 0")); // load type tables and collator
    const long before = residentKiB();
    const FolderScan records = FileScanner::scan(dir.path());
    const long after = residentKiB();
    std::printf("memory: %lld records, resident growth %.1f MB (target <= 30 MB)\n",
                static_cast<long long>(records.files.size()), double(after - before) / 1024.0);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const double scanMs = median(scanTimes);
    const double findMs = median(findTimes);
    std::printf("scan: median %.1f ms, find: median %.1f ms, ratio %.2f x (target <= 1.5 x)\n", scanMs, findMs,
                findMs > 0 ? scanMs / findMs : 0.0);
    // The machine's load drifts between the rows above; pairs run back to
    // back see the same load.
    std::vector<double> pairRatios;
    for (int i = 0; i < 21; ++i) {
        const double scanTime = timed([] { benchmark::DoNotOptimize(FileScanner::scan(tree->path()).files.size()); });
        const double findTime = timed([] { benchmark::DoNotOptimize(runFind()); });
        pairRatios.push_back(scanTime / findTime);
    }
    std::printf("scan vs find, 21 back-to-back pairs: median ratio %.2f x\n", median(pairRatios));
    std::printf("summary, score and tips: median %.2f ms (target <= 20 ms)\n", median(summaryTimes));
    return 0;
}
