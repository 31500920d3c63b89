#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

class QThreadPool;

// Where the models send work that must not block the GUI thread. A job runs
// somewhere else and hands back a continuation; the continuation always runs
// on the GUI thread, and only while the context object is still alive.
class Executor
{
public:
    // `background` jobs may run side by side. `fileMoves` jobs run one at a
    // time, in the order given: two applies or undos never interleave.
    // `plan` jobs work out what the screens show next, one at a time; they
    // keep the window's priority, as the work would have on the GUI thread.
    enum class Lane { background, fileMoves, plan };

    using Continuation = std::function<void()>;
    using Job = std::function<Continuation()>;

    virtual ~Executor() = default;

    // Jobs of the background and file-move lanes.
    virtual void submit(Lane lane, QObject *context, Job job) = 0;
    // Jobs of the plan lane. An executor with no thread for them (one that
    // holds or drops jobs, in tests and tools) works them out at once: the
    // screens would otherwise wait for a plan that never comes.
    virtual void submitPlan(QObject *context, Job job)
    {
        if (Continuation next = job(); next && context)
            next();
    }

    // How many document reads to keep started at once; beyond the readers
    // that can run side by side, the rest wait their turn.
    virtual int documentReaders() const { return 1; }

    // Runs `work()` off the GUI thread, then `done(result)` on it.
    template <typename Work, typename Done>
    void run(Lane lane, QObject *context, Work work, Done done)
    {
        using Result = std::invoke_result_t<Work &>;
        Job job = [work = std::move(work), done = std::move(done)]() mutable -> Continuation {
            if constexpr (std::is_void_v<Result>) {
                work();
                return [done = std::move(done)]() mutable { done(); };
            } else {
                auto result = std::make_shared<Result>(work());
                return [done = std::move(done), result]() mutable { done(std::move(*result)); };
            }
        };
        if (lane == Lane::plan)
            submitPlan(context, std::move(job));
        else
            submit(lane, context, std::move(job));
    }
};

// The real executor: a thread pool for background work, one serial worker for
// everything that moves the user's files and one for the plans.
class ThreadPoolExecutor final : public Executor
{
public:
    // Whether the background lane's threads start with the executor and stay
    // (a session's: a preview starts dozens of reads at once), or start as
    // work comes and idle out (an executor for the odd job).
    enum class Threads { startedAhead, asNeeded };
    explicit ThreadPoolExecutor(Threads threads = Threads::startedAhead);
    // Drops background jobs that have not started, then waits for the rest
    // and for every file move.
    ~ThreadPoolExecutor() override;

    void submit(Lane lane, QObject *context, Job job) override;
    void submitPlan(QObject *context, Job job) override { submit(Lane::plan, context, std::move(job)); }
    // A few per reader helper the machine can run: one being read and the
    // rest waiting for it, so a helper that finishes starts its next document
    // at once. The GUI thread starts each read as the one before lands, late
    // while it draws a frame (up to 16 ms, several reads): with one read per
    // helper, the helpers sat idle a quarter of the time with the window open.
    static constexpr int readsPerHelper = 3;
    int documentReaders() const override;

    // Blocks until every submitted job of the lane has run (not its continuation).
    void waitForDone(Lane lane);

private:
    QThreadPool *poolOf(Lane lane) const;

    std::unique_ptr<QObject> m_home; // lives on the thread that made the executor
    std::unique_ptr<QThreadPool> m_background;
    std::unique_ptr<QThreadPool> m_fileMoves;
    std::unique_ptr<QThreadPool> m_plan;
};
