#include "Platform/ThreadPriority.h"

#include <QCoreApplication>
#include <QFile>
#include <QList>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <cerrno>

#include <sys/resource.h>
#include <unistd.h>

namespace ThreadPriority {

namespace {
// Enough for the window's thread to win a core at once; not so much that
// the work stalls while other programs are busy.
constexpr int backgroundNice = 10;

// Below the task's own value: a program started lowered never gets raised.
void lower(id_t task)
{
    errno = 0;
    const int current = getpriority(PRIO_PROCESS, task);
    if (errno == 0)
        setpriority(PRIO_PROCESS, task, std::min(current + backgroundNice, 19));
}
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
    // On Linux the nice value belongs to the thread, not the process.
    lower(static_cast<id_t>(gettid()));
}

void yieldToWindow(pid_t child)
{
    if (child <= 0)
        return;
    // Started by a thread that already gave way, the child has that
    // thread's value: it goes no lower than a background thread would.
    errno = 0;
    const int ours = getpriority(PRIO_PROCESS, static_cast<id_t>(getpid()));
    const int theirs = getpriority(PRIO_PROCESS, static_cast<id_t>(child));
    if (errno == 0 && theirs < std::min(ours + backgroundNice, 19))
        setpriority(PRIO_PROCESS, static_cast<id_t>(child), std::min(ours + backgroundNice, 19));
}

QThreadPool &workPool()
{
    static QThreadPool *const pool = new QThreadPool;
    return *pool;
}

int idleCores(QByteArrayView loadavg, int cores)
{
    cores = std::max(1, cores);
    const QList<QByteArray> fields = loadavg.toByteArray().simplified().split(' ');
    if (fields.size() < 4)
        return cores;
    const QList<QByteArray> tasks = fields.at(3).split('/');
    bool ok = false;
    const int running = tasks.size() == 2 ? tasks.at(0).toInt(&ok) : 0;
    if (!ok || running < 0)
        return cores;
    return std::clamp(cores - running, 1, cores);
}

int idleCores()
{
    QFile loadavg(QStringLiteral("/proc/loadavg"));
    const int cores = QThread::idealThreadCount();
    if (!loadavg.open(QIODevice::ReadOnly))
        return cores;
    return idleCores(loadavg.read(128), cores);
}

}
