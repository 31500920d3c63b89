#pragma once

#include "State/Executor.h"

#include <QPointer>
#include <QList>
#include <QString>

#include <deque>

// Runs nothing by itself: a test decides which submitted job finishes when.
// Finishing a job runs its work and then its continuation, both on the
// calling thread, so races become a fixed, repeatable order. Plan jobs are
// the exception: they are worked out when submitted and land with the next
// event, as the screens' own work would.
class SessionManualExecutor final : public Executor
{
public:
    void submit(Lane lane, QObject *context, Job job) override;
    void submitPlan(QObject *context, Job job) override;
    int documentReaders() const override { return readers; }

    // Document reads the session starts side by side (one: the serial order).
    int readers = 1;

    int pending() const { return int(m_jobs.size()); }
    Lane laneAt(int index) const { return m_jobs.at(std::size_t(index)).lane; }

    // Finishes the job at `index` in submission order (0 = oldest pending).
    void finish(int index);
    void finishOldest() { finish(0); }
    void finishNewest() { finish(pending() - 1); }
    // Finishes jobs oldest first, including those they submit, until none is
    // left or `limit` jobs ran. Returns how many ran.
    int drain(int limit = 10000);

    // Every job gets an id when submitted, counting from 1.
    int lastId() const { return m_nextId - 1; }
    bool isPending(int id) const;
    void finishId(int id);
    // Like drain(), but leaves the jobs with an id in `held` pending.
    int drainExcept(const QList<int> &held);

private:
    struct Pending
    {
        int id;
        Lane lane;
        QPointer<QObject> context;
        Job job;
    };
    std::deque<Pending> m_jobs;
    int m_nextId = 1;
};
