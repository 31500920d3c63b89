#pragma once

#include "Models/FileKind.h"
#include "Models/FileTip.h"
#include "Models/FolderScan.h"
#include "Models/MessReading.h"

#include <QList>
#include <QString>

#include <map>
#include <vector>

// The result of one scan of all chosen folders, counting each file once.
struct ScanSummary {
    QList<FolderScan> folders;
    std::map<FileKind, qint64> totals; // over the de-duplicated files; never holds a 0
    qint64 totalFiles = 0;
    MessReading overall;
    QString text;
    QList<FileTip> tips;

    ScanSummary() = default;
    explicit ScanSummary(QList<FolderScan> scans);

    // Every file of the folders once (overlapping folders keep the deeper
    // copy), in code-point order of their paths.
    static QList<ScannedFile> uniqueFiles(const QList<FolderScan> &scans);
    // The same files, pointing into `scans`.
    static std::vector<const ScannedFile *> uniqueFileRefs(const QList<FolderScan> &scans);

    bool operator==(const ScanSummary &) const = default;
};
