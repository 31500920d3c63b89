#pragma once

#include "Models/CustomStructure.h"

#include <QString>

#include <optional>

// Keeps custom-structure.json. Saving cleans the structure first and never
// reports a failure; a failed write leaves the previous file as it was.
struct CustomStructureStore
{
    // The file is a few hundred bytes; a bigger one than this is not ours
    // and counts as broken, unread.
    static constexpr qint64 maxFileBytes = 1 << 20;

    QString fileURL = defaultFileURL();

    static QString defaultFileURL();

    void save(const CustomStructure &structure) const;

    // The stored structure, cleaned; nothing when the file is missing or
    // unreadable. Reading never writes, so a broken file stays for the user.
    std::optional<CustomStructure> load() const;
};
