// Duplicate search over 2 GiB in 3,000 files (a third of them in groups of
// copies, plus same-size files that differ late or early), warm cache, side
// by side with `jdupes -r -q` on the same folder in the same run.
#include "Platform/Sha256.h"
#include "Services/DuplicateFinder.h"

#include "ReferenceTimes.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <thread>

namespace {

constexpr qint64 totalBytes = qint64(2) << 30;

struct Data
{
    QTemporaryDir dir{QDir::tempPath() + "/nimbrel-dup-bench-XXXXXX"};
    QList<ScannedFile> files;
};

void fill(QByteArray &buffer, std::mt19937_64 &rng)
{
    auto *words = reinterpret_cast<quint64 *>(buffer.data());
    for (qsizetype i = 0; i < buffer.size() / 8; ++i)
        words[i] = rng();
}

void writeFile(Data &data, const QString &relative, const QByteArray &content)
{
    const QString path = data.dir.filePath(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size())
        qFatal("cannot write %s", qPrintable(path));
    ScannedFile record;
    record.url = path;
    record.name = QFileInfo(path).fileName();
    record.size = content.size();
    record.modified = QDateTime::fromSecsSinceEpoch(1700000000 + data.files.size());
    data.files.append(record);
}

// Sizes spread like a real folder (many small, a few large); `weights` says
// how many files get each size, and the files add up to the total.
std::vector<qint64> sizes(std::mt19937_64 &rng, const std::vector<int> &weights)
{
    std::lognormal_distribution<double> spread(11.5, 1.6);
    std::vector<double> raw;
    double sum = 0;
    for (int w : weights) {
        raw.push_back(spread(rng));
        sum += raw.back() * w;
    }
    std::vector<qint64> out;
    for (double r : raw)
        out.push_back(std::max<qint64>(64, qint64(r / sum * double(totalBytes)) & ~qint64(7)));
    return out;
}

Data &data()
{
    static Data d = [] {
        Data d;
        std::mt19937_64 rng(42);
        // 1,000 files in copy groups (200 triples, 200 pairs), 300 that share
        // their size with one other file but not their content, 1,700 alone.
        std::vector<int> weights;
        for (int g = 0; g < 400; ++g)
            weights.push_back(g < 200 ? 3 : 2);
        for (int t = 0; t < 150; ++t)
            weights.push_back(2);
        for (int l = 0; l < 1700; ++l)
            weights.push_back(1);
        const std::vector<qint64> size = sizes(rng, weights);
        auto writeSet = [&](int &n) {
            QByteArray buffer;
            size_t unit = 0;
            for (int g = 0; g < 400; ++g, ++unit) {
                buffer.resize(size[unit]);
                fill(buffer, rng);
                for (int c = 0; c < weights[unit]; ++c)
                    writeFile(d, QStringLiteral("f%1/IMG_%2%3.bin").arg(n++ % 40).arg(g).arg(c ? QStringLiteral(" %1").arg(c + 1) : QString()), buffer);
            }
            for (int t = 0; t < 150; ++t, ++unit) {
                buffer.resize(size[unit]);
                fill(buffer, rng);
                writeFile(d, QStringLiteral("f%1/twin-%2a.bin").arg(n++ % 40).arg(t), buffer);
                // Half differ in the first block, half only in the last byte.
                if (t % 2)
                    buffer[0] = char(buffer[0] + 1);
                else
                    buffer[buffer.size() - 1] = char(buffer[buffer.size() - 1] + 1);
                writeFile(d, QStringLiteral("f%1/twin-%2b.bin").arg(n++ % 40).arg(t), buffer);
            }
            for (int l = 0; l < 1700; ++l, ++unit) {
                buffer.resize(size[unit] + 8 * (l + 1)); // no two alike in size
                fill(buffer, rng);
                writeFile(d, QStringLiteral("f%1/doc-%2.bin").arg(n++ % 40).arg(l), buffer);
            }
        };
        int n = 0;
        writeSet(n);
        qint64 total = 0;
        for (const ScannedFile &f : d.files)
            total += f.size;
        std::printf("data: %lld files, %.2f GiB in %s\n", (long long)d.files.size(), double(total) / (1 << 30),
                    qPrintable(d.dir.path()));
        return d;
    }();
    return d;
}

// The plain definition: full SHA-256 of every file that shares its size.
QHash<QString, QString> fullComparison(const QList<ScannedFile> &files)
{
    std::map<qint64, QList<ScannedFile>> bySize;
    for (const ScannedFile &f : files)
        if (f.size > 0)
            bySize[f.size].append(f);
    QHash<QString, QString> result;
    for (const auto &[size, group] : bySize) {
        if (group.size() < 2)
            continue;
        std::map<QString, QList<ScannedFile>> byDigest;
        for (const ScannedFile &f : group)
            if (const auto digest = Sha256::file(f.url))
                byDigest[digest->hex].append(f);
        for (const auto &[digest, copies] : byDigest) {
            if (copies.size() < 2)
                continue;
            const ScannedFile keeper = DuplicateFinder::keeper(copies);
            for (const ScannedFile &c : copies)
                if (c.url != keeper.url)
                    result.insert(c.url, keeper.name);
        }
    }
    return result;
}

ReferenceTimes times;

void BM_DuplicateFinder(benchmark::State &state)
{
    Data &d = data();
    qsizetype found = 0;
    times.measureOurs(state, [&] { found = DuplicateFinder::find(d.files).size(); });
    state.counters["copies"] = double(found);
    state.counters["GiB/s"] = benchmark::Counter(double(totalBytes) / (1 << 30), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_DuplicateFinder)->Unit(benchmark::kMillisecond)->Iterations(7)->UseRealTime();

void BM_Jdupes(benchmark::State &state)
{
    Data &d = data();
    times.measureTool(state, QStringLiteral("jdupes"), {QStringLiteral("-r"), QStringLiteral("-q"), d.dir.path()});
}
BENCHMARK(BM_Jdupes)->Unit(benchmark::kMillisecond)->Iterations(7)->UseRealTime();

// Time from setting the cancel flag to find() returning.
void BM_CancelLatency(benchmark::State &state)
{
    Data &d = data();
    double worst = 0;
    for (auto _ : state) {
        CancelToken token;
        std::chrono::steady_clock::time_point cancelledAt;
        std::thread canceller([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(40));
            cancelledAt = std::chrono::steady_clock::now();
            token.cancel();
        });
        DuplicateFinder::find(d.files, token);
        const auto returnedAt = std::chrono::steady_clock::now();
        canceller.join();
        worst = std::max(worst, std::chrono::duration<double, std::milli>(returnedAt - cancelledAt).count());
    }
    state.counters["worst_ms"] = worst;
}
BENCHMARK(BM_CancelLatency)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    Data &d = data();
    // Warm the cache and prove the result is the full comparison's.
    const auto expected = fullComparison(d.files);
    const auto actual = DuplicateFinder::find(d.files);
    std::printf("result equals full SHA-256 comparison: %s (%lld copies)\n", actual == expected ? "yes" : "NO",
                (long long)expected.size());
    benchmark::RunSpecifiedBenchmarks();
    times.print("duplicates", "jdupes -r -q");
    benchmark::Shutdown();
    return actual == expected ? 0 : 1;
}
