#pragma once

#include "Models/FileKind.h"
#include "Models/FileTip.h"
#include "Models/FolderScan.h"
#include "Models/MessReading.h"

#include <QList>
#include <QString>

#include <map>

// The result of one scan of all chosen folders, counting each file once
// (MessScore::summary makes one).
struct ScanSummary {
    QList<FolderScan> folders;
    std::map<FileKind, qint64> totals; // over the de-duplicated files; never holds a 0
    qint64 totalFiles = 0;
    MessReading overall;
    QString text;
    QList<FileTip> tips;

    bool operator==(const ScanSummary &) const = default;
};
