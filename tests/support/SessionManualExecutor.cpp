/*
 * Holds submitted jobs in a queue until a test picks one by position, by id or by draining. Each
 * of these ways ends in finish(), which runs the job and then its continuation.
 */
#include "SessionManualExecutor.h"

#include <QMetaObject>

#include <algorithm>
#include <stdexcept>

void SessionManualExecutor::submit(Lane lane, QObject *context, Job job)
{
    // Ids stay fixed while positions shift: with 1, 2 and 3 pending, finishing 1 moves job 3 from
    // index 2 to 1.
    m_jobs.push_back({m_nextId++, lane, context, std::move(job)});
}

void SessionManualExecutor::submitPlan(QObject *context, Job job)
{
    // Worked out at once; the result lands with the next event, as from a thread.
    if (Continuation continuation = job(); continuation && context)
        QMetaObject::invokeMethod(context, std::move(continuation), Qt::QueuedConnection);
}

void SessionManualExecutor::finish(int index)
{
    if (index < 0 || index >= pending())
        throw std::out_of_range("no such pending job");
    // Taken out before it runs, because the job or its continuation may submit or finish others
    // and change the queue.
    Pending entry = std::move(m_jobs[std::size_t(index)]);
    m_jobs.erase(m_jobs.begin() + index);
    Continuation continuation = entry.job();
    // The context pointer clears itself when its object dies; the work has still run, but its
    // continuation is dropped.
    if (continuation && entry.context)
        continuation();
}

int SessionManualExecutor::drain(int limit)
{
    int ran = 0;
    while (pending() > 0 && ran < limit) {
        finish(0);
        ++ran;
    }
    return ran;
}

bool SessionManualExecutor::isPending(int id) const
{
    return std::any_of(m_jobs.cbegin(), m_jobs.cend(), [id](const Pending &p) { return p.id == id; });
}

void SessionManualExecutor::finishId(int id)
{
    const auto it = std::find_if(m_jobs.cbegin(), m_jobs.cend(), [id](const Pending &p) { return p.id == id; });
    if (it == m_jobs.cend())
        throw std::out_of_range("no pending job with that id");
    finish(int(it - m_jobs.cbegin()));
}

int SessionManualExecutor::drainExcept(const QList<int> &held)
{
    int ran = 0;
    for (;;) {
        // Searched afresh each round, as finishing a job can add more.
        const auto it = std::find_if(m_jobs.cbegin(), m_jobs.cend(), [&](const Pending &p) { return !held.contains(p.id); });
        if (it == m_jobs.cend())
            return ran;
        finish(int(it - m_jobs.cbegin()));
        ++ran;
    }
}
