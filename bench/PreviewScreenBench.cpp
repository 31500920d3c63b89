// The preview on screen: opening it, one edit, and scrolling its table, each
// timed until the window has drawn the result (its next frame).
#include "App/Shell/AppModels.h"
#include "App/Shell/SceneGraphBackend.h"
#include "App/Tidy/PreviewScreenModel.h"
#include "BenchRows.h"
#include "BenchStats.h"
#include "BenchTree.h"
#include "State/Session.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

// Opens a real preview window over a generated loose folder and times each action until the next
// swapped frame. PreviewWindow holds the session, QML engine and window. A benchmark opens it,
// acts on the session or on an item found by object name, and then blocks in nextFrame. Jobs given
// to the session's executor are dropped, so no result from them lands in a timed frame. The order
// of making and releasing matters: models get the session before the engine loads QML, and window
// and engine go before the session does.
class IdleExecutor final : public Executor
{
public:
    void submit(Lane, QObject *, Job) override {}
};

// Waits for the window's next frame; false if none came (nothing to draw).
bool nextFrame(QQuickWindow &window)
{
    // Listening starts before the update is requested, so the swap cannot come before anyone waits
    // for it.
    QEventLoop loop;
    bool swapped = false;
    // With the loop as context, the lambda runs in the loop's thread even if the render thread
    // emits the signal.
    const auto done = QObject::connect(&window, &QQuickWindow::frameSwapped, &loop, [&] {
        swapped = true;
        loop.quit();
    });
    // Ends the wait after two seconds with `swapped` still false. The timer is tied to the loop,
    // so it cannot fire into a later wait.
    QTimer::singleShot(2000, &loop, &QEventLoop::quit);
    window.requestUpdate();
    loop.exec();
    QObject::disconnect(done);
    return swapped;
}

// A window showing the preview of `count` loose files.
struct PreviewWindow
{
    // Members are destroyed in reverse order, so both directories outlast the session that has
    // paths in them.
    QTemporaryDir data;
    QTemporaryDir root;
    AppModels models{nullptr};
    std::unique_ptr<Session> session;
    // The engine keeps the session singleton it first saw: one engine per session.
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<QQuickWindow> window;
    // Kept so that every new session can select the same folder without writing the files again.
    FolderScan folder;

    explicit PreviewWindow(int count)
    {
        folder = BenchTree::looseFolder(root.path(), count);
        newSession();
    }

    ~PreviewWindow()
    {
        // The window's items belong to this engine's QML, so the window goes first. The models
        // must let go here because `session` is declared after `models` and is destroyed before
        // it.
        window.reset();
        engine.reset();
        models.setSession(nullptr);
    }

    void newSession()
    {
        window.reset();
        engine.reset();
        models.setSession(nullptr);
        // The assignment destroys the old session once the new one is built, so window, engine and
        // models have to be done with it by now.
        session = std::make_unique<Session>(UndoStore(data.filePath(QStringLiteral("Undo"))),
                                            CustomStructureStore{data.filePath(QStringLiteral("c.json"))},
                                            CleanupDefaultsStore{data.filePath(QStringLiteral("d.json"))},
                                            std::make_shared<IdleExecutor>());
        StyleAnswers answers;
        answers.purpose = Purpose::Both;
        answers.thinking = Thinking::Projects;
        answers.finding = Finding::Browse;
        session->setAnswers(answers);
        session->setChosenSystem(FolderSystemKind::FileType);
        // Set before the engine exists, since the first QML to use the session fixes the one this
        // engine keeps.
        models.setSession(session.get());
        engine = std::make_unique<QQmlEngine>();
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        // Types loaded and the singleton made, as in the running app.
        createWindow();
        // Only the window is dropped. The engine stays, so the window that open() makes does not
        // pay for loading the types.
        window.reset();
    }

    void createWindow()
    {
        QQmlComponent component(engine.get());
        // As the flow makes it: the screen's model first, then the screen with
        // it (the plan's jobs run at once here, so the rows are there).
        component.setData("import QtQuick\nimport Nimbrel\n"
                          "Window { id: window; width: 1080; height: 720; visible: true\n"
                          "  Component { id: model; PreviewScreenModel { session: Session } }\n"
                          "  Component { id: screen; OrganizeView { anchors.fill: parent } }\n"
                          "  Component.onCompleted: screen.createObject(window.contentItem,"
                          " { preview: model.createObject(window) })\n"
                          "}",
                          QUrl(QStringLiteral("qrc:/bench/PreviewWindow.qml")));
        // The cast gives null both when creation failed and when the root is no window; either
        // ends the program.
        window.reset(qobject_cast<QQuickWindow *>(component.create()));
        if (!window)
            qFatal("%s", qPrintable(component.errorString()));
    }

    // Selects the folder (its plan is built on first read) and shows the screen.
    void open()
    {
        session->selectOrganizeFolder(folder);
        session->setStep(Session::Step::Organize);
        createWindow();
    }

    QQuickItem *find(const char *name) const
    {
        // Walks the visual children depth first, the last child before its siblings. Rows the
        // table has not created cannot be found, and no match gives null.
        QList<QQuickItem *> todo{window->contentItem()};
        while (!todo.isEmpty()) {
            QQuickItem *item = todo.takeLast();
            if (item->objectName() == QLatin1String(name))
                return item;
            todo.append(item->childItems());
        }
        return nullptr;
    }
};

void BM_PreviewOpenedToFirstFrame(benchmark::State &state)
{
    PreviewWindow preview(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        preview.newSession(); // no cached names from the run before
        state.ResumeTiming();
        // The timed part covers selecting the folder, building the plan, making the window and
        // drawing it.
        preview.open();
        if (!nextFrame(*preview.window))
            state.SkipWithError("no frame");
    }
    state.counters["rows"] = double(preview.session->plan().size());
}

void BM_PreviewEditToNextFrame(benchmark::State &state)
{
    PreviewWindow preview(int(state.range(0)));
    preview.open();
    // Draws the opening frame first, so that the first edit is not charged for it.
    nextFrame(*preview.window);
    // A copy, so the urls picked do not depend on what an edit does to the session's list.
    const QList<ScannedFile> files = preview.session->looseFiles();
    qint64 edits = 0;
    std::vector<double> times;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        // Rows on screen, so the change has something to draw.
        const QString url = files.at(edits % 8).url;
        // Edits 0 to 7 exclude the first eight files and 8 to 15 include them again: file 3 is
        // excluded by edit 3, included by edit 11 and excluded by edit 19. A repeated value would
        // leave nothing to redraw.
        preview.session->setIncluded(url, edits % 16 >= 8);
        if (!nextFrame(*preview.window))
            state.SkipWithError("no frame");
        times.push_back(clock.nsecsElapsed() / 1e6);
        ++edits;
    }
    BenchRows::milliseconds("preview edit -> next frame, 5,000 files (median)", BenchStats::median(times), "<= 16 ms");
}

void BM_PreviewTypeToNextFrame(benchmark::State &state)
{
    PreviewWindow preview(int(state.range(0)));
    preview.open();
    nextFrame(*preview.window);
    QQuickItem *field = preview.find("nameField");
    if (!field) {
        state.SkipWithError("no name field");
        return;
    }
    // The window passes key events to the item with active focus, so without this the letters
    // would not reach the field.
    field->forceActiveFocus();
    qint64 typed = 0;
    std::vector<double> times;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        // sendEvent delivers before it returns, so the key has been handled when the wait for the
        // frame begins.
        QCoreApplication::sendEvent(preview.window.get(), &press);
        QCoreApplication::sendEvent(preview.window.get(), &release);
        if (!nextFrame(*preview.window))
            state.SkipWithError("no frame");
        times.push_back(clock.nsecsElapsed() / 1e6);
        // Clearing after every 40th letter keeps the text short. It comes after the clock is read,
        // so it is not in the median's times.
        if (++typed % 40 == 0)
            field->setProperty("text", QString());
    }
    BenchRows::milliseconds("preview keystroke -> next frame, 5,000 files (median)", BenchStats::median(times), "<= 16 ms");
}

void BM_PreviewScrollFrames(benchmark::State &state)
{
    PreviewWindow preview(int(state.range(0)));
    preview.open();
    nextFrame(*preview.window);
    QQuickItem *table = preview.find("planTable");
    if (!table) {
        state.SkipWithError("no table");
        return;
    }
    // A brisk flick: 60 px a frame, through the whole table and back.
    double step = 60;
    double slowest = 0;
    QElapsedTimer frame;
    for (auto _ : state) {
        // Read again for each frame, so the turning points follow if the table revises its height
        // while rows are created.
        const double top = table->property("originY").toDouble();
        const double bottom = top + table->property("contentHeight").toDouble() - table->height();
        double y = table->property("contentY").toDouble() + step;
        // Turns round at an end: with a bottom of 1000, a move from 980 to 1040 stops at 1000, and
        // the next frame goes to 940.
        if (y > bottom || y < top) {
            step = -step;
            y = std::clamp(y, top, bottom);
        }
        frame.start();
        table->setProperty("contentY", y);
        if (!nextFrame(*preview.window))
            state.SkipWithError("no frame");
        // Keeps the worst frame, because an average over 600 would hide a single stutter.
        slowest = std::max(slowest, frame.nsecsElapsed() / 1e6);
    }
    state.counters["slowest_frame_ms"] = slowest;
    BenchRows::milliseconds("preview scroll, slowest frame, 20,000 rows", slowest, "<= 16 ms");
}

} // namespace

BENCHMARK(BM_PreviewOpenedToFirstFrame)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PreviewEditToNextFrame)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_PreviewTypeToNextFrame)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_PreviewScrollFrames)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(600);

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    SceneGraphBackend::startFramesAtOnce();
    // Must come before the first window is made. The software renderer draws on the CPU, so the
    // times do not depend on a graphics card.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
