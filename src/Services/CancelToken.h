#pragma once

#include <QtGlobal>

#include <atomic>
#include <memory>

// Cancellation shared between the one who starts a run and the run itself.
// Copies share the flag; the generation tells a newer run from an older one.
class CancelToken
{
public:
    CancelToken() : m_flag(std::make_shared<std::atomic<bool>>(false)) {}
    explicit CancelToken(quint64 generation)
        : m_flag(std::make_shared<std::atomic<bool>>(false)), m_generation(generation) {}

    void cancel() const { m_flag->store(true, std::memory_order_relaxed); }
    bool isCancelled() const { return m_flag->load(std::memory_order_relaxed); }
    quint64 generation() const { return m_generation; }

private:
    std::shared_ptr<std::atomic<bool>> m_flag;
    quint64 m_generation = 0;
};
