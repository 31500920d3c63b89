#pragma once

#include "Models/CustomStructure.h"

#include <QString>

#include <optional>

// Keeps custom-structure.json. Saving cleans the structure first and never
// reports a failure; a failed write leaves the previous file as it was.
struct CustomStructureStore
{
    QString fileURL = defaultFileURL();

    static QString defaultFileURL();

    void save(const CustomStructure &structure) const;

    // The stored structure, cleaned; nothing when the file is missing or
    // unreadable. Reading never writes, so a broken file stays for the user.
    std::optional<CustomStructure> load() const;
};
