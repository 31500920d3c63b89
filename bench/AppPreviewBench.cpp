// The real app, its window, QML and models as main() makes them, from a
// chosen folder to a complete preview on screen, beside the engine session
// alone (the same session and thread pool, no window) on the same folder in
// the same run. The folder is 20,000 loose files: text PDFs, camera photos,
// copies and ordinary files. Complete means every document read, every photo
// read, the copies found and the plan published after them.
//
// Each run is a process of its own, so its resident peak is its own: this
// program starts itself with --run=app or --run=engine. Runs are offscreen,
// and also under Xvfb (the xcb platform) when xvfb-run is installed.
#include "App/Shell/AppModels.h"
#include "App/Shell/SceneGraphBackend.h"
#include "App/Common/FrameIncubator.h"
#include "App/Learn/HabitModels.h"
#include "App/Common/Symbols.h"
#include "Platform/HeapRelease.h"
#include "Platform/PhotoMetadata.h"
#include "State/Session.h"

#include "BenchRows.h"
#include "BenchStats.h"
#include "BenchTree.h"
#include "ScreenBenchHome.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFont>
#include <QColor>
#include <QProcess>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <sys/resource.h>

namespace {

const BenchTree::Desk desk;

// ---- One run, in its own process ----

struct RunFigures
{
    double ms = 0;            // folder chosen -> preview complete
    double openingFrame = 0;  // the slowest frame until the preview is on screen (app only)
    double slowestFrame = 0;  // the slowest frame after that, while the work runs
    double peakMb = 0;        // resident peak of the process
    double idleMb = 0;        // resident before the folder was chosen
    int reads = 0, photos = 0, copies = 0, rows = 0;
};

double peakMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

std::unique_ptr<Session> makeSession(const QTemporaryDir &data)
{
    // Reading on, place names off (no network), as a user's defaults may be.
    BenchTree::writeFile(data.filePath(QStringLiteral("d.json")),
                         R"({"system":"fileType","options":{"rename":true,"sort":true,"readText":true,"placeNames":false}})");
    auto session = std::make_unique<Session>(UndoStore(data.filePath(QStringLiteral("Undo"))),
                                             CustomStructureStore{data.filePath(QStringLiteral("c.json"))},
                                             CleanupDefaultsStore{data.filePath(QStringLiteral("d.json"))});
    StyleAnswers answers;
    answers.purpose = Purpose::Both;
    answers.thinking = Thinking::Topics;
    answers.finding = Finding::Browse;
    session->setAnswers(answers);
    session->setChosenSystem(FolderSystemKind::FileType);
    return session;
}

// Frames are asked for at the display's pace, each by a change of a pixel
// in the window's corner (a frame with nothing to draw never comes); each
// frame's time runs from when it was due to its swap, so a GUI thread busy
// with a new plan shows as a slow frame. The swap may come from the render
// thread. Frames due before the preview is fully on screen (made, and in
// from the side) count as its opening; the preview is made over several
// frames, the screen before it staying meanwhile.
class FrameClock
{
public:
    FrameClock(QQmlEngine &engine, QQuickWindow *window)
        : m_window(window)
    {
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nRectangle { width: 1; height: 1; z: 1000000; color: \"#fefefe\" }", QUrl());
        m_pixel.reset(qobject_cast<QQuickItem *>(component.create()));
        m_pixel->setParentItem(window->contentItem());
        m_clock.start();
        QObject::connect(window, &QQuickWindow::frameSwapped, window, [this] { swapped(); }, Qt::DirectConnection);
        m_pace.setInterval(16);
        QObject::connect(&m_pace, &QTimer::timeout, window, [this] { due(); });
    }
    void start()
    {
        m_dueNs = -1;
        m_lastDueNs = -1;
        measureFromHere();
        m_pace.start();
        due();
    }
    // The figures count from here; the frames go on at their pace.
    void measureFromHere()
    {
        m_openingNs = 0;
        m_opened = false;
        m_slowestNs = 0;
    }
    void stop() { m_pace.stop(); }
    // Runs the events until what the window shows has stood still for
    // `still` ms: the animations a screen starts as it shows end before the
    // clock starts. A screen that never stands still is given up on.
    void settle(int still = 300, int atMost = 5000)
    {
        QElapsedTimer waited;
        waited.start();
        QElapsedTimer unchanged;
        unchanged.start();
        QString last = picture();
        while (unchanged.elapsed() < still && waited.elapsed() < atMost) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            if (QString now = picture(); now != last) {
                last = std::move(now);
                unchanged.restart();
            }
        }
    }
    double openingMs() const { return double(m_openingNs.load()) / 1e6; }
    double slowestMs() const { return double(m_slowestNs.load()) / 1e6; }

private:
    // Screens are items of items, not always children of their items.
    static const QQuickItem *itemNamed(const QQuickItem *in, const QString &name)
    {
        if (in->objectName() == name)
            return in;
        for (const QQuickItem *child : in->childItems()) {
            if (const QQuickItem *found = itemNamed(child, name))
                return found;
        }
        return nullptr;
    }
    // Every visible item's place, size, opacity and text; the clock's own
    // pixel, which changes every frame, is left out.
    QString picture() const
    {
        QString out;
        const std::function<void(const QQuickItem *)> add = [&](const QQuickItem *item) {
            if (!item->isVisible() || item == m_pixel.get())
                return;
            const QPointF at = item->mapToScene(QPointF(0, 0));
            out += QStringLiteral("%1 %2 %3 %4 %5 %6;")
                       .arg(at.x())
                       .arg(at.y())
                       .arg(item->width())
                       .arg(item->height())
                       .arg(item->opacity())
                       .arg(item->property("text").toString());
            for (const QQuickItem *child : item->childItems())
                add(child);
        };
        add(m_window->contentItem());
        return out;
    }
    void due()
    {
        // One frame at a time; a frame still on its way stays due.
        qint64 expected = -1;
        const qint64 now = m_clock.nsecsElapsed();
        // The frame was due one period after the last request, however late
        // the timer comes, but never before the last frame was shown.
        const qint64 dueAt =
            m_lastDueNs < 0 ? now : std::max(m_lastSwapNs.load(), std::min(now, m_lastDueNs + 16'000'000));
        if (!m_dueNs.compare_exchange_strong(expected, dueAt))
            return;
        if (!m_opened) {
            const QQuickItem *preview = itemNamed(m_window->contentItem(), QStringLiteral("organizeView"));
            m_opened = preview && preview->opacity() >= 1;
        }
        m_dueOpening = !m_opened;
        m_lastDueNs = dueAt;
        m_toggle = !m_toggle;
        m_pixel->setProperty("color", QColor(m_toggle ? 0xfdfdfd : 0xfefefe));
    }
    void swapped()
    {
        const qint64 now = m_clock.nsecsElapsed();
        m_lastSwapNs = now;
        const qint64 at = m_dueNs.exchange(-1);
        if (at < 0)
            return;
        const qint64 took = now - at;
        std::atomic<qint64> &slowest = m_dueOpening ? m_openingNs : m_slowestNs;
        qint64 before = slowest.load();
        while (took > before && !slowest.compare_exchange_weak(before, took)) {
        }
    }

    QQuickWindow *m_window;
    std::unique_ptr<QQuickItem> m_pixel;
    bool m_toggle = false;
    QTimer m_pace;
    QElapsedTimer m_clock;
    std::atomic<qint64> m_dueNs{-1};
    std::atomic<qint64> m_openingNs{0};
    bool m_opened = false;               // GUI thread only
    std::atomic<bool> m_dueOpening{true}; // the frame due counts to the opening
    std::atomic<qint64> m_slowestNs{0};
    std::atomic<qint64> m_lastSwapNs{0};
    qint64 m_lastDueNs = -1;
};

// Scans `folder`, then times the choice of its folder to the complete preview.
RunFigures timePreview(Session &session, const QString &folder, FrameClock *frames)
{
    session.scan({folder});
    while (session.isScanning())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    // Whatever the scan left to draw is drawn before the clock starts (the
    // sidebar closing as the flow began, the score counting in): a person
    // reads the score before pressing on. The frames already come at the
    // display's pace, as they do when the button that chooses the folder is
    // pressed: the first frame after a window stood idle is slow whatever it
    // draws.
    if (frames) {
        frames->start();
        frames->settle();
    } else {
        QElapsedTimer settle;
        settle.start();
        while (settle.elapsed() < 300)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }

    RunFigures figures;
    figures.idleMb = BenchStats::residentKiB() / 1024.0;
    int photos = 0;
    QEventLoop loop;
    // Complete once the plan with every result is the one on screen.
    const auto complete = [&] {
        return photos > 0 && !session.isReadingText() && session.readsDone() == session.readsTotal()
            && !session.isFindingDuplicates() && session.photoInfo().size() == photos && !session.isPlanPending();
    };
    // The plan published after the last result; a last result that changes
    // nothing publishes nothing, so a slow poll catches that case.
    QObject::connect(&session, &Session::planChanged, &loop, [&] {
        if (complete())
            loop.quit();
    });
    QTimer poll;
    poll.start(100);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (complete()) {
            benchmark::DoNotOptimize(session.plan().size());
            loop.quit();
        }
    });
    QElapsedTimer timer;
    timer.start();
    if (frames)
        frames->measureFromHere();
    // As the setup screen's button does.
    session.startOrganize(LivePreview::FirstPlan::aside);
    // Counted from the scan: the loose files are gathered off the GUI thread.
    const QList<ScannedFile> &files = session.organizeFolder()->files;
    photos = int(std::count_if(files.cbegin(), files.cend(),
                               [](const ScannedFile &f) { return f.depth == 1 && f.kind == FileKind::photo; }));
    loop.exec();
    figures.ms = double(timer.nsecsElapsed()) / 1e6;
    if (frames) {
        frames->stop();
        figures.openingFrame = frames->openingMs();
        figures.slowestFrame = frames->slowestMs();
    }
    figures.peakMb = peakMb();
    figures.reads = session.readsDone();
    figures.photos = int(session.photoInfo().size());
    figures.copies = int(session.duplicates().size());
    figures.rows = int(session.plan().size());
    return figures;
}

void printFigures(const RunFigures &f)
{
    std::printf("RESULT %.1f %.2f %.2f %.1f %.1f %d %d %d %d\n", f.ms, f.openingFrame, f.slowestFrame, f.peakMb, f.idleMb,
                f.reads, f.photos, f.copies, f.rows);
    std::fflush(stdout);
}

int runEngine(int argc, char **argv, const QString &folder)
{
    HeapRelease::returnLargeBlocksWhenFreed(); // as the app's engine runs
    QCoreApplication app(argc, argv);
    PhotoMetadata::initialize();
    QTemporaryDir data;
    std::unique_ptr<Session> session = makeSession(data);
    printFigures(timePreview(*session, folder, nullptr));
    session->cancelBackgroundRuns();
    return 0;
}

int runApp(int argc, char **argv, const QString &folder)
{
    // As main() makes the app.
    HeapRelease::returnLargeBlocksWhenFreed();
    QApplication app(argc, argv);
    SceneGraphBackend::chooseForThisMachine();
    SceneGraphBackend::startFramesAtOnce();
    Symbols::registerFonts();
    QApplication::setFont(QFont(QStringLiteral("Inter")));
    PhotoMetadata::initialize();
    QTemporaryDir data;
    AppModels models(nullptr);
    std::unique_ptr<Session> session = makeSession(data);
    models.setSession(session.get());
    HabitModels habits(nullptr);
    habits.follow(models);
    models.setOnboardingDone(true); // straight to the Tidy space

    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Nimbrel/Main.qml")));
    auto *window = engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    if (!window) {
        std::fprintf(stderr, "the main window did not load\n");
        return 1;
    }
    FrameIncubator::install(&engine, window);
    window->show();

    FrameClock frames(engine, window);
    RunFigures figures = timePreview(*session, folder, &frames);
    if (session->step() != Session::Step::Organize) {
        std::fprintf(stderr, "the preview is not on screen\n");
        return 1;
    }
    printFigures(figures);
    session->cancelBackgroundRuns();
    return 0;
}

// ---- The runs side by side ----

struct Platform
{
    const char *name;
    bool xvfb;
};

struct Pair
{
    std::vector<RunFigures> app, engine;
};
std::map<std::string, Pair> pairs;
QString deskFolder;

std::optional<RunFigures> runChild(const char *what, bool xvfb)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    QString program = QCoreApplication::applicationFilePath();
    QStringList arguments{QStringLiteral("--run=") + QLatin1String(what), deskFolder};
    if (xvfb) {
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        arguments.prepend(program);
        arguments = QStringList{QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 1920x1080x24")}
            + arguments;
        program = QStringLiteral("xvfb-run");
    } else {
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(program, arguments);
    if (!child.waitForFinished(600000) || child.exitCode() != 0)
        return std::nullopt;
    for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
        if (!line.startsWith("RESULT "))
            continue;
        const QList<QByteArray> f = line.split(' ');
        if (f.size() < 10)
            break;
        return RunFigures{f[1].toDouble(), f[2].toDouble(), f[3].toDouble(), f[4].toDouble(), f[5].toDouble(),
                          f[6].toInt(),    f[7].toInt(),    f[8].toInt(),    f[9].toInt()};
    }
    return std::nullopt;
}

void appBesideEngine(benchmark::State &state, Platform platform)
{
    Pair &pair = pairs[platform.name];
    for (auto _ : state) {
        // Back to back, so both meet the same load on the machine.
        const std::optional<RunFigures> engine = runChild("engine", platform.xvfb);
        const std::optional<RunFigures> app = runChild("app", platform.xvfb);
        if (!engine || !app) {
            state.SkipWithError("a run failed");
            return;
        }
        pair.engine.push_back(*engine);
        pair.app.push_back(*app);
        state.SetIterationTime(app->ms / 1000);
        state.counters["engine_ms"] = engine->ms;
        state.counters["ratio"] = app->ms / engine->ms;
        state.counters["opening_frame_ms"] = app->openingFrame;
        state.counters["slowest_frame_ms"] = app->slowestFrame;
        state.counters["app_peak_MB"] = app->peakMb;
        state.counters["engine_peak_MB"] = engine->peakMb;
        state.counters["reads"] = app->reads;
        state.counters["photos"] = app->photos;
        state.counters["copies"] = app->copies;
    }
}

double medianOf(const std::vector<RunFigures> &runs, double RunFigures::*member)
{
    std::vector<double> values;
    for (const RunFigures &run : runs)
        values.push_back(run.*member);
    return BenchStats::median(values);
}

double worstOf(const std::vector<RunFigures> &runs, double RunFigures::*member)
{
    double worst = 0;
    for (const RunFigures &run : runs)
        worst = std::max(worst, run.*member);
    return worst;
}

void printSummary(const char *name, double memoryTarget, const char *memoryTargetText)
{
    const auto found = pairs.find(name);
    if (found == pairs.end() || found->second.app.empty())
        return;
    const Pair &p = found->second;
    const double app = medianOf(p.app, &RunFigures::ms);
    const double engine = medianOf(p.engine, &RunFigures::ms);
    std::printf("real app, folder chosen -> preview complete, %s: median %.0f ms, engine alone %.0f ms, ratio %.2f "
                "(target <= 1.2)\n",
                name, app, engine, engine > 0 ? app / engine : 0.0);
    std::printf("real app, slowest frame until the preview is on screen, %s: median %.1f ms, worst %.1f ms "
                "(target <= 16 ms)\n",
                name, medianOf(p.app, &RunFigures::openingFrame), worstOf(p.app, &RunFigures::openingFrame));
    std::printf("real app, slowest frame after it while the preview works, %s: median %.1f ms, worst %.1f ms "
                "(target <= 16 ms)\n",
                name, medianOf(p.app, &RunFigures::slowestFrame), worstOf(p.app, &RunFigures::slowestFrame));
    std::printf("real app, resident peak with the preview open, %s: %.0f MB (idle before %.0f MB), engine alone "
                "%.0f MB (target <= %.0f MB)\n",
                name, worstOf(p.app, &RunFigures::peakMb), medianOf(p.app, &RunFigures::idleMb),
                worstOf(p.engine, &RunFigures::peakMb), memoryTarget);
    const std::string on = std::string(", 20,000 files, ") + name;
    BenchRows::ratio(("real app / engine alone, folder chosen -> preview complete" + on).c_str(),
                     engine > 0 ? app / engine : 0.0, "<= 1.2 x");
    BenchRows::milliseconds(("real app, slowest frame until the preview is on screen (median of runs)" + on).c_str(),
                            medianOf(p.app, &RunFigures::openingFrame), "<= 16 ms");
    BenchRows::milliseconds(("real app, slowest frame after it while the preview works (median of runs)" + on).c_str(),
                            medianOf(p.app, &RunFigures::slowestFrame), "<= 16 ms");
    BenchRows::megabytes(("real app, resident peak with the preview open" + on).c_str(),
                         worstOf(p.app, &RunFigures::peakMb), memoryTargetText);
}

} // namespace

int main(int argc, char **argv)
{
    for (int i = 1; i + 1 < argc; ++i) {
        const QByteArray arg = argv[i];
        if (arg == "--run=app")
            return runApp(argc, argv, QFile::decodeName(argv[i + 1]));
        if (arg == "--run=engine")
            return runEngine(argc, argv, QFile::decodeName(argv[i + 1]));
    }

    ScreenBenchHome home; // the runs' settings and data stay in it
    if (!qEnvironmentVariableIsSet("NIMBREL_READER_HELPER"))
        qputenv("NIMBREL_READER_HELPER", NIMBREL_READER_HELPER_PATH);
    QGuiApplication app(argc, argv); // the photos of the folder are drawn
    QElapsedTimer written;
    written.start();
    deskFolder = BenchTree::cachedTree(QStringLiteral("desk-20000-v1"),
                                       [](const QString &root) { BenchTree::writeDesk(root, desk); });
    std::fprintf(stderr, "the 20,000-file folder is ready after %lld ms\n", written.elapsed());

    benchmark::RegisterBenchmark("folder chosen -> preview complete, app beside engine, offscreen", appBesideEngine,
                                 Platform{"offscreen", false})
        ->Iterations(3)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    const bool xvfb = !QStandardPaths::findExecutable(QStringLiteral("xvfb-run")).isEmpty();
    if (xvfb) {
        benchmark::RegisterBenchmark("folder chosen -> preview complete, app beside engine, Xvfb", appBesideEngine,
                                     Platform{"Xvfb", true})
            ->Iterations(3)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printSummary("offscreen", 200, "<= 200 MB");
    if (xvfb)
        printSummary("Xvfb", 350, "<= 350 MB");
    else
        std::printf("real app under Xvfb: not measured, xvfb-run is not installed\n");
    return 0;
}
