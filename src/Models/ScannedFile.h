#pragma once

#include "Models/FileKind.h"

#include <QDateTime>
#include <QString>

#include <optional>

// One file found by a scan. Its identity is its path.
struct ScannedFile {
    QString url;  // absolute path, below the scanned folder's path
    QString name; // last path component, extension included
    FileKind kind = FileKind::other;
    qint64 depth = 1; // 1 = directly in the scanned folder
    std::optional<QDateTime> created;
    std::optional<QDateTime> modified;
    qint64 size = 0;
    bool hasDefaultName = false;
    bool hasMessyName = false;
    // False when some byte of the path on disk was not valid UTF-8: `url`
    // then holds a lossy rendering that names no file, so nothing may ever
    // rename or move it.
    bool exactPath = true;

    bool operator==(const ScannedFile &) const = default;
};
