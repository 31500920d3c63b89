#pragma once

#include "Models/CustomStructure.h"
#include "Services/CustomStructureStore.h"

#include <QThreadPool>

#include <condition_variable>
#include <mutex>
#include <optional>

// Writes the own structure off the GUI thread. Edits come in bursts (a
// name part toggled, a folder typed), so only the newest waiting structure
// is written, one write at a time, each atomic and durable as the store
// makes it. flush() and the destructor wait until the newest one is on
// disk, so nothing is lost when the app quits.
class StructureSaver
{
public:
    explicit StructureSaver(CustomStructureStore store);
    ~StructureSaver();

    StructureSaver(const StructureSaver &) = delete;
    StructureSaver &operator=(const StructureSaver &) = delete;

    // Returns at once; the structure is written soon after.
    void save(const CustomStructure &structure);
    // Blocks until every structure handed to save() is written.
    void flush();

private:
    void writeWaiting();

    CustomStructureStore m_store;
    std::mutex m_mutex;
    std::condition_variable m_idle;
    std::optional<CustomStructure> m_waiting;
    bool m_writing = false;
    QThreadPool m_thread;
};
