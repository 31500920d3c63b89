#pragma once

#include <QObject>
#include <QQmlIncubationController>
#include <QTimer>

class QQmlEngine;
class QQuickWindow;

// Makes the screens' background parts (asynchronous loaders, list cards) in
// one short slice per frame. The window's own controller works for a third
// of two frames at a time and may run twice before a frame is drawn, so a
// card list coming in could hold the window past a frame; here a frame
// waits for at most one slice.
class FrameIncubator : public QObject, public QQmlIncubationController
{
public:
    // Puts a controller of this kind in charge of the engine that makes the
    // window's screens; it goes with the window.
    static void install(QQmlEngine *engine, QQuickWindow *window);

protected:
    void incubatingObjectCountChanged(int count) override;

private:
    explicit FrameIncubator(QQuickWindow *window);
    void schedule(int delayMs);
    void runSlice();

    // The next slice: right after a frame, or after a frame's time when the
    // window draws nothing (hidden, or nothing on screen changed).
    QTimer m_next;
    bool m_waitingForFrame = false;
};
