// Name proposals and the plan for the loose files of one folder, as the
// preview recomputes them: everything from the file records on each run, with
// the folder's planning context taken from its cache (built once, since its
// inputs do not change between runs).
#include "Services/NameDates.h"
#include "Services/NamingEngine.h"
#include "Services/PlanBuilder.h"
#include "Services/TypeSorter.h"

#include <QRandomGenerator>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

// The inputs of one run: the first five members feed the naming engine, and the planner takes the
// last three along with the files and reads. The benchmarks keep the folder const after
// makeFolder(), which lets one planning context serve all iterations.
struct Folder
{
    QList<ScannedFile> files;
    QHash<QString, DocumentRead> reads;
    QHash<QString, TripAssignment> trips;
    QSet<QString> untrusted;
    QHash<QString, QDateTime> photoDates;
    QStringList existingFolders;
    // Holds bare names in lower case, unlike the maps here, whose keys are full paths.
    QSet<QString> existingPaths;
    QHash<QString, QString> duplicates;
};

// A Downloads-like folder: photos (some on a trip), screenshots, invoices,
// scans, client and project files, tax and travel papers, design files,
// installers, archives and copies.
Folder makeFolder(int n)
{
    // Fixed seed, so each call with the same n gives the same folder. Each file takes six draws
    // whatever its case, so a change in one case leaves the random values of the others alone.
    QRandomGenerator random(11);
    const QString dir = QStringLiteral("/home/user/Downloads/");
    const QDateTime start(QDate(2023, 1, 1), QTime(0, 0), QTimeZone::utc());
    const char *projects[] = {"Acme", "Nordlicht", "Renovation", "Wedding", "Helios", "Kestrel"};
    const char *words[] = {"offer", "plan", "budget", "notes", "minutes", "contract", "report", "Präsentation",
                           "Steuerbescheid", "BoardingPass", "Befund", "hotel booking", "logo", "hero banner"};
    const char *marks[] = {"", " final", " (1)", " copy", " v2", "_v1.3"};
    const char *docExt[] = {"docx", "xlsx", "pptx", "txt", "pdf", "key", "csv", "png"};
    Folder folder;
    // "Acme" and "Kestrel" are also in the project list, so files of these two projects meet a
    // folder of that name; the other four projects have none.
    folder.existingFolders = {"Acme", "Images", "Old Stuff", "Kestrel"};
    for (int i = 0; i < n; ++i) {
        ScannedFile f;
        const QDateTime when = start.addSecs(qint64(random.bounded(60 * 60 * 24 * 700)));
        f.created = when;
        f.modified = when.addSecs(random.bounded(86400 * 30));
        f.size = random.bounded(1 << 20);
        const QString project = QString::fromUtf8(projects[random.bounded(int(std::size(projects)))]);
        const QString word = QString::fromUtf8(words[random.bounded(int(std::size(words)))]);
        const QString mark = QString::fromUtf8(marks[random.bounded(int(std::size(marks)))]);
        // An exact mix by index: of every twelve files two are photos, two are project documents,
        // and each of the eight other cases gets one.
        switch (i % 12) {
        case 0:
        case 1:
            f.name = QStringLiteral("IMG_%1.JPG").arg(i, 5, 10, QLatin1Char('0'));
            f.kind = FileKind::photo;
            f.hasDefaultName = true;
            if (i % 3 == 0)
                folder.photoDates.insert(dir + f.name, when);
            // Two photos in each block of 60 pass, at offsets 0 and 25. They share the trip id i /
            // 60 and get the numbers 1 and 26: file 85 goes to trip "1" as number 26.
            if (i % 5 == 0)
                folder.trips.insert(dir + f.name, TripAssignment{QString::number(i / 60), QStringLiteral("2024-05-PARIS"),
                                                                 i % 60 + 1, when, 12, true});
            break;
        case 2:
            f.name = QStringLiteral("Screenshot %1 at %2.png")
                         .arg(when.date().toString(Qt::ISODate), when.time().toString(u"HH.mm.ss"));
            f.kind = FileKind::screenshot;
            f.hasDefaultName = true;
            break;
        case 3:
            f.name = QStringLiteral("Rechnung_%1_%2.pdf").arg(project).arg(10000 + i);
            f.kind = FileKind::invoice;
            break;
        case 4:
            f.name = QStringLiteral("scan %1%2.pdf").arg(when.toString(u"dd.MM.yyyy"), mark);
            f.kind = FileKind::pdf;
            if (i % 4 == 0)
                folder.reads.insert(dir + f.name, DocumentRead{TextSource::textLayer, DocType::invoice,
                                                               QStringLiteral("Telekom"), when, Confidence::high,
                                                               QStringLiteral("text layer · Telekom")});
            break;
        case 5:
        case 6:
            // In these two cases i % 8 takes only the values 1, 2, 5 and 6: file 5 becomes a key,
            // file 6 a csv, file 17 an xlsx and file 18 a pptx.
            f.name = QStringLiteral("%1 %2%3 %4.%5").arg(project, word, mark).arg(i).arg(QString::fromLatin1(docExt[i % 8]));
            f.kind = FileKind::document;
            f.hasMessyName = !mark.isEmpty();
            break;
        case 7:
            f.name = QStringLiteral("%1 %2.pdf").arg(word).arg(i);
            f.kind = FileKind::pdf;
            break;
        case 8:
            f.name = QStringLiteral("%1_%2.docx").arg(when.toString(u"yyyyMMdd"), word);
            f.kind = FileKind::document;
            break;
        case 9:
            // The two forms alternate: file 9 is the installer "Tool-2.9.dmg", file 21 the archive
            // "export 21.zip".
            f.name = i % 24 == 9 ? QStringLiteral("Tool-2.%1.dmg").arg(i) : QStringLiteral("export %1.zip").arg(i);
            f.kind = i % 24 == 9 ? FileKind::installer : FileKind::other;
            break;
        case 10:
            f.name = QStringLiteral("%1 draft %2.%3").arg(project).arg(i).arg(i % 20 == 10 ? "fig" : "svg");
            f.kind = FileKind::other;
            break;
        default:
            f.name = QStringLiteral("%1 (copy %2).pdf").arg(word).arg(i);
            f.kind = FileKind::pdf;
            // Maps the copy's full path to the bare name of its original: with the word "plan",
            // file 11 is "plan (copy 11).pdf" and points to "plan.pdf".
            folder.duplicates.insert(dir + f.name, word + QStringLiteral(".pdf"));
            break;
        }
        f.url = dir + f.name;
        folder.existingPaths.insert(f.name.toLower());
        folder.files.append(f);
    }
    folder.untrusted = NamingEngine::untrustedFileDates(folder.files);
    return folder;
}

const FixedClock &clock()
{
    static const FixedClock c(QDateTime(QDate(2026, 12, 1), QTime(9, 0), QTimeZone::utc()),
                              QTimeZone("Europe/Berlin"));
    return c;
}

// The second benchmark argument is an index into this array, so reordering it changes what the
// argument lists below measure. report() puts the name of the chosen system in the label.
const FolderSystemKind systems[] = {FolderSystemKind::FileType, FolderSystemKind::ProjectClient,
                                    FolderSystemKind::DateBased, FolderSystemKind::LifeAreas};

PlanBuilder::Inputs planInputs(const Folder &folder, FolderSystemKind system, TypeSorter::ContextCache &cache)
{
    PlanBuilder::Inputs in;
    in.system = system;
    in.answers = {Purpose::Both, Thinking::Projects, Finding::Browse};
    in.existingPaths = folder.existingPaths;
    in.zone = clock().timeZone();
    in.days = clock().days();
    // The context comes from the cache, while the other fields are filled anew on each call. The
    // benchmarks call this inside the timed work, so that filling is part of their result.
    in.typeContext = cache.context(folder.files, folder.existingFolders, folder.duplicates);
    for (auto it = folder.reads.cbegin(); it != folder.reads.cend(); ++it) {
        // The document type is optional; a read without one gets no entry, which also keeps the
        // dereference below valid.
        if (it->docType)
            in.docTypes.insert(it.key(), *it->docType);
    }
    return in;
}

// Call it after the loop, when the iteration count is final. It reads range(1), so it fits only
// benchmarks registered with a file count and a system index. At 5,000 files, 15 ms per run give
// an `of_target` of 0.75.
void report(benchmark::State &state, double totalMs)
{
    const int n = int(state.range(0));
    const double target = n <= 5000 ? 20.0 : 100.0;
    const double perRun = totalMs / double(state.iterations());
    state.counters["files"] = n;
    state.counters["ms"] = perRun;
    state.counters["target_ms"] = target;
    state.counters["of_target"] = perRun / target;
    state.SetLabel(rawValue(systems[state.range(1)]).toStdString());
}

// Runs `work` once per iteration and reports its time per run against the target.
template <typename Work>
void timeRuns(benchmark::State &state, Work work)
{
    double totalMs = 0;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        auto result = work();
        benchmark::DoNotOptimize(result);
        // The clock is read while `result` is still alive, so freeing it is not in the sum, though
        // the library's own time includes it. Whatever `work` frees before it returns does count.
        totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    }
    report(state, totalMs);
}

// The row of the speed table: proposals and plan together, nothing memoised
// per file; the planning context comes from its cache.
void BM_ProposalsAndPlanFullRecompute(benchmark::State &state)
{
    const Folder folder = makeFolder(int(state.range(0)));
    const FolderSystemKind system = systems[state.range(1)];
    // Starts empty: the first timed run pays for building the context, and the runs after it reuse
    // that one.
    TypeSorter::ContextCache cache;
    timeRuns(state, [&] {
        const QList<NameProposal> proposals = NamingEngine::proposals(
            folder.files, folder.reads, folder.trips, folder.untrusted, folder.photoDates, clock());
        return PlanBuilder::build(proposals, planInputs(folder, system, cache));
    });
    // Guards the measurement: more than one build would mean that the runs timed the context again
    // and again. The benchmark is then reported as failed instead of giving a misleading time.
    if (cache.builds() != 1)
        state.SkipWithError("the planning context was rebuilt although its inputs did not change");
}
// This machine is shared and noisy: read the medians.
BENCHMARK(BM_ProposalsAndPlanFullRecompute)
    ->ArgsProduct({{5000, 20000}, {0, 1, 2, 3}})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The same with the naming engine's per-file cache warm, as the preview runs
// it on every redraw once the folder's proposals have been made.
void BM_ProposalsAndPlanWarmNamingCache(benchmark::State &state)
{
    const Folder folder = makeFolder(int(state.range(0)));
    const FolderSystemKind system = systems[state.range(1)];
    TypeSorter::ContextCache cache;
    NameProposalCache naming;
    // Fills the naming cache ahead of the timing. The planning context is not prepared here, so
    // its single build still falls into the first timed run.
    NamingEngine::proposals(folder.files, folder.reads, folder.trips, folder.untrusted, folder.photoDates, clock(),
                            &naming);
    timeRuns(state, [&] {
        const QList<NameProposal> proposals = NamingEngine::proposals(
            folder.files, folder.reads, folder.trips, folder.untrusted, folder.photoDates, clock(), &naming);
        return PlanBuilder::build(proposals, planInputs(folder, system, cache));
    });
}
// Runs only the first two entries of `systems`, at both sizes: four combinations, against eight
// for the full recompute.
BENCHMARK(BM_ProposalsAndPlanWarmNamingCache)
    ->ArgsProduct({{5000, 20000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The plan alone, from ready proposals.
void BM_PlanOnly(benchmark::State &state)
{
    const Folder folder = makeFolder(int(state.range(0)));
    const FolderSystemKind system = systems[state.range(1)];
    TypeSorter::ContextCache cache;
    // Made once, outside the timing, and handed unchanged to every run. What is timed is
    // planInputs() together with build().
    const QList<NameProposal> proposals = NamingEngine::proposals(
        folder.files, folder.reads, folder.trips, folder.untrusted, folder.photoDates, clock());
    timeRuns(state, [&] { return PlanBuilder::build(proposals, planInputs(folder, system, cache)); });
}
BENCHMARK(BM_PlanOnly)
    ->ArgsProduct({{5000, 20000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Building the planning context, paid once per change of the files, the
// existing folders or the copies found.
void BM_TypeSortContext(benchmark::State &state)
{
    const Folder folder = makeFolder(int(state.range(0)));
    for (auto _ : state) {
        // Calls TypeSorter directly and not through a ContextCache, so every iteration builds the
        // context from scratch. There is no stopwatch here: the library's own time is the result,
        // and it includes freeing the context.
        TypeSortContext context = TypeSorter::context(folder.files, folder.existingFolders, folder.duplicates);
        benchmark::DoNotOptimize(context);
    }
    state.counters["files"] = double(state.range(0));
}
BENCHMARK(BM_TypeSortContext)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace

// Supplies a main() that only sets up and runs the benchmarks; the code timed here runs without a
// QCoreApplication.
BENCHMARK_MAIN();
