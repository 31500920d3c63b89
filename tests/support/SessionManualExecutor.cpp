#include "SessionManualExecutor.h"

#include <stdexcept>

void SessionManualExecutor::submit(Lane lane, QObject *context, Job job)
{
    m_jobs.push_back({lane, context, std::move(job)});
}

void SessionManualExecutor::finish(int index)
{
    if (index < 0 || index >= pending())
        throw std::out_of_range("no such pending job");
    Pending entry = std::move(m_jobs[std::size_t(index)]);
    m_jobs.erase(m_jobs.begin() + index);
    Continuation continuation = entry.job();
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
