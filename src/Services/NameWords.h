#pragma once

#include "Platform/Text.h"

#include <QString>
#include <QStringList>

// The words of a proposed name, taken from the old name: copy marks, counters
// and separators go, version tokens (v2, v1.3) are set aside, glued letters
// and digits are cut apart and lower-case words get a capital.
namespace NamingEngine {

// s without the marks copying leaves ("Report (2)", "Copy of Report",
// "Report - Kopie", "offer_final", "Report (another copy)"); s itself when
// nothing would be left.
QString withoutCopyJunk(const QString &s);

struct CleanWords
{
    QStringList words;    // capitalised, letters and numbers only
    QStringList versions; // "v2", "v1.3", lower case
};
// A leading "Copy of " or "Kopie von " gives no words either.
CleanWords cleanWords(const QString &s);

// "invoice2024" -> invoice, 2024; tokens with a letter run shorter than three
// (v2, mp3, x64) or without letters stay whole.
QStringList splitLettersAndDigits(const QString &token);

using Text::lowered;

// Whether the lower-case form of s is `lower` (which is ASCII lower case).
bool isLowerCaseOf(QStringView s, QLatin1StringView lower);

// "invoice" -> "Invoice"; words with any capital (ACME, myData) stay as they are.
QString capitalised(const QString &word);

} // namespace NamingEngine
