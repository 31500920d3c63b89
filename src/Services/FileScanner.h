#pragma once

#include "Models/FileKind.h"
#include "Models/FolderScan.h"
#include "Platform/DirectoryWalker.h"
#include "Platform/FileTypes.h"

#include <QLocale>
#include <QString>
#include <QStringList>

#include <optional>

// Walks a chosen folder into file records and decides each file's kind and
// name flags from its name alone; no file is ever opened.
namespace FileScanner {

inline constexpr qsizetype fileLimit = 20000;

const QStringList &installerExtensions();
const QStringList &documentExtensions();
const QStringList &invoiceWords();
const QStringList &screenshotPrefixes();

// Never fails: problems end up in the scan's `unreadable` and `truncated`
// flags. The locale decides the file manager order of the files.
FolderScan scan(const QString &folder, const QLocale &locale = QLocale(),
                DirectoryWalker::FileSystem &fs = DirectoryWalker::realFileSystem());

FileKind kind(const QString &name, const std::optional<FileTypes::ContentType> &contentType);

// The text after the last dot of the name, empty when there is none (a
// leading dot starts no extension).
QString pathExtension(const QString &name);
// The name in NFC without its extension, trimmed of spaces and tabs.
QString nfcStem(const QString &name);
// nfcStem without a trailing "(2)", " copy 2", " Kopie" or Linux copy mark
// ("(another copy)", the ".1" of report.pdf.1).
QString baseStem(const QString &name);
bool hasDefaultName(const QString &name);
// The version-name test: names like "Report final", "Copy of notes", "x (1)",
// "notes (copy).txt", "report.pdf.1".
bool isVersionName(const QString &name);

} // namespace FileScanner
