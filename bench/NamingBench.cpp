// Name proposals for the loose files of one folder, as the preview recomputes
// them on every redraw: a full recompute, a recompute with the per-file cache
// warm, and one where a single file's document read has just arrived.
#include "Services/NamingEngine.h"

#include <QCoreApplication>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

namespace {

// What NamingEngine::proposals() works from, apart from the clock and the cache. The three maps
// are keyed by full path, the same string as the file's `url`; a file without an entry has no
// read, trip or photo date.
struct Folder
{
    QList<ScannedFile> files;
    QHash<QString, DocumentRead> reads;
    QHash<QString, TripAssignment> trips;
    QSet<QString> untrusted;
    QHash<QString, QDateTime> photoDates;
};

// A Downloads-like folder: camera and phone photos, screenshots, invoices,
// scans, office documents with version marks, installers and the rest.
Folder makeFolder(int n)
{
    // Fixed seed: the same n gives the same folder on each call, so runs and benchmarks compare
    // like with like.
    QRandomGenerator random(7);
    const QString dir = QStringLiteral("/home/user/Downloads/");
    const QDateTime base(QDate(2023, 1, 1), QTime(0, 0), QTimeZone::utc());
    const char *words[] = {"offer", "Project plan", "budget", "Notes", "minutes", "contract", "CV", "report",
                           "Präsentation", "Café menu", "travel", "tax", "ACME", "meeting"};
    const char *marks[] = {"", " final", " (1)", " copy", " v2", "_v1.3", " - Kopie", " FINAL final"};
    const char *docExt[] = {"docx", "xlsx", "pptx", "txt", "md", "odt", "csv", "pages"};
    Folder folder;
    for (int i = 0; i < n; ++i) {
        ScannedFile f;
        const QDateTime when = base.addSecs(qint64(random.bounded(60 * 60 * 24 * 700)));
        f.created = when;
        f.modified = when.addSecs(random.bounded(86400 * 30));
        f.size = random.bounded(1 << 20);
        // Word and mark are drawn for every file, also where the case below ignores them. Each
        // file thus takes five draws, and editing one case leaves the random values of later files
        // unchanged.
        const QString word = QString::fromUtf8(words[random.bounded(int(std::size(words)))]);
        const QString mark = QString::fromUtf8(marks[random.bounded(int(std::size(marks)))]);
        // The index, not the generator, picks the case, so the mix is exact: of 5,000 files 1,000
        // are photos, 1,000 come from cases 5 and 6, and the other cases get 500 each.
        switch (i % 10) {
        case 0:
        case 1:
            f.name = QStringLiteral("IMG_%1.JPG").arg(i, 4, 10, QLatin1Char('0'));
            f.kind = FileKind::photo;
            f.hasDefaultName = true;
            if (i % 3 == 0)
                folder.photoDates.insert(dir + f.name, when);
            // Two photos in each block of 70 pass, at offsets 0 and 21. They share the trip id i /
            // 70 and get the numbers 1 and 22: file 91 goes to trip "1" as number 22.
            if (i % 7 == 0)
                folder.trips.insert(dir + f.name, TripAssignment{QString::number(i / 70), QStringLiteral("2024-05-PARIS"),
                                                                 i % 70 + 1, when, 12, true});
            break;
        case 2:
            f.name = QStringLiteral("Screenshot %1 at %2 (%3).png")
                         .arg(when.date().toString(Qt::ISODate), when.time().toString(u"HH.mm.ss"))
                         .arg(i);
            f.kind = FileKind::screenshot;
            f.hasDefaultName = true;
            break;
        case 3:
            f.name = QStringLiteral("Rechnung_%1_%2.pdf").arg(word).arg(10000 + i);
            f.kind = FileKind::invoice;
            break;
        case 4:
            f.name = QStringLiteral("scan %1%2 %3.pdf").arg(when.toString(u"dd.MM.yyyy"), mark).arg(i);
            f.kind = FileKind::pdf;
            // Every second scan comes with a document read: files 4 and 24 pass, file 14 does not.
            if (i % 4 == 0)
                folder.reads.insert(dir + f.name, DocumentRead{TextSource::textLayer, DocType::invoice, QStringLiteral("ACME"),
                                                               when, Confidence::high, QStringLiteral("text layer · ACME")});
            break;
        case 5:
        case 6:
            f.name = QStringLiteral("%1%2 %3.%4").arg(word, mark).arg(i).arg(QString::fromLatin1(docExt[i % 8]));
            f.kind = FileKind::document;
            f.hasMessyName = !mark.isEmpty();
            break;
        case 7:
            f.name = QStringLiteral("%1 %2.pdf").arg(word).arg(i);
            f.kind = FileKind::pdf;
            break;
        case 8:
            f.name = QStringLiteral("%1_%2 %3.docx").arg(when.toString(u"yyyyMMdd"), word).arg(i);
            f.kind = FileKind::document;
            break;
        default:
            f.name = QStringLiteral("setup-%1.dmg").arg(i);
            f.kind = i % 20 == 9 ? FileKind::installer : FileKind::other;
            break;
        }
        // Has to be built exactly like the map keys above, or their entries would belong to no
        // file.
        f.url = dir + f.name;
        folder.files.append(f);
    }
    folder.untrusted = NamingEngine::untrustedFileDates(folder.files);
    return folder;
}

// "Now" is pinned to 2026-12-01 09:00 UTC, 10:00 in Berlin. That is later than every file date
// made above, and the results do not depend on the day of the run.
const FixedClock &clock()
{
    static const FixedClock c(QDateTime(QDate(2026, 12, 1), QTime(9, 0), QTimeZone::utc()), QTimeZone("Europe/Berlin"));
    return c;
}

// The target and a frame (16 ms) beside the measured time, as ratios.
void reportTarget(benchmark::State &state, double targetMs, double totalMs)
{
    // Mean per iteration; the floor of 1 prevents a division by zero. 600 ms over 30 iterations
    // give 20 ms: `of_target` is 1.0 against a 20 ms target, `frames` 1.25.
    const double ms = totalMs / double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["files"] = double(state.range(0));
    state.counters["target_ms"] = targetMs;
    state.counters["of_target"] = ms / targetMs;
    state.counters["frames"] = ms / 16.0;
}

// Wall time of the timed part of each iteration, in milliseconds.
class Stopwatch
{
public:
    void start() { m_start = std::chrono::steady_clock::now(); }
    // Adds the span since the last start() to the sum, so each stop() needs its own start() before
    // it. The steady clock does not jump when the system time is set.
    void stop() { m_total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - m_start).count(); }
    double total() const { return m_total; }

private:
    std::chrono::steady_clock::time_point m_start;
    double m_total = 0;
};

double targetFor(int n)
{
    return n <= 5000 ? 20.0 : 100.0;
}

void BM_ProposalsFullRecompute(benchmark::State &state)
{
    const Folder folder = makeFolder(int(state.range(0)));
    Stopwatch watch;
    for (auto _ : state) {
        watch.start();
        // No cache is passed here. `all` is freed after stop(), so the counters leave that out,
        // while the library's own time column includes it.
        auto all = NamingEngine::proposals(folder.files, folder.reads, folder.trips, folder.untrusted, folder.photoDates, clock());
        watch.stop();
        benchmark::DoNotOptimize(all);
    }
    reportTarget(state, targetFor(int(state.range(0))), watch.total());
}

void BM_ProposalsCachedRecompute(benchmark::State &state)
{
    const Folder folder = makeFolder(int(state.range(0)));
    NameProposalCache cache;
    // Fills the cache ahead of the loop. `before` is read after this pass, so its work does not
    // count as recomputed files.
    NamingEngine::proposals(folder.files, folder.reads, folder.trips, folder.untrusted, folder.photoDates, clock(), &cache);
    const qint64 before = cache.computed();
    Stopwatch watch;
    for (auto _ : state) {
        watch.start();
        auto all = NamingEngine::proposals(folder.files, folder.reads, folder.trips, folder.untrusted, folder.photoDates,
                                           clock(), &cache);
        watch.stop();
        benchmark::DoNotOptimize(all);
    }
    reportTarget(state, targetFor(int(state.range(0))), watch.total());
    state.counters["recomputed_files"] = double(cache.computed() - before) / double(std::max<benchmark::IterationCount>(state.iterations(), 1));
}

void BM_ProposalsOneReadArrives(benchmark::State &state)
{
    Folder folder = makeFolder(int(state.range(0)));
    NameProposalCache cache;
    NamingEngine::proposals(folder.files, folder.reads, folder.trips, folder.untrusted, folder.photoDates, clock(), &cache);
    // File 7 is a PDF that makeFolder() gives no read: the first insert below adds an entry, the
    // later ones replace it.
    const QString url = folder.files[7].url;
    const qint64 before = cache.computed();
    int round = 0;
    Stopwatch watch;
    for (auto _ : state) {
        // The rising number makes each read differ from the one before ("Shop 1", "Shop 2"), so
        // every round really changes an input. The insert comes before start() and stays out of
        // the counters.
        folder.reads.insert(url, DocumentRead{TextSource::ocr, DocType::receipt, QStringLiteral("Shop %1").arg(++round),
                                              std::nullopt, Confidence::medium, QStringLiteral("scanned text (OCR)")});
        watch.start();
        auto all = NamingEngine::proposals(folder.files, folder.reads, folder.trips, folder.untrusted, folder.photoDates,
                                           clock(), &cache);
        watch.stop();
        benchmark::DoNotOptimize(all);
    }
    // One edit of 5,000 rows must be on screen within a frame.
    reportTarget(state, state.range(0) <= 5000 ? 16.0 : targetFor(int(state.range(0))), watch.total());
    state.counters["recomputed_files"] = double(cache.computed() - before) / double(std::max(round, 1));
}

// The machine is shared and noisy: medians of five runs, not single times.
BENCHMARK(BM_ProposalsFullRecompute)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
// Each repetition enters the function anew, so folder and cache are rebuilt and filled again,
// outside the loop.
BENCHMARK(BM_ProposalsCachedRecompute)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ProposalsOneReadArrives)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
