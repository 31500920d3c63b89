// The Tidy screens in the real window, offscreen: from a finished scan of
// 20,000 files to the result screen's next frame; from opening the file list
// of 20,000 rows to its next frame; the slowest frame while that list
// scrolls; and the resident memory with all of it shown.
#include "App/Shell/AppModels.h"
#include "App/Common/FrameIncubator.h"
#include "Platform/FolderPicker.h"
#include "State/Session.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>

#include "BenchRows.h"
#include "BenchStats.h"
#include "ScreenBenchHome.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <vector>

namespace {

constexpr int fileCount = 20000;

// Background work runs when the benchmark says so, so the scan itself stays
// outside the timed part.
class HeldExecutor final : public Executor
{
public:
    void submit(Lane, QObject *context, Job job) override { m_jobs.append({context, std::move(job)}); }
    // Runs the queued jobs; hands back their continuations, not yet run.
    QList<Continuation> runJobs()
    {
        QList<Continuation> done;
        while (!m_jobs.isEmpty()) {
            auto [context, job] = m_jobs.takeFirst();
            Continuation next = job();
            if (context)
                done.append(std::move(next));
        }
        return done;
    }

private:
    QList<std::pair<QPointer<QObject>, Job>> m_jobs;
};

// A Downloads folder of 20,000 loose files with the usual names.
void writeFolder(const QString &root)
{
    QDir().mkpath(root);
    for (int i = 0; i < fileCount; ++i) {
        QString name;
        switch (i % 6) {
        case 0: name = QStringLiteral("IMG_%1.JPG").arg(i, 5, 10, QLatin1Char('0')); break;
        case 1: name = QStringLiteral("Screenshot 2024-05-%1 at 10.%2.png").arg(1 + i % 28).arg(i); break;
        case 2: name = QStringLiteral("invoice-%1.pdf").arg(i); break;
        case 3: name = QStringLiteral("report final (%1).docx").arg(i); break;
        case 4: name = QStringLiteral("Untitled %1.txt").arg(i); break;
        default: name = QStringLiteral("setup-%1.deb").arg(i); break;
        }
        QFile(root + QLatin1Char('/') + name).open(QIODevice::WriteOnly);
    }
}

struct World {
    QTemporaryDir data;
    QString folder = data.filePath(QStringLiteral("Downloads"));
    std::shared_ptr<HeldExecutor> executor = std::make_shared<HeldExecutor>();
    AppModels models{nullptr};
    std::unique_ptr<Session> session;
    QQmlApplicationEngine engine;
    QQuickWindow *window = nullptr;

    World()
    {
        writeFolder(folder);
        session = std::make_unique<Session>(UndoStore(data.filePath(QStringLiteral("Undo"))),
                                            CustomStructureStore(data.filePath(QStringLiteral("c.json"))),
                                            CleanupDefaultsStore(data.filePath(QStringLiteral("d.json"))), executor);
        models.setSession(session.get());
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Nimbrel/Main.qml")));
        window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
        FrameIncubator::install(&engine, window);
        nextFrame();
    }

    // Milliseconds until the window has drawn the change `act` makes. The
    // offscreen window draws on this thread: `cpuMs` gets the part this
    // thread ran, which other programs on a busy machine don't add to.
    double timeToFrame(const std::function<void()> &act, double *cpuMs = nullptr)
    {
        QEventLoop loop;
        QElapsedTimer clock;
        auto connection = QObject::connect(window, &QQuickWindow::frameSwapped, &loop, &QEventLoop::quit);
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        const double cpuStart = threadCpuMs();
        clock.start();
        act();
        window->update();
        loop.exec();
        QObject::disconnect(connection);
        if (cpuMs)
            *cpuMs = threadCpuMs() - cpuStart;
        return clock.nsecsElapsed() / 1e6;
    }
    static double threadCpuMs() { return BenchStats::threadCpuNs() / 1e6; }
    void nextFrame() { timeToFrame([] {}); }

    // Runs the event loop until the window has drawn nothing of its own
    // accord for a quarter of a second: the screen's entrance is over.
    void settle()
    {
        QElapsedTimer quiet;
        quiet.start();
        const auto connection = QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] { quiet.restart(); });
        QElapsedTimer limit;
        limit.start();
        while (quiet.elapsed() < 250 && limit.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QObject::disconnect(connection);
    }

    // A scan whose result is published under the clock. `publishMs` gets the
    // part spent publishing (models and the items they make), before drawing.
    double scanToFrame(double *publishMs = nullptr, double *cpuMs = nullptr)
    {
        session->scan({folder});
        nextFrame();
        const QList<Executor::Continuation> publish = executor->runJobs();
        return timeToFrame(
            [&] {
                QElapsedTimer clock;
                clock.start();
                for (const auto &next : publish)
                    next();
                if (publishMs)
                    *publishMs = clock.nsecsElapsed() / 1e6;
            },
            cpuMs);
    }

    QQuickItem *find(const char *name) const
    {
        // Sheets live in the overlay, which is not under the content item.
        return window->findChild<QQuickItem *>(QString::fromLatin1(name));
    }
};

// Made once in main(), after the application and before the benchmarks.
World *theWorld = nullptr;

World &world()
{
    return *theWorld;
}

long residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return 0;
}

void BM_ScanFinishedToResultFrame(benchmark::State &state)
{
    World &w = world();
    double publish = 0;
    double cpu = 0;
    std::vector<double> times;
    for (auto _ : state) {
        double publishMs = 0;
        double cpuMs = 0;
        const double ms = w.scanToFrame(&publishMs, &cpuMs);
        publish += publishMs;
        cpu += cpuMs;
        times.push_back(ms);
        state.SetIterationTime(ms / 1000);
    }
    BenchRows::milliseconds("scan finished -> result frame, 20,000 files (median)", BenchStats::median(times), "<= 100 ms");
    state.counters["files"] = double(w.session->summary()->totalFiles);
    state.counters["publish_ms"] = publish / double(state.iterations());
    state.counters["cpu_ms"] = cpu / double(state.iterations());
}
BENCHMARK(BM_ScanFinishedToResultFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// Opens the loose files of a new scan, from the call a click makes to the
// frame that shows them: their rows were never made for this scan. Then,
// untimed, closes and opens them again, when their rows are ready
// (`reopen_ms`). `cpu_ms` is the part of the open this thread ran.
void BM_FileListOpenedToFrame(benchmark::State &state)
{
    World &w = world();
    double reopen = 0;
    double cpu = 0;
    std::vector<double> times;
    for (auto _ : state) {
        state.PauseTiming();
        w.scanToFrame();
        state.ResumeTiming();
        double cpuMs = 0;
        const double ms = w.timeToFrame([&] { w.session->setListedFilter(PreviewFilter::loose()); }, &cpuMs);
        cpu += cpuMs;
        times.push_back(ms);
        state.SetIterationTime(ms / 1000);
        w.timeToFrame([&] { w.session->closeFileList(); });
        reopen += w.timeToFrame([&] { w.session->setListedFilter(PreviewFilter::loose()); });
        w.timeToFrame([&] { w.session->closeFileList(); });
    }
    QQuickItem *list = w.find("fileList");
    state.counters["rows"] = list ? list->property("count").toDouble() : 0;
    state.counters["reopen_ms"] = reopen / double(state.iterations());
    BenchRows::milliseconds("file list opened -> frame, 20,000 rows (median)", BenchStats::median(times), "<= 50 ms");
    state.counters["cpu_ms"] = cpu / double(state.iterations());
}
BENCHMARK(BM_FileListOpenedToFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// Scrolls the whole list a screenful at a time; reports the slowest frame,
// the slowest in this thread's own time and the median.
void BM_FileListScrollFrames(benchmark::State &state)
{
    World &w = world();
    if (!w.session->summary())
        w.scanToFrame();
    // A person opens a list after the result has come in: its score counts
    // up for about a second, and that isn't scrolling.
    w.settle();
    w.timeToFrame([&] { w.session->setListedFilter(PreviewFilter::loose()); });
    QQuickItem *list = w.find("fileList");
    std::vector<double> frames;
    double slowestCpu = 0;
    for (auto _ : state) {
        const qreal end = list->property("contentHeight").toReal() - list->height();
        for (qreal y = 0; y < end; y += list->height() * 0.9) {
            double cpu = 0;
            frames.push_back(w.timeToFrame([&] { list->setProperty("contentY", y); }, &cpu));
            slowestCpu = std::max(slowestCpu, cpu);
        }
        state.PauseTiming();
        w.timeToFrame([&] { list->setProperty("contentY", 0); });
        state.ResumeTiming();
    }
    std::sort(frames.begin(), frames.end());
    state.counters["slowest_frame_ms"] = frames.empty() ? 0 : frames.back();
    state.counters["slowest_frame_cpu_ms"] = slowestCpu;
    state.counters["median_frame_ms"] = frames.empty() ? 0 : frames[frames.size() / 2];
    state.counters["frames"] = double(frames.size());
    state.counters["rows"] = list->property("count").toDouble();
    BenchRows::milliseconds("file list scroll, slowest frame, 20,000 rows", frames.empty() ? 0 : frames.back(), "<= 16 ms");
    state.counters["resident_MB"] = residentKiB() / 1024.0;
    w.timeToFrame([&] { w.session->closeFileList(); });
}
BENCHMARK(BM_FileListScrollFrames)->Unit(benchmark::kMillisecond)->Iterations(1);

}

int main(int argc, char **argv)
{
    const ScreenBenchHome home;
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    auto made = std::make_unique<World>();
    theWorld = made.get();
    benchmark::RunSpecifiedBenchmarks();
    made.reset();
    benchmark::Shutdown();
    return 0;
}
