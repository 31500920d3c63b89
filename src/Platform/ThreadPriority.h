#pragma once

#include <QByteArrayView>
#include <QThreadPool>

#include <utility>

#include <sys/types.h>

// Background threads give way to the window's. A thread that decodes or
// checks for a screen runs a few steps below normal priority: it still uses
// every idle core, but the window's thread gets a core the moment it has a
// frame to draw. Threads and processes a lowered thread starts are lowered
// too (Linux hands a thread's nice value on).
namespace ThreadPriority {

// Lowers the calling thread once. The GUI thread is never lowered.
void yieldToWindow();

// Lowers a helper process this one started as far as background threads go.
void yieldToWindow(pid_t child);

// Threads of our own for work split side by side, as fast as the caller's
// thread. Never Qt's global pool: Qt's painter splits large fills and text
// over that one and waits for them within a frame, so a frame queued behind
// a plan's names or a place lookup there.
QThreadPool &workPool();

// Lets a thread of the work pool drop `held`. Where it is the last hold on
// thousands of rows, freeing them on the GUI thread would hold up a frame.
template <typename T>
void dropElsewhere(T held)
{
    workPool().start([held = std::move(held)]() mutable { held = T(); });
}

// How many more threads the machine can run right now without taking a core
// from another: the cores this process may use less the tasks running on
// them, the caller included; at least 1.
int idleCores();
// The same from the text of /proc/loadavg ("0.52 0.58 0.59 3/1024 4242",
// the fourth field being running/existing tasks); `cores` when unreadable.
int idleCores(QByteArrayView loadavg, int cores);

}
