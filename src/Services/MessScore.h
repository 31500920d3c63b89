#pragma once

#include "Models/FileTip.h"
#include "Models/FolderScan.h"
#include "Models/MessReading.h"
#include "Models/ScanSummary.h"
#include "Models/ScannedFile.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

// The tidy score, its four cost factors, the summary text and the tips.
// Pure functions: no file access, no clock, no locale.
namespace MessScore {

// The summary of one scan of all chosen folders, counting each file once.
ScanSummary summary(QList<FolderScan> scans);

// Every file of the folders once (overlapping folders keep the deeper
// copy), in code-point order of their paths.
QList<ScannedFile> uniqueFiles(const QList<FolderScan> &scans);
// The same files, pointing into `scans`.
std::vector<const ScannedFile *> uniqueFileRefs(const QList<FolderScan> &scans);

MessReading reading(const QList<ScannedFile> &files);
// The same, over references to the records (a summary's unique files).
MessReading readingOf(const std::vector<const ScannedFile *> &files);
QString label(int tidyScore);

QString closing(int tidyScore);
QString summaryText(const QList<FolderScan> &folders, const MessReading &overall);
QString summaryTextOf(const QList<FolderScan> &folders, const std::vector<const ScannedFile *> &uniqueFiles,
                      const MessReading &overall);
QList<FileTip> tips(const QList<ScannedFile> &files);
QList<FileTip> tipsOf(const std::vector<const ScannedFile *> &files);

// "a", "a and b", "a, b, and c".
QString list(const QStringList &items);

} // namespace MessScore
