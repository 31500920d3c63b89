/*
 * Runs at most one write loop on a single pool thread; save() replaces the waiting structure and
 * starts the loop only if none runs. If B and C arrive while A is being written, C follows A and B
 * is dropped.
 */
#include "State/StructureSaver.h"

StructureSaver::StructureSaver(CustomStructureStore store)
    : m_store(std::move(store))
{
    m_thread.setMaxThreadCount(1);
}

StructureSaver::~StructureSaver()
{
    flush();
    m_thread.waitForDone();
}

void StructureSaver::save(const CustomStructure &structure)
{
    std::lock_guard lock(m_mutex);
    m_waiting = structure;
    if (m_writing)
        return; // the running writer picks it up when its write ends
    m_writing = true;
    m_thread.start([this] { writeWaiting(); });
}

void StructureSaver::writeWaiting()
{
    for (;;) {
        std::optional<CustomStructure> next;
        {
            std::lock_guard lock(m_mutex);
            if (!m_waiting) {
                // Cleared under the same lock that found nothing waiting. Otherwise a save() in
                // between would count on this writer and its structure would stay unwritten.
                m_writing = false;
                m_idle.notify_all();
                return;
            }
            next = std::move(m_waiting);
            m_waiting.reset();
        }
        // Outside the lock, so save() doesn't wait for the disk.
        m_store.save(*next);
    }
}

void StructureSaver::flush()
{
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return !m_writing; });
}
