/*
 * Checks how jobs run on the thread pool and how their results get back to the GUI thread, with a
 * few calls to the manual executor that other tests use in its place. A job's work runs on a pool
 * thread, and its continuation is delivered through the event loop, so a test sees a result only
 * while it pumps. For the same reason the continuations can write plain variables, while anything
 * shared between jobs is atomic or locked. The later tests read thread priorities and thread
 * counts from Linux itself.
 */
#include "State/Executor.h"
#include "SessionManualExecutor.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <latch>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

namespace {

// Spins the event loop until `done` or a generous safety limit; the limit only
// keeps a broken build from hanging, it measures nothing.
template <typename Pred>
bool pumpUntil(Pred done)
{
    // The condition is asked once more after the loop, so one that became true during the last
    // pass still counts as met.
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 30000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::yieldCurrentThread();
    }
    return done();
}

} // namespace

TEST(SessionExecutor, resultComesBackOnTheGuiThread)
{
    ThreadPoolExecutor executor;
    QObject context;
    QThread *workThread = nullptr;
    QThread *doneThread = nullptr;
    int result = 0;
    // Zero stands for "not delivered yet", so the work has to return something else.
    executor.run(
        Executor::Lane::background, &context,
        [&workThread] {
            workThread = QThread::currentThread();
            return 42;
        },
        [&](int value) {
            doneThread = QThread::currentThread();
            result = value;
        });
    ASSERT_TRUE(pumpUntil([&] { return result != 0; }));
    EXPECT_EQ(result, 42);
    EXPECT_NE(workThread, QCoreApplication::instance()->thread());
    EXPECT_EQ(doneThread, QCoreApplication::instance()->thread());
}

TEST(SessionExecutor, continuationIsDroppedWhenTheContextIsGone)
{
    ThreadPoolExecutor executor;
    auto context = std::make_unique<QObject>();
    std::atomic<bool> worked = false;
    bool delivered = false;
    executor.run(
        Executor::Lane::background, context.get(), [&] { worked = true; }, [&] { delivered = true; });
    // Waiting here doesn't process events, so the work is finished but its continuation is still
    // undelivered when the context goes. The processEvents call after that is the moment at which
    // it would have run.
    executor.waitForDone(Executor::Lane::background);
    context.reset();
    QCoreApplication::processEvents();
    EXPECT_TRUE(worked);
    EXPECT_FALSE(delivered);
}

TEST(SessionExecutor, fileMovesRunOneAtATimeInOrder)
{
    ThreadPoolExecutor executor;
    QObject context;
    std::atomic<int> running = 0;
    std::atomic<int> mostAtOnce = 0;
    std::mutex orderLock;
    std::vector<int> order;
    int delivered = 0;
    for (int i = 0; i < 8; ++i) {
        executor.run(
            Executor::Lane::fileMoves, &context,
            [&, i] {
                const int now = ++running;
                int seen = mostAtOnce.load();
                // Keeps the highest count seen. When the exchange fails, `seen` is refreshed with
                // the stored value, so the loop ends as soon as another job has recorded an equal
                // or higher one.
                while (now > seen && !mostAtOnce.compare_exchange_weak(seen, now)) {
                }
                // Gives another job a chance to overlap with this one if the lane ever let two run
                // together.
                QThread::yieldCurrentThread();
                {
                    // The lock keeps the vector intact even if jobs did overlap, so the test would
                    // then fail on its checks and not on a data race.
                    std::lock_guard lock(orderLock);
                    order.push_back(i);
                }
                --running;
            },
            [&] { ++delivered; });
    }
    ASSERT_TRUE(pumpUntil([&] { return delivered == 8; }));
    EXPECT_EQ(mostAtOnce.load(), 1);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST(SessionExecutor, manualExecutorFinishesInTheOrderTheTestChooses)
{
    SessionManualExecutor executor;
    QObject context;
    std::vector<int> order;
    for (int i = 0; i < 3; ++i)
        executor.run(Executor::Lane::background, &context, [i] { return i; }, [&](int v) { order.push_back(v); });
    executor.run(Executor::Lane::fileMoves, &context, [] {}, [&] { order.push_back(9); });
    EXPECT_EQ(executor.pending(), 4);
    EXPECT_EQ(executor.laneAt(3), Executor::Lane::fileMoves);
    // Four jobs wait: 0, 1, 2 and the file move that records 9. Finishing index 2 records 2, the
    // newest left is then the file move, the oldest is 0, and draining runs the one remaining, 1.
    executor.finish(2);
    executor.finishNewest();
    executor.finishOldest();
    EXPECT_EQ(executor.drain(), 1);
    EXPECT_EQ(order, (std::vector<int>{2, 9, 0, 1}));
}

namespace {

int niceOfThisThread()
{
    errno = 0;
    // Linux keeps a nice value for each thread, so passing the thread's id reads the calling
    // thread's value and not the whole process's.
    return getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
}

} // namespace

// Every job runs below the window's thread, in both lanes, and so does a
// thread a job starts (the scanner's and the duplicate search's helpers).
TEST(SessionExecutor, jobsAndTheThreadsTheyStartGiveWayToTheWindow)
{
    const int gui = niceOfThisThread();
    // Nice values end at 19. A window at 0 gives 10 for the jobs, and one at 12 gives 19, not 22.
    const int background = std::min(gui + 10, 19);
    ThreadPoolExecutor executor;
    QObject context;
    for (const Executor::Lane lane : {Executor::Lane::background, Executor::Lane::fileMoves}) {
        SCOPED_TRACE(int(lane));
        std::optional<std::pair<int, int>> seen;
        executor.run(
            lane, &context,
            [] {
                const int job = niceOfThisThread();
                int helper = 0;
                // A new thread inherits the nice value of the thread that starts it. The join
                // makes `helper` ready to read.
                std::thread([&helper] { helper = niceOfThisThread(); }).join();
                return std::pair(job, helper);
            },
            [&](std::pair<int, int> nices) { seen = nices; });
        ASSERT_TRUE(pumpUntil([&] { return seen.has_value(); }));
        EXPECT_EQ(seen->first, background);
        EXPECT_EQ(seen->second, background);
    }
    // Lowering the jobs must leave the calling thread's own priority alone.
    EXPECT_EQ(niceOfThisThread(), gui);
}

// A preview starts all its reads at once from the GUI thread: the threads they
// run on are already there, so that thread never waits to start one.
TEST(SessionExecutor, aBurstOfBackgroundJobsFindsItsThreadsStarted)
{
    // Linux shows one directory here for each thread of the process.
    const auto threads = [] {
        return QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
    };
    ThreadPoolExecutor executor;
    const int burst = QThread::idealThreadCount() + executor.documentReaders();
    // Counted after the executor is built, so the threads it started in advance are included.
    const qsizetype before = threads();
    // No job gets past the latch until all have arrived, which needs as many threads as jobs. With
    // fewer threads none would finish and the wait below would run into its limit.
    std::latch together(burst);
    std::atomic<qsizetype> most = 0;
    int done = 0;
    QObject context;
    for (int i = 0; i < burst; ++i) {
        executor.run(
            Executor::Lane::background, &context,
            [&] {
                together.arrive_and_wait(); // every job at once, each on a thread of its own
                qsizetype seen = threads();
                qsizetype known = most;
                while (seen > known && !most.compare_exchange_weak(known, seen)) {
                }
            },
            [&] { ++done; });
    }
    ASSERT_TRUE(pumpUntil([&] { return done == burst; }));
    // Equal to the count before the burst: with all the jobs running at once, not one thread was
    // added.
    EXPECT_EQ(most.load(), before);
}
