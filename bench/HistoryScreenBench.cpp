// The History space on 100 journals of 1,000 steps: from opening the space to
// the first frame that shows every card on screen with its blockers, with the
// longest gap between two frames meanwhile (the window asks for frames all
// along); and from one typed character in the search to the next frame and to
// the frame that shows its result, with the longest gap between frames until
// the cards and rows on screen are all made.

#include "App/Shell/AppModels.h"
#include "App/Common/FrameIncubator.h"
#include "App/History/HistoryListModel.h"
#include "App/Common/Symbols.h"
#include "Platform/DesktopSettings.h"
#include "State/Session.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QKeyEvent>
#include <QTimeZone>
#include <QTimer>

#include "BenchRows.h"
#include "BenchStats.h"
#include "ScreenBenchHome.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int journals = 100;
constexpr int steps = 1000;
constexpr int foldersPerCleanup = 10;
// Cleanups whose files were since moved by hand: their cards list blockers.
constexpr int blockedJournals = 10;

QString oldName(int i)
{
    switch (i % 5) {
    case 0: return QStringLiteral("IMG_%1.JPG").arg(i, 6, 10, QLatin1Char('0'));
    // Numbered like a second shot in the same second, so no two names meet.
    case 1: return QStringLiteral("Screenshot 2024-%1-%2 at 10.%3.00 (%4).png")
                .arg(1 + i % 12, 2, 10, QLatin1Char('0')).arg(1 + i % 28, 2, 10, QLatin1Char('0')).arg(i % 60, 2, 10, QLatin1Char('0')).arg(i);
    case 2: return QStringLiteral("Invoice_%1_Telekom.pdf").arg(100000 + i);
    case 3: return QStringLiteral("Report final (%1).docx").arg(i);
    default: return QStringLiteral("scan%1.pdf").arg(i);
    }
}

QString newName(int i)
{
    return QStringLiteral("2024-%1-%2 %3").arg(1 + i % 12, 2, 10, QLatin1Char('0')).arg(1 + i % 28, 2, 10, QLatin1Char('0')).arg(oldName(i));
}

// The undo folder and the tree the cleanups left, made once per run.
struct History
{
    QTemporaryDir dir;
    QString undoDir;

    History()
    {
        const QString root = dir.path() + QStringLiteral("/Home");
        undoDir = dir.path() + QStringLiteral("/Undo");
        const UndoStore store(undoDir);
        for (int j = 0; j < journals; ++j) {
            const QString source = root + QStringLiteral("/Folder %1").arg(j);
            UndoBatch batch;
            batch.id = QUuid::createUuid();
            batch.createdAt = QDateTime(QDate(2025, 1, 1), QTime(8, 0), QTimeZone::utc()).addSecs(j * 3600);
            batch.sourceFolderPath = source;
            batch.tidyBefore = 20 + j % 40;
            batch.tidyAfter = 70 + j % 30;
            for (int f = 0; f < foldersPerCleanup; ++f) {
                const QString folder = source + QStringLiteral("/Sorted %1").arg(f);
                batch.actions.append({QUuid::createUuid(), UndoAction::Kind::createDirectory, folder, folder});
                QDir().mkpath(folder);
            }
            for (int i = 0; i < steps - foldersPerCleanup; ++i) {
                const int n = j * steps + i;
                const QString to = source + QStringLiteral("/Sorted %1/").arg(i % foldersPerCleanup) + newName(n);
                batch.actions.append({QUuid::createUuid(), UndoAction::Kind::move, source + u'/' + oldName(n), to});
                // Some files of the blocked cleanups are no longer where they were put.
                if (!(j < blockedJournals && i % 100 == 0))
                    QFile(to).open(QIODevice::WriteOnly);
            }
            batch.files = UndoFileRecord::from(batch.actions);
            store.save(batch);
        }
    }
};

History &history()
{
    static History h;
    return h;
}

using BenchStats::threadCpuNs;

// Keeps the window drawing, one frame after the other, and records the
// longest time between two frames (from start() to the first frame counts
// too): how long the window was frozen. Beside it, the most time the main
// thread ran between two frames, which the others' load on the machine
// doesn't stretch.
struct Frames
{
    QQuickWindow *window;
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 longest = 0;
    qint64 lastBusy = 0;
    qint64 longestBusy = 0;
    int count = 0;
    bool running = false;
    // When the frame next() waits for was drawn, on the `since` clock: the
    // loop that waits may notice it only after the next piece of work.
    QElapsedTimer since;
    int awaited = 0;
    qint64 drawnAt = 0;
    QMetaObject::Connection connection;

    explicit Frames(QQuickWindow *w)
        : window(w)
    {
        since.start();
        connection = QObject::connect(window, &QQuickWindow::frameSwapped, window, [this] { frame(); },
                                      Qt::DirectConnection);
    }
    ~Frames() { QObject::disconnect(connection); }
    void start()
    {
        clock.start();
        last = 0;
        longest = 0;
        lastBusy = threadCpuNs();
        longestBusy = 0;
        running = true;
        window->update();
    }
    void frame()
    {
        if (++count == awaited)
            drawnAt = since.nsecsElapsed();
        if (!running)
            return;
        const qint64 now = clock.nsecsElapsed();
        const qint64 busy = threadCpuNs();
        longest = std::max(longest, now - last);
        longestBusy = std::max(longestBusy, busy - lastBusy);
        lastBusy = busy;
        last = now;
        // Asked from here the request would fold into the frame being drawn.
        QMetaObject::invokeMethod(window, &QQuickWindow::update, Qt::QueuedConnection);
    }
    double stop()
    {
        running = false;
        return longest / 1e6;
    }
    // Runs the event loop until `done` holds; false after a minute.
    static bool runUntil(const std::function<bool()> &done)
    {
        QElapsedTimer limit;
        limit.start();
        while (!done()) {
            if (limit.elapsed() > 60000)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        return true;
    }
    // Runs the event loop until a frame is drawn after now.
    bool next()
    {
        const int seen = count;
        awaited = seen + 1;
        window->update();
        return runUntil([&] { return count > seen; });
    }
};

// One key pressed and released in the window, as the keyboard sends it.
void type(QQuickWindow *window, Qt::Key key, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(window, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(window, &release);
}

QQuickItem *findItem(QQuickItem *root, const QString &name)
{
    if (root->objectName() == name)
        return root;
    for (QQuickItem *child : root->childItems()) {
        if (QQuickItem *found = findItem(child, name))
            return found;
    }
    return nullptr;
}

// A window showing the History space on a session of its own.
struct Space
{
    std::unique_ptr<Session> session;
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<QQuickWindow> window;
    std::unique_ptr<QQuickItem> view;
    HistoryListModel *model = nullptr;

    Space()
    {
        const QString data = history().dir.path();
        session = std::make_unique<Session>(UndoStore(history().undoDir), CustomStructureStore{data + QStringLiteral("/c.json")},
                                            CleanupDefaultsStore{data + QStringLiteral("/d.json")});
        AppModels::current()->setSession(session.get());
        engine = std::make_unique<QQmlEngine>();
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        window = std::make_unique<QQuickWindow>();
        window->resize(1080, 720);
        // As the app's window does for its engine: made in the background
        // means between frames.
        FrameIncubator::install(engine.get(), window.get());
        // In the app the window is up and drawing before the space opens.
        window->show();
        Frames(window.get()).next();
    }

    // Opens the space: makes its screen, which loads the history.
    bool open()
    {
        QQmlComponent component(engine.get(), QUrl(QStringLiteral("qrc:/qt/qml/Nimbrel/HistoryView.qml")));
        view.reset(qobject_cast<QQuickItem *>(component.create()));
        if (!view)
            return false;
        view->setParentItem(window->contentItem());
        view->setSize(window->size());
        model = view->property("model").value<HistoryListModel *>();
        return model != nullptr;
    }

    bool loaded() const
    {
        return model->count() == journals && session->historyBlockers().size() == journals;
    }

    // Every card slot inside the list's viewport holds its made card.
    bool cardsOnScreen() const
    {
        QQuickItem *list = findItem(view.get(), QStringLiteral("historyList"));
        if (!list)
            return false;
        const QRectF viewport(0, 0, list->width(), list->height());
        int onScreen = 0;
        std::function<bool(QQuickItem *)> visit = [&](QQuickItem *item) {
            if (item->objectName() == QLatin1String("historySlot")) {
                if (!item->mapRectToItem(list, QRectF(0, 0, item->width(), item->height())).intersects(viewport))
                    return true;
                ++onScreen;
                return item->property("ready").toBool();
            }
            const QList<QQuickItem *> children = item->childItems();
            return std::all_of(children.begin(), children.end(), visit);
        };
        return visit(list) && (model->count() == 0 || onScreen > 0);
    }
};

// The process's first screen loads the fonts and the controls' style; in
// the app the window is up before the History space opens.
void warmUp()
{
    static const bool done = [] {
        Space space;
        return space.open() && Frames::runUntil([&] { return space.loaded() && space.cardsOnScreen(); });
    }();
    (void)done;
}

void historyOpened(benchmark::State &state)
{
    history();
    warmUp();
    double longestStall = 0;
    double longestBusy = 0;
    std::vector<double> times;
    for (auto _ : state) {
        Space space;
        Frames frames(space.window.get());
        const auto start = std::chrono::steady_clock::now();
        frames.start();
        if (!space.open()) {
            state.SkipWithError("the History screen did not load");
            return;
        }
        if (!Frames::runUntil([&] { return space.loaded() && space.cardsOnScreen(); })) {
            state.SkipWithError("the history never showed");
            return;
        }
        if (!frames.next()) {
            state.SkipWithError("no frame was drawn");
            return;
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        times.push_back(seconds * 1000);
        state.SetIterationTime(seconds);
        longestStall = std::max(longestStall, frames.stop());
        longestBusy = std::max(longestBusy, frames.longestBusy / 1e6);
        int blocked = 0;
        for (const QStringList &reasons : space.session->historyBlockers())
            blocked += !reasons.isEmpty();
        state.counters["blocked_cards"] = blocked;
    }
    state.counters["longest_stall_ms"] = longestStall;
    state.counters["longest_busy_ms"] = longestBusy;
    BenchRows::milliseconds("History opened, 100 journals x 1,000 steps (median)", BenchStats::median(times), "<= 1000 ms");
}

void searchKeystroke(benchmark::State &state)
{
    history();
    warmUp();
    Space space;
    Frames frames(space.window.get());
    if (!space.open() || !Frames::runUntil([&] { return space.loaded() && space.cardsOnScreen(); })) {
        state.SkipWithError("the history never loaded");
        return;
    }
    frames.next();
    QQuickItem *field = findItem(space.window->contentItem(), QStringLiteral("historySearch"));
    if (!field) {
        state.SkipWithError("no search field");
        return;
    }
    field->forceActiveFocus();
    frames.next();

    // Typing a name and taking it back: every prefix of it is one keystroke.
    const QString word = QStringLiteral("invoice_1000");
    std::vector<double> times;
    std::vector<double> results;
    double longestStall = 0;
    double longestBusy = 0;
    qsizetype shown = 0;
    for (auto _ : state) {
        for (int pass = 0; pass < 2; ++pass) {
            for (const QChar c : word) {
                frames.start();
                const qint64 pressed = frames.since.nsecsElapsed();
                if (pass == 0)
                    type(space.window.get(), Qt::Key(c.toUpper().unicode()), QString(c));
                else
                    type(space.window.get(), Qt::Key_Backspace, QString());
                frames.next();
                times.push_back((frames.drawnAt - pressed) / 1e6);
                // The frame that shows the search's result.
                Frames::runUntil([&] { return !space.model->matchPending(); });
                frames.next();
                results.push_back((frames.drawnAt - pressed) / 1e6);
                shown = std::max<qsizetype>(shown, space.model->count());
                // Its cards and rows all made before the next key.
                Frames::runUntil([&] { return !space.model->filling() && space.cardsOnScreen(); });
                frames.next();
                longestStall = std::max(longestStall, frames.stop());
                longestBusy = std::max(longestBusy, frames.longestBusy / 1e6);
            }
        }
        if (!space.model->query().isEmpty())
            state.SkipWithError("the search field did not take the keys");
    }
    std::sort(times.begin(), times.end());
    state.counters["median_ms"] = times[times.size() / 2];
    state.counters["slowest_ms"] = times.back();
    std::sort(results.begin(), results.end());
    state.counters["result_median_ms"] = results[results.size() / 2];
    state.counters["result_slowest_ms"] = results.back();
    state.counters["longest_stall_ms"] = longestStall;
    state.counters["longest_busy_ms"] = longestBusy;
    state.counters["keystrokes"] = double(times.size());
    BenchRows::milliseconds("History search keystroke -> next frame (median)", times[times.size() / 2], "<= 16 ms");
    BenchRows::milliseconds("History search keystroke -> next frame (slowest)", times.back(), "<= 16 ms");
    state.counters["most_cards"] = double(shown);
}

}

BENCHMARK(historyOpened)->Name("history space opened, 100 journals x 1,000 steps")->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(searchKeystroke)->Name("history search, one keystroke to the next frame")->Iterations(3)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    const ScreenBenchHome home;
    QGuiApplication app(argc, argv);
    Symbols::registerFonts();
    DesktopSettings::instance()->setReduceMotion(true);
    AppModels models(nullptr);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
