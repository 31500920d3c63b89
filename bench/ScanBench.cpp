// Scanning 20,000 files in 400 folders against `find` on the same tree, the
// summary with score and tips of the same records (the first call after a
// fresh scan, and warm repeats), and the resident memory the records take.
#include "Models/ScanSummary.h"
#include "Services/FileScanner.h"
#include "Services/MessScore.h"

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "BenchRows.h"
#include "BenchStats.h"
#include "BenchTree.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int fileCount = 20000;

QTemporaryDir *tree = nullptr;
std::vector<double> scanTimes;
std::vector<double> findTimes;
std::vector<double> summaryTimes;
std::vector<double> firstSummaryTimes;

using BenchStats::median;

template <typename F>
double timed(F &&f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

using BenchStats::residentKiB;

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

// The reference as a whole process of its own, as a user would run it.
double runFind()
{
    return BenchTree::runTool(QStringLiteral("find"), {tree->path(), QStringLiteral("-type"), QStringLiteral("f"),
                                                      QStringLiteral("-printf"), QStringLiteral("%s %T@ %p\\n")})
        .value_or(0);
}

void findReference(benchmark::State &state)
{
    for (auto _ : state)
        findTimes.push_back(runFind());
}

// What the user waits for: the first summary of records just scanned, so
// every iteration scans afresh and times only the summary.
void summaryAfterScan(benchmark::State &state)
{
    qsizetype files = 0;
    for (auto _ : state) {
        const QList<FolderScan> scans{FileScanner::scan(tree->path())};
        files = scans.first().files.size();
        const double ms = timed([&] { benchmark::DoNotOptimize(MessScore::summary(scans).tips.size()); });
        state.SetIterationTime(ms / 1000);
        firstSummaryTimes.push_back(ms);
    }
    state.counters["files"] = double(files);
}

void summaryScoreAndTips(benchmark::State &state)
{
    const QList<FolderScan> scans{FileScanner::scan(tree->path())};
    for (auto _ : state) {
        summaryTimes.push_back(timed([&] {
            const ScanSummary summary = MessScore::summary(scans);
            benchmark::DoNotOptimize(summary.tips.size());
        }));
    }
    state.counters["files"] = double(scans.first().files.size());
}

} // namespace

BENCHMARK(scan)->Name("scan")->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(findReference)->Name("scan reference: find -type f -printf")->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(summaryAfterScan)
    ->Name("summary, score and tips, first call after a scan")
    ->Iterations(15)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(summaryScoreAndTips)->Name("summary, score and tips, warm repeats")->Unit(benchmark::kMillisecond)->MinTime(1.0);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    tree = &dir;
    BenchTree::writeNested(dir.path(), {fileCount, 20, 19, {}, {}});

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
        const double findTime = runFind();
        pairRatios.push_back(scanTime / findTime);
    }
    std::printf("scan vs find, 21 back-to-back pairs: median ratio %.2f x\n", median(pairRatios));
    BenchRows::ratio("scan 20,000 files vs find, back-to-back pairs (median)", median(pairRatios), "<= 1.5 x");
    if (!firstSummaryTimes.empty())
        std::printf("summary, score and tips, first call after a scan: median %.2f ms, worst %.2f ms (target <= 20 ms)\n",
                    median(firstSummaryTimes),
                    *std::max_element(firstSummaryTimes.begin(), firstSummaryTimes.end()));
    std::printf("summary, score and tips, warm repeats: median %.2f ms\n", median(summaryTimes));
    return 0;
}
