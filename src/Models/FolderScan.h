#pragma once

#include "Models/FileKind.h"
#include "Models/MessReading.h"
#include "Models/ScannedFile.h"

#include <QList>
#include <QString>

#include <map>

// The scan of one chosen folder. Its identity is its path.
struct FolderScan {
    QString url; // the folder exactly as passed to the scanner
    QList<ScannedFile> files; // at most 20,000, in the file manager's order of their paths
    qint64 subfolderCount = 0;
    bool truncated = false;  // stopped at the file limit
    bool unreadable = false; // the folder or at least one item in it could not be read
    std::map<FileKind, qint64> counts; // never holds a 0
    MessReading reading;

    bool operator==(const FolderScan &) const = default;
};
