#include "App/Common/FrameIncubator.h"

#include <QQmlEngine>
#include <QQuickWindow>

namespace {
// Short enough that a slice and a frame fit in a frame's time together.
constexpr int sliceMs = 4;
// Without a frame for this long the next slice runs anyway.
constexpr int idleFrameMs = 16;
}

FrameIncubator::FrameIncubator(QQuickWindow *window)
    : QObject(window)
{
    m_next.setSingleShot(true);
    connect(&m_next, &QTimer::timeout, this, &FrameIncubator::runSlice);
    // Queued: the slice runs once the frame is handed over, not inside it.
    connect(window, &QQuickWindow::frameSwapped, this, [this] {
        if (m_waitingForFrame && incubatingObjectCount() > 0)
            schedule(0);
    }, Qt::QueuedConnection);
}

void FrameIncubator::install(QQmlEngine *engine, QQuickWindow *window)
{
    auto *controller = new FrameIncubator(window);
    engine->setIncubationController(controller);
    // What the window's own controller had begun goes on here.
    if (controller->incubatingObjectCount() > 0)
        controller->schedule(0);
}

void FrameIncubator::incubatingObjectCountChanged(int count)
{
    // What asked for the objects usually changed the screen too: that frame
    // goes first.
    if (count > 0 && !m_next.isActive())
        schedule(idleFrameMs);
}

void FrameIncubator::schedule(int delayMs)
{
    m_waitingForFrame = delayMs > 0;
    m_next.start(delayMs);
}

void FrameIncubator::runSlice()
{
    incubateFor(sliceMs);
    if (incubatingObjectCount() > 0)
        schedule(idleFrameMs);
    else
        m_waitingForFrame = false;
}
