// The onboarding drawings animating in an offscreen window: each timeline is
// stepped through its whole length, 16 ms a frame, and the slowest frame is
// reported: from the clock step to the frame on screen, and the window's own
// work on it (synchronising the scene to the swap), which leaves out the
// render loop's wait for its next tick. Target: 16 ms.
#include "App/Onboarding/DrawingTimeline.h"
#include "ComponentStage.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QThread>
#include <QTimer>

#include "BenchRows.h"
#include "ScreenBenchHome.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

constexpr int frameMs = 16;

// One drawing at the size its screen gives it; the hero with its names
// behind it, as the hero screen shows them.
void runDrawing(benchmark::State &state, const char *what, const QString &qml, DrawingTimeline::Kind kind)
{
    DrawingClock *clock = DrawingClock::instance();
    clock->setManual(true);
    for (auto _ : state) {
        ComponentStage stage(QSize(1080, 720));
        QString error;
        if (!stage.load(qml, &error)) {
            state.SkipWithError(error.toUtf8().constData());
            return;
        }
        QQuickWindow *window = stage.window();
        double slowest = 0;
        double slowestWork = 0;
        double total = 0;
        QElapsedTimer work;
        double lastWork = 0;
        auto syncing = QObject::connect(window, &QQuickWindow::beforeSynchronizing, window, [&] { work.start(); },
                                        Qt::DirectConnection);
        auto drawn = QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] {
            if (work.isValid())
                lastWork = work.nsecsElapsed() / 1e6;
        }, Qt::DirectConnection);
        int frames = 0;
        const int length = DrawingTimeline::lengthMs(kind);
        QElapsedTimer wall;
        wall.start();
        for (int at = 0; at <= length; at += frameMs) {
            QEventLoop loop;
            auto swapped = QObject::connect(window, &QQuickWindow::frameSwapped, &loop, &QEventLoop::quit);
            QTimer::singleShot(1000, &loop, &QEventLoop::quit);
            QElapsedTimer frame;
            frame.start();
            clock->advance(frameMs);
            window->update();
            loop.exec();
            QObject::disconnect(swapped);
            const double ms = frame.nsecsElapsed() / 1e6;
            slowest = std::max(slowest, ms);
            slowestWork = std::max(slowestWork, lastWork);
            total += ms;
            ++frames;
            // The element animations run on the wall clock: keep to 60 frames a second.
            const qint64 due = qint64(frames) * frameMs;
            if (wall.elapsed() < due)
                QThread::msleep(quint64(due - wall.elapsed()));
        }
        QObject::disconnect(syncing);
        QObject::disconnect(drawn);
        state.counters["slowest_frame_ms"] = slowest;
        state.counters["slowest_work_ms"] = slowestWork;
        state.counters["mean_frame_ms"] = total / std::max(1, frames);
        state.counters["frames"] = frames;
        BenchRows::milliseconds(what, slowest, "<= 16 ms");
    }
    clock->setManual(false);
}

void BM_HeroDrawing(benchmark::State &state)
{
    runDrawing(state, "onboarding hero drawing, slowest frame",
               QStringLiteral("Item { width: 1040; height: 680\n"
                              "  MessyNames { anchors.fill: parent }\n"
                              "  HeroSettleArt { x: 270; y: 40; width: 500 } }"),
               DrawingTimeline::Kind::HeroSettle);
}
BENCHMARK(BM_HeroDrawing)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_MessyNamesSway(benchmark::State &state)
{
    runDrawing(state, "onboarding messy names, slowest frame", QStringLiteral("MessyNames { width: 1040; height: 680 }"), DrawingTimeline::Kind::MessyNames);
}
BENCHMARK(BM_MessyNamesSway)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_WhyStructureDrawing(benchmark::State &state)
{
    runDrawing(state, "onboarding why: structure, slowest frame", QStringLiteral("WhyStructureArt { width: 520 }"), DrawingTimeline::Kind::WhyStructure);
}
BENCHMARK(BM_WhyStructureDrawing)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_WhyKnowHowDrawing(benchmark::State &state)
{
    runDrawing(state, "onboarding why: know-how, slowest frame", QStringLiteral("WhyKnowHowArt { width: 520 }"), DrawingTimeline::Kind::WhyKnowHow);
}
BENCHMARK(BM_WhyKnowHowDrawing)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_WhyFineDrawing(benchmark::State &state)
{
    runDrawing(state, "onboarding why: fine, slowest frame", QStringLiteral("WhyFineArt { width: 520 }"), DrawingTimeline::Kind::WhyFine);
}
BENCHMARK(BM_WhyFineDrawing)->Unit(benchmark::kMillisecond)->Iterations(1);

// The trailer's drawing follows the beat of its screen's timeline.
void BM_TrailerDrawing(benchmark::State &state)
{
    runDrawing(state, "Learn trailer drawing, slowest frame",
               QStringLiteral("Item { width: 560; height: 240\n"
                              "  DrawingTimeline { id: week; kind: DrawingTimeline.Trailer }\n"
                              "  Component.onCompleted: week.start()\n"
                              "  LearnTrailerArt { width: 560; beat: week.step - 1 } }"),
               DrawingTimeline::Kind::Trailer);
}
BENCHMARK(BM_TrailerDrawing)->Unit(benchmark::kMillisecond)->Iterations(1);

}

int main(int argc, char **argv)
{
    const ScreenBenchHome home;
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
