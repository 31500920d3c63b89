#pragma once

#include "Models/ScannedFile.h"
#include "NamingPrint.h"
#include "Platform/Clock.h"

#include <QDateTime>
#include <QTimeZone>

#include <optional>

// Scanned-file records for the naming tests, built without a scan.
struct NamingFile
{
    QString path;
    FileKind kind = FileKind::document;
    std::optional<QDateTime> created;
    std::optional<QDateTime> modified;
    bool hasDefaultName = false;
    bool hasMessyName = false;

    operator ScannedFile() const
    {
        ScannedFile f;
        f.url = path;
        f.name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
        f.kind = kind;
        f.depth = 1;
        f.created = created;
        f.modified = modified;
        f.hasDefaultName = hasDefaultName;
        f.hasMessyName = hasMessyName;
        return f;
    }
};

// A clock pinned to a zone far from UTC, so a day written in the wrong zone shows.
inline FixedClock namingClock()
{
    return FixedClock(QDateTime(QDate(2026, 12, 1), QTime(9, 0), QTimeZone::utc()), QTimeZone("Pacific/Auckland"));
}
