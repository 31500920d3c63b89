#include "State/Executor.h"

#include "Platform/HeapRelease.h"
#include "Platform/ReaderProcess.h"
#include "Platform/ThreadPriority.h"

#include <QMetaObject>
#include <QThread>
#include <QThreadPool>

#include <latch>
#include <memory>

ThreadPoolExecutor::ThreadPoolExecutor(Threads threads)
    : m_home(std::make_unique<QObject>()),
      m_background(std::make_unique<QThreadPool>()),
      m_fileMoves(std::make_unique<QThreadPool>()),
      m_plan(std::make_unique<QThreadPool>())
{
    // Document reads mostly wait for their helper process: give them threads
    // of their own beside the ones that compute.
    m_background->setMaxThreadCount(QThread::idealThreadCount() + documentReaders());
    // Started here, with the app: a preview starts all its reads at once, and
    // starting thirty threads then held the GUI thread for tens of
    // milliseconds on a busy machine, each start waiting for the address
    // space lock that the running threads' allocations take.
    if (threads == Threads::startedAhead) {
        m_background->setExpiryTimeout(-1);
        const int count = m_background->maxThreadCount();
        auto started = std::make_shared<std::latch>(count);
        for (int i = 0; i < count; ++i)
            m_background->start([started] { started->arrive_and_wait(); }); // none free to take the next one
    }
    m_fileMoves->setMaxThreadCount(1);
    // A move lane that idles out would only cost a thread start later.
    m_fileMoves->setExpiryTimeout(-1);
    m_plan->setMaxThreadCount(1);
}

ThreadPoolExecutor::~ThreadPoolExecutor()
{
    // Quitting: reading and hashing that has not started is dropped (running
    // jobs notice their cancelled tokens); moves of the user's files always
    // run to their end, so the disk and the journal agree.
    m_background->clear();
    m_plan->clear();
    m_fileMoves->waitForDone();
    m_background->waitForDone();
    m_plan->waitForDone();
}

void ThreadPoolExecutor::submit(Lane lane, QObject *context, Job job)
{
    QThreadPool *pool = poolOf(lane);
    // The hand-over goes through an object of our own that outlives every
    // job; whether the context still lives is asked on the GUI thread only.
    QObject *home = m_home.get();
    const bool movesFiles = lane == Lane::fileMoves;
    const bool yields = lane != Lane::plan;
    pool->start([home, context = QPointer<QObject>(context), job = std::move(job), movesFiles, yields]() mutable {
        // Background work and moves give way to the window, and so do the
        // threads and helper processes their jobs start: a frame never waits
        // behind a scan, a read or a move on a busy machine.
        if (yields)
            ThreadPriority::yieldToWindow();
        Continuation continuation = job();
        job = nullptr;
        if (continuation) {
            QMetaObject::invokeMethod(
                home,
                [context, continuation = std::move(continuation)]() {
                    if (context)
                        continuation();
                },
                Qt::QueuedConnection);
        }
        // An apply, an undo or a history listing frees tens of megabytes
        // when it ends; handed back once the result is on its way.
        if (movesFiles)
            HeapRelease::giveBack();
    });
}

int ThreadPoolExecutor::documentReaders() const
{
    return readsPerHelper * ReaderPool::shared().capacity();
}

void ThreadPoolExecutor::waitForDone(Lane lane)
{
    poolOf(lane)->waitForDone();
}

QThreadPool *ThreadPoolExecutor::poolOf(Lane lane) const
{
    switch (lane) {
    case Lane::fileMoves: return m_fileMoves.get();
    case Lane::plan: return m_plan.get();
    case Lane::background: break;
    }
    return m_background.get();
}
