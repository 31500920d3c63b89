#pragma once

#include "Models/FileTip.h"
#include "Models/FolderScan.h"
#include "Models/MessReading.h"
#include "Models/ScannedFile.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

// The tidy score, its four cost factors, the summary text and the tips.
// Pure functions: no file access, no clock, no locale.
namespace MessScore {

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
