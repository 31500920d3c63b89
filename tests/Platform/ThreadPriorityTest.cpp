#include "Platform/ThreadPriority.h"

#include <QThread>

#include <algorithm>
#include <cerrno>
#include <memory>

#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

int niceOfThisThread()
{
    errno = 0;
    return getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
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

}
