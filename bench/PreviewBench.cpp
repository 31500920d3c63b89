// From a chosen folder to a complete preview, through the session and the
// real thread pool and reader helpers: 150 loose files (50 image-only scans,
// 15 text PDFs, photos with EXIF, copies). Complete means every document
// read, every photo read, the copies found and the plan published after
// them. The floor is one warm single-thread recognition of a scan's page,
// drawn as the reader draws it and measured in this run, times the scans read
// (copies of scans included), divided by the cores. Also the time until the
// first plan is published (the preview is usable), and the first complete
// plan of 20,000 loose files without documents.
#include "Platform/DocumentText.h"
#include "Platform/PdfText.h"
#include "Platform/TextRecognizer.h"
#include "State/Session.h"

#include "BenchRows.h"
#include "BenchStats.h"
#include "BenchTree.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <memory>
#include <vector>

namespace {

const BenchTree::Downloads downloads;

struct Figures
{
    std::vector<double> complete, usable, firstPlan20k;
    double floorPerScan = 0;
};
Figures figures;

using BenchStats::median;

// A session on private stores, with every switch that reads on.
struct Preview
{
    QTemporaryDir data;
    std::unique_ptr<Session> session;

    explicit Preview(bool readText)
    {
        BenchTree::writeFile(data.filePath(QStringLiteral("d.json")),
                             readText ? R"({"system":"fileType","options":{"rename":true,"sort":true,"readText":true,"placeNames":false}})"
                                      : R"({"system":"fileType","options":{"rename":true,"sort":true,"readText":false,"placeNames":false}})");
        session = std::make_unique<Session>(UndoStore(data.filePath(QStringLiteral("Undo"))),
                                            CustomStructureStore{data.filePath(QStringLiteral("c.json"))},
                                            CleanupDefaultsStore{data.filePath(QStringLiteral("d.json"))}, nullptr);
        StyleAnswers answers;
        answers.purpose = Purpose::Both;
        answers.thinking = Thinking::Topics;
        answers.finding = Finding::Browse;
        session->setAnswers(answers);
        session->setChosenSystem(FolderSystemKind::FileType);
    }

    void scan(const QString &folder)
    {
        session->scan({folder});
        while (session->isScanning())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
};

int photosIn(const Session &s)
{
    return int(std::count_if(s.looseFiles().cbegin(), s.looseFiles().cend(),
                             [](const ScannedFile &f) { return f.kind == FileKind::photo; }));
}

const QString &downloadsFolder()
{
    static QTemporaryDir root;
    static const QString folder = [] {
        const QString path = root.filePath(QStringLiteral("Downloads"));
        BenchTree::writeDownloads(path, downloads);
        return path;
    }();
    return folder;
}

// The image-only PDFs the preview recognises: the scans and their copies.
int scansIn(const QString &folder)
{
    int scans = 0;
    for (const QFileInfo &file : QDir(folder).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files)) {
        const PdfText pdf(file.filePath());
        scans += pdf.status() == PdfText::Status::ok && !DocumentText::hasUsableTextLayer(DocumentText::textLayer(pdf));
    }
    return scans;
}

void previewComplete(benchmark::State &state)
{
    const QString folder = downloadsFolder();
    for (auto _ : state) {
        Preview preview(true);
        Session &s = *preview.session;
        preview.scan(folder);
        bool published = false;
        QElapsedTimer sincePublished;
        QObject::connect(&s, &Session::planChanged, [&] { published = true; });
        QElapsedTimer timer;
        timer.start();
        s.startOrganize();
        double usable = -1;
        const int photos = photosIn(s);
        auto complete = [&] {
            return !s.isReadingText() && s.readsDone() == s.readsTotal() && !s.isFindingDuplicates()
                && s.photoInfo().size() == photos;
        };
        // Sleep between events as the app's event loop does: a loop that
        // polls would take a core from the reader helpers.
        QTimer wake;
        wake.start(100);
        for (;;) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            if (published) {
                // The screens read the plan when it is published.
                benchmark::DoNotOptimize(s.plan().size());
                if (usable < 0)
                    usable = double(timer.nsecsElapsed()) / 1e6;
                published = false;
                if (complete())
                    break;
            }
            if (complete()) {
                benchmark::DoNotOptimize(s.plan().size()); // the last change's plan
                break;
            }
        }
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        state.SetIterationTime(ms / 1000);
        figures.complete.push_back(ms);
        figures.usable.push_back(usable);
        std::fprintf(stderr, "preview complete in %.0f ms (%d reads, usable after %.0f ms)\n", ms, s.readsDone(), usable);
        state.counters["reads"] = s.readsDone();
        state.counters["copies"] = double(s.duplicates().size());
        state.counters["photos"] = double(s.photoInfo().size());
    }
}

// The floor's unit: one recognition, on one thread (as in a reader helper),
// of a scan's first page drawn as the reader draws it, engine loaded.
void warmRecognition(benchmark::State &state)
{
    const QImage page = PdfText(downloadsFolder() + QStringLiteral("/scan_000.pdf")).renderPage(0);
    if (page.isNull()) {
        state.SkipWithError("the scan did not render");
        return;
    }
    TextRecognizer recognizer;
    recognizer.recognise(page); // load the engine first
    std::vector<double> times;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        benchmark::DoNotOptimize(recognizer.recognise(page).text.size());
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    figures.floorPerScan = median(times);
    state.counters["pixels"] = double(page.width()) * page.height();
}

void firstPlanOf20000(benchmark::State &state)
{
    static QTemporaryDir root;
    static const bool written = [] {
        BenchTree::Nested flat;
        flat.files = 20000;
        flat.topFolders = 0;
        flat.subFolders = 0;
        BenchTree::writeNested(root.filePath(QStringLiteral("Loose")), flat);
        return true;
    }();
    (void)written;
    for (auto _ : state) {
        Preview preview(false);
        Session &s = *preview.session;
        preview.scan(root.filePath(QStringLiteral("Loose")));
        QElapsedTimer timer;
        timer.start();
        s.startOrganize();
        benchmark::DoNotOptimize(s.plan().size()); // the first plan the screen reads
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        if (s.plan().size() != 20000) {
            state.SkipWithError("the folder did not hold 20,000 loose files");
            return;
        }
        state.SetIterationTime(ms / 1000);
        figures.firstPlan20k.push_back(ms);
        state.counters["rows"] = double(s.plan().size());
    }
}

} // namespace

BENCHMARK(warmRecognition)->Name("one warm recognition of a scanned page")->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(previewComplete)->Name("folder chosen -> preview complete, 150 files")->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(firstPlanOf20000)->Name("folder chosen -> first plan, 20,000 loose files")->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // Tesseract's OpenMP reads its thread limit at load time; the app's
    // helpers run with 1, and so must this program.
    if (qgetenv("OMP_THREAD_LIMIT") != "1") {
        setenv("OMP_THREAD_LIMIT", "1", 1);
        execv("/proc/self/exe", argv);
    }
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!qEnvironmentVariableIsSet("NIMBREL_READER_HELPER"))
        qputenv("NIMBREL_READER_HELPER", NIMBREL_READER_HELPER_PATH);
    QGuiApplication app(argc, argv); // fonts for drawing the scans
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!figures.complete.empty()) {
        const int cores = QThread::idealThreadCount();
        const int scans = scansIn(downloadsFolder());
        const double floor = figures.floorPerScan * scans / cores;
        std::printf("preview complete, 150 files: median %.0f ms, first run %.0f ms; floor %.0f ms (%.0f ms x %d scans / "
                    "%d cores); ratio %.2f (target <= 1.3)\n",
                    median(figures.complete), figures.complete.front(), floor, figures.floorPerScan, scans,
                    cores, floor > 0 ? median(figures.complete) / floor : 0.0);
        std::printf("preview usable after the scan: median %.0f ms, worst %.0f ms (target <= 300 ms)\n",
                    median(figures.usable), *std::max_element(figures.usable.begin(), figures.usable.end()));
    }
    if (!figures.firstPlan20k.empty())
        std::printf("first plan, 20,000 loose files: median %.1f ms, first run %.1f ms (target <= 100 ms)\n",
                    median(figures.firstPlan20k), figures.firstPlan20k.front());
    if (!figures.firstPlan20k.empty())
        BenchRows::milliseconds("folder chosen -> first plan, 20,000 loose files (median)", median(figures.firstPlan20k),
                                "<= 100 ms");
    return 0;
}
