#pragma once

#include "Models/CleanupDefaults.h"

#include <QString>

// Keeps cleanup-defaults.json, written as given. Saving never reports a
// failure; a failed write leaves the previous file as it was.
struct CleanupDefaultsStore
{
    // The file is a few hundred bytes; a bigger one than this is not ours
    // and counts as broken, unread.
    static constexpr qint64 maxFileBytes = 1 << 20;

    QString fileURL = defaultFileURL();

    static QString defaultFileURL();

    void save(const CleanupDefaults &defaults) const;

    // The stored defaults, or the fallback when the file is missing or
    // unreadable. Reading never writes, so a broken file stays for the user.
    CleanupDefaults load() const;
};
