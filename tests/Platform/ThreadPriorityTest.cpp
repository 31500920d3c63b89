#include "Platform/ThreadPriority.h"

#include <QThread>

#include <algorithm>
#include <cerrno>
#include <memory>

#include <csignal>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

int niceOf(pid_t task)
{
    errno = 0;
    return getpriority(PRIO_PROCESS, static_cast<id_t>(task));
}

int niceOfThisThread()
{
    return niceOf(gettid());
}

// A child that sleeps until killed, started by the calling thread.
pid_t startSleeper()
{
    char program[] = "/bin/sleep";
    char seconds[] = "60";
    char *argv[] = {program, seconds, nullptr};
    pid_t pid = 0;
    return posix_spawn(&pid, program, nullptr, nullptr, argv, environ) == 0 ? pid : 0;
}

void stop(pid_t pid)
{
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// A worker gives way to the window once and stays there; the GUI thread,
// which draws the window, is never lowered even if it runs such work itself.
TEST(ThreadPriority, LowersWorkersButNeverTheGuiThread)
{
    const int guiBefore = niceOfThisThread();
    ThreadPriority::yieldToWindow();
    EXPECT_EQ(niceOfThisThread(), guiBefore);

    int first = 0;
    int second = 0;
    std::unique_ptr<QThread> worker(QThread::create([&] {
        ThreadPriority::yieldToWindow();
        first = niceOfThisThread();
        ThreadPriority::yieldToWindow();
        second = niceOfThisThread();
    }));
    worker->start();
    ASSERT_TRUE(worker->wait(10000));
    EXPECT_EQ(first, std::min(guiBefore + 10, 19));
    EXPECT_EQ(second, first);
    // Other threads of the process keep their own priority.
    EXPECT_EQ(niceOfThisThread(), guiBefore);
}


// A helper process goes as low as a background thread, whichever thread
// started it, and never lower.
TEST(ThreadPriority, LowersHelperProcessesOnce)
{
    const int background = std::min(niceOfThisThread() + 10, 19);
    const pid_t fromGui = startSleeper();
    ASSERT_GT(fromGui, 0);
    ThreadPriority::yieldToWindow(fromGui);
    EXPECT_EQ(niceOf(fromGui), background);
    ThreadPriority::yieldToWindow(fromGui);
    EXPECT_EQ(niceOf(fromGui), background);
    stop(fromGui);

    int fromWorker = -100;
    std::unique_ptr<QThread> worker(QThread::create([&] {
        ThreadPriority::yieldToWindow();
        const pid_t child = startSleeper();
        if (child <= 0)
            return;
        ThreadPriority::yieldToWindow(child);
        fromWorker = niceOf(child);
        stop(child);
    }));
    worker->start();
    ASSERT_TRUE(worker->wait(10000));
    EXPECT_EQ(fromWorker, background);
}

// Threads to ask for: the cores less the tasks running now (the caller one
// of them), at least one; the cores themselves when the text can't be read.
TEST(ThreadPriority, IdleCoresFromTheLoad)
{
    struct Case
    {
        const char *loadavg;
        int cores;
        int idle;
    };
    const Case cases[] = {
        {"0.08 0.12 0.10 1/812 40211\n", 8, 7},  // only the caller runs
        {"4.31 3.90 2.75 5/1024 4242\n", 8, 3},  // four busy beside it
        {"13.02 11.5 9.9 14/1300 777\n", 8, 1},  // more running than cores
        {"0.00 0.00 0.00 1/90 12", 1, 1},
        {"0.00 0.00 0.00 2/90 12", 0, 1},        // no cores known
        {"", 8, 8},
        {"0.08 0.12 0.10", 6, 6},
        {"0.08 0.12 0.10 x/812 40211", 6, 6},
        {"0.08 0.12 0.10 812 40211", 6, 6},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.loadavg);
        EXPECT_EQ(ThreadPriority::idleCores(c.loadavg, c.cores), c.idle);
    }
    const int now = ThreadPriority::idleCores();
    EXPECT_GE(now, 1);
    EXPECT_LE(now, QThread::idealThreadCount());
}

}
