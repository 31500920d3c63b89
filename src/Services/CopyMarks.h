#pragma once

#include <QString>

// The marks Linux programs leave on the name of a copy, said for Linux in one
// place, as " copy" and "Copy of" are for the name rules (the adapted words
// shown to the user are in Platform/DesktopWords.h):
// the file manager's "notes (copy).txt", "notes (another copy).txt" and
// "notes (3rd copy).txt", and wget's numbered "report.pdf.1".
namespace CopyMarks {

// The stem without a file manager's copy mark at its end ("notes (another
// copy)" gives "notes"); the stem itself when it has none or nothing would be left.
QString withoutFileManagerMark(const QString &stem);

// The name without a downloader's copy number, when what is left ends in a
// file type's extension ("report.pdf.1" gives "report.pdf", "ls.1" stays).
QString withoutDownloadNumber(const QString &name);

// The name of the file this one is a copy of, by either mark; the name
// itself when it has no mark.
QString original(const QString &name);

}
