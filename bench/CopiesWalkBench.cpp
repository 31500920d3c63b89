// Copies with the walk included on both sides: the scan of a nested folder
// and the duplicate search over every file it found, against `jdupes -r -q`,
// which walks the same folder itself; 1,000 and 20,000 files, one in five a
// copy of an earlier one, warm cache.
#include "Services/DuplicateFinder.h"
#include "Services/FileScanner.h"

#include "BenchTree.h"
#include "ReferenceTimes.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <random>

namespace {

std::map<int, std::unique_ptr<QTemporaryDir>> trees;
std::map<int, ReferenceTimes> times;

QByteArray content(int i)
{
    // Every fifth file repeats the content of the file ten before it.
    const int source = i % 5 == 4 ? i - 10 : i;
    std::mt19937_64 rng(quint64(source) * 7919u + 1);
    QByteArray bytes(qsizetype(1024 + rng() % 15360), Qt::Uninitialized);
    for (char &c : bytes)
        c = char(rng());
    return bytes;
}

const QString &tree(int files)
{
    auto &dir = trees[files];
    if (!dir) {
        dir = std::make_unique<QTemporaryDir>();
        BenchTree::Nested nested;
        nested.files = files;
        nested.topFolders = files >= 10000 ? 20 : 5;
        nested.subFolders = files >= 10000 ? 19 : 4;
        nested.content = content;
        BenchTree::writeNested(dir->path(), nested);
    }
    static QString path;
    path = dir->path();
    return path;
}

void walkAndCopies(benchmark::State &state)
{
    const QString root = tree(int(state.range(0)));
    qsizetype copies = 0;
    times[int(state.range(0))].measureOurs(state, [&] {
        const FolderScan scan = FileScanner::scan(root);
        copies = DuplicateFinder::find(scan.files).size();
    });
    state.counters["copies"] = double(copies);
}

void jdupes(benchmark::State &state)
{
    const QString root = tree(int(state.range(0)));
    times[int(state.range(0))].measureTool(state, QStringLiteral("jdupes"), {QStringLiteral("-r"), QStringLiteral("-q"), root});
}

} // namespace

BENCHMARK(walkAndCopies)->Name("copies with the walk")->Arg(1000)->Arg(20000)->Iterations(9)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(jdupes)->Name("copies with the walk, jdupes -r -q")->Arg(1000)->Arg(20000)->Iterations(9)->UseRealTime()->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    for (int files : {1000, 20000}) {
        const QString root = tree(files);
        FileScanner::scan(root); // warm the cache
        BenchTree::runTool(QStringLiteral("jdupes"), {QStringLiteral("-r"), QStringLiteral("-q"), root});
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const auto &[files, t] : times) {
        const std::string what = "copies with the walk, " + std::to_string(files) + " files";
        t.print(what.c_str(), "jdupes -r -q");
    }
    return 0;
}
