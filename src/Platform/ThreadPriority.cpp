#include "Platform/ThreadPriority.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>
#include <cerrno>

#include <sys/resource.h>
#include <unistd.h>

namespace ThreadPriority {

namespace {
// Enough for the window's thread to win a core at once; not so much that
// the work stalls while other programs are busy.
constexpr int backgroundNice = 10;
}

void yieldToWindow()
{
    thread_local bool lowered = false;
    if (lowered)
        return;
    const QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread())
        return;
    lowered = true;
    // On Linux the nice value belongs to the thread, not the process. Below
    // the thread's own value: a program started lowered never gets raised.
    const auto self = static_cast<id_t>(gettid());
    errno = 0;
    const int current = getpriority(PRIO_PROCESS, self);
    if (errno == 0)
        setpriority(PRIO_PROCESS, self, std::min(current + backgroundNice, 19));
}

}
