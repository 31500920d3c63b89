// The setup screen on a scan of 5,000 files: switching the folder system, and
// toggling a name part in the own structure's editor. The *ToFrame rows time
// the real screen from the change until the window has drawn it (one frame
// is 16 ms); the others time the screen's models alone.
#include "App/Shell/AppModels.h"
#include "App/Shell/SceneGraphBackend.h"
#include "App/Tidy/SetupScreenModel.h"
#include "App/Tidy/StructureBuilderModel.h"
#include "App/Common/Symbols.h"
#include "State/Session.h"

#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <QTemporaryDir>

#include "BenchRows.h"
#include "BenchStats.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Every timed frame of the repetitions, for the summary.
std::vector<double> switchFrames;
std::vector<double> toggleFrames;

// Realistic names: camera files, screenshots, invoices, version copies, documents.
void writeFiles(const QString &root, int count)
{
    QDir().mkpath(root);
    for (int i = 0; i < count; ++i) {
        QString name;
        switch (i % 6) {
        // The width of 4 is a minimum: 6 gives IMG_0006.JPG and 4998 gives IMG_4998.JPG.
        case 0: name = QStringLiteral("IMG_%1.JPG").arg(i, 4, 10, QLatin1Char('0')); break;
        case 1:
            name = QStringLiteral("Screenshot 2024-%1-%2 at 10.%3.00.png")
                       .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                       .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                       .arg(i % 60, 2, 10, QLatin1Char('0'));
            // Date and time alone repeat every 420 files, so 1 and 421 would both be "2024-02-02
            // at 10.01.00". The number, put before the four characters of ".png", keeps the names
            // apart and the file count whole.
            name.insert(name.size() - 4, QStringLiteral(" (%1)").arg(i));
            break;
        case 2: name = QStringLiteral("Invoice_%1_Telekom.pdf").arg(10000 + i); break;
        case 3: name = QStringLiteral("Report final (%1).docx").arg(i); break;
        case 4: name = QStringLiteral("scan%1.pdf").arg(i); break;
        default: name = QStringLiteral("notes %1.txt").arg(i); break;
        }
        QFile file(root + QLatin1Char('/') + name);
        // A file that can't be opened is skipped without a word; the "files" counter of the
        // benchmarks shows how many the scan found.
        if (file.open(QIODevice::WriteOnly))
            file.write("x");
    }
}

// Members are destroyed from the last to the first: both models go before the session they were
// given, and the session before the folders it works on.
struct SetupScreen
{
    QTemporaryDir data;
    QTemporaryDir root;
    std::unique_ptr<Session> session;
    SetupScreenModel setup;
    StructureBuilderModel builder;

    SetupScreen()
    {
        writeFiles(root.filePath(QStringLiteral("Downloads")), 5000);
        session = std::make_unique<Session>(UndoStore(data.filePath(QStringLiteral("Undo"))),
                                            CustomStructureStore{data.filePath(QStringLiteral("c.json"))},
                                            CleanupDefaultsStore{data.filePath(QStringLiteral("d.json"))});
        session->scan({root.filePath(QStringLiteral("Downloads"))});
        // The scan's result arrives through the event loop, so it has to keep turning here.
        // Waiting for the summary as well lets the benchmarks dereference summary() without a
        // check.
        while (session->isScanning() || !session->summary())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        session->setAnswers({Purpose::Work, Thinking::Dates, Finding::Search});
        // The models join only once the scan is done and the answers are set, so filling them for
        // the first time stays outside the timed loops.
        setup.setSession(session.get());
        builder.setSession(session.get());
        QCoreApplication::processEvents();
    }
};

void BM_SwitchSystem(benchmark::State &state)
{
    SetupScreen screen;
    Session &s = *screen.session;
    // Runs through tabs 0, 1, 2, 3 and back to 0, so no pass presses the tab of the pass before
    // it.
    int switches = 0;
    for (auto _ : state) {
        // What pressing a system's tab does; the screen reads everything it shows.
        screen.setup.pressTab(switches++ % 4);
        // The reads are timed too, so work a model puts off until it is asked still counts.
        // DoNotOptimize keeps the compiler from dropping results nobody uses.
        benchmark::DoNotOptimize(screen.setup.caption());
        benchmark::DoNotOptimize(screen.setup.treeRowList()->rows());
        benchmark::DoNotOptimize(screen.setup.exampleRows()->rows());
        // Also timed: work the change left to the event loop belongs to its cost and must not
        // spill into the next pass.
        QCoreApplication::processEvents();
    }
    state.counters["files"] = double(s.summary()->totalFiles);
    state.counters["tree_rows"] = screen.setup.treeRowList()->count();
}

void BM_ToggleNamePart(benchmark::State &state)
{
    SetupScreen screen;
    Session &s = *screen.session;
    // Pressed before the loop, so moving to the own structure is not part of the toggle times.
    screen.setup.pressTab(SetupScreenModel::customTab);
    // The first pass switches the part off, the second on, and so on; a part that is on at the
    // start thus changes in every pass.
    bool on = false;
    for (auto _ : state) {
        screen.builder.setPart(QStringLiteral("who"), on);
        on = !on;
        benchmark::DoNotOptimize(screen.builder.sampleName());
        benchmark::DoNotOptimize(screen.builder.fileExampleRenamed());
        benchmark::DoNotOptimize(screen.setup.treeRowList()->rows());
        QCoreApplication::processEvents();
    }
    state.counters["files"] = double(s.summary()->totalFiles);
}

// The real setup screen in an offscreen window, fed by the same session.
struct SetupWindow
{
    // Declared first, so destroyed last: the window, the engine and the models are gone before the
    // session is.
    SetupScreen screen;
    AppModels models{nullptr};
    QQmlEngine engine;
    QQuickWindow window;
    QQuickItem *view = nullptr;

    SetupWindow()
    {
        // The session, its step and the symbol fonts are in place before the view is created, so
        // its first build already uses them.
        models.setSession(screen.session.get());
        screen.session->setStep(Session::Step::Setup);
        Symbols::registerFonts();
        // Has to come before setData, which needs the import path to find the Nimbrel module.
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&engine);
        // The document exists only as this string; the URL gives it a base address and a name in
        // error messages.
        component.setData("import QtQuick\nimport Nimbrel\nSetupView { width: 1000; height: 700 }",
                          QUrl(QStringLiteral("qrc:/bench/Setup.qml")));
        // Null both when the QML fails to load and when its root is not an item; either way qFatal
        // ends the run, as there would be nothing to time.
        view = qobject_cast<QQuickItem *>(component.create());
        if (!view)
            qFatal("%s", qPrintable(component.errorString()));
        window.resize(1000, 700);
        // Sets the visual parent only. The window draws the item but doesn't own it, so the
        // destructor deletes it.
        view->setParentItem(window.contentItem());
        window.show();
        // Lets the first layout and drawing pass, so that they don't land in the first timed
        // frame.
        for (int i = 0; i < 5; ++i)
            nextFrame();
    }
    ~SetupWindow()
    {
        // The view goes while its engine and window are still alive, as members are destroyed only
        // after this body. Then the models let go of the session, which is also still there.
        delete view;
        models.setSession(nullptr);
    }

    // Waits until the window has drawn what changed.
    void nextFrame()
    {
        QEventLoop loop;
        // Connected before the update is requested, so the frame can't slip by unseen. The
        // connection ends with the local loop.
        QObject::connect(&window, &QQuickWindow::frameSwapped, &loop, &QEventLoop::quit);
        // Gives up after two seconds: without a frame the wait ends anyway, and the pass shows up
        // as about 2000 ms instead of hanging the run.
        QTimer::singleShot(2000, &loop, &QEventLoop::quit);
        // Asks for a frame even when the change left nothing to redraw; otherwise the loop could
        // sit until the timeout.
        window.update();
        loop.exec();
    }
};

void BM_SwitchSystemToFrame(benchmark::State &state)
{
    SetupWindow w;
    Session &s = *w.screen.session;
    constexpr FolderSystemKind kinds[] = {FolderSystemKind::ProjectClient, FolderSystemKind::LifeAreas,
                                          FolderSystemKind::DateBased, FolderSystemKind::FileType};
    int switches = 0;
    // Covers one call of this function, while switchFrames keeps growing over all calls and
    // repetitions for the median printed in main().
    double slowest = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        // What a system's tab does.
        s.setUseCustomStructure(false);
        s.setChosenSystem(kinds[switches++ % 4]);
        w.nextFrame();
        // SetIterationTime takes seconds, the summary milliseconds: 16,000,000 ns become 0.016 s
        // here and 16 ms in switchFrames.
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        slowest = std::max(slowest, seconds);
        switchFrames.push_back(seconds * 1e3);
        state.SetIterationTime(seconds);
    }
    state.counters["files"] = double(s.summary()->totalFiles);
    state.counters["slowest_ms"] = slowest * 1e3;
}

void BM_ToggleNamePartToFrame(benchmark::State &state)
{
    SetupWindow w;
    Session &s = *w.screen.session;
    // Needed before the loop, which dereferences customStructure(). The frame after it draws this
    // switch outside the clock.
    s.chooseCustomStructure();
    w.nextFrame();
    bool off = true;
    double slowest = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        // What the check box of "Sender or project" does.
        CustomStructure structure = *s.customStructure();
        // Works on a copy, so the session sees nothing until setCustomStructure. Removing drops
        // the part wherever it stands and appending puts it last, so after the first round it is
        // at the end of the name.
        if (off)
            structure.naming.parts.removeAll(NamePart::who);
        else
            structure.naming.parts.append(NamePart::who);
        off = !off;
        s.setCustomStructure(structure);
        w.nextFrame();
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        slowest = std::max(slowest, seconds);
        toggleFrames.push_back(seconds * 1e3);
        state.SetIterationTime(seconds);
    }
    state.counters["files"] = double(s.summary()->totalFiles);
    state.counters["slowest_ms"] = slowest * 1e3;
}

} // namespace

// Manual time makes these two rows report what SetIterationTime was given; the two rows below use
// the library's own timing of the whole loop body.
BENCHMARK(BM_SwitchSystemToFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ToggleNamePartToFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SwitchSystem)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ToggleNamePart)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char **argv)
{
    // Has to be set before QGuiApplication is constructed, which picks the platform then. A
    // platform already set in the environment wins.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    SceneGraphBackend::startFramesAtOnce();
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Empty when a filter on the command line left this benchmark out; then there is no median to
    // report.
    if (!switchFrames.empty())
        BenchRows::milliseconds("setup: folder system switched -> frame, 5,000 files (median)", BenchStats::median(switchFrames),
                                "<= 16 ms");
    if (!toggleFrames.empty())
        BenchRows::milliseconds("setup: name part toggled -> frame, 5,000 files (median)", BenchStats::median(toggleFrames),
                                "<= 16 ms");
    return 0;
}
