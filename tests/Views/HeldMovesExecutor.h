#pragma once

#include "State/Executor.h"

#include <QObject>
#include <QPointer>

#include <utility>
#include <vector>

// The real thread pool, with the file moves held back while the test says:
// what the screens show while an apply or an undo runs.
class HeldMovesExecutor final : public Executor
{
public:
    void submit(Lane lane, QObject *context, Job job) override
    {
        if (lane == Lane::fileMoves && m_holding)
            m_held.push_back({context, std::move(job)});
        else
            m_pool.submit(lane, context, std::move(job));
    }
    void submitPlan(QObject *context, Job job) override { m_pool.submitPlan(context, std::move(job)); }
    int documentReaders() const override { return m_pool.documentReaders(); }

    void hold() { m_holding = true; }
    int held() const { return int(m_held.size()); }
    void release()
    {
        m_holding = false;
        for (auto &[context, job] : m_held)
            m_pool.submit(Lane::fileMoves, context, std::move(job));
        m_held.clear();
    }

private:
    ThreadPoolExecutor m_pool;
    bool m_holding = false;
    std::vector<std::pair<QPointer<QObject>, Job>> m_held;
};
