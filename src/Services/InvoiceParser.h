#pragma once

#include "Models/DocumentRead.h"
#include "Platform/Clock.h"

#include <QDateTime>
#include <QString>

#include <optional>

// Finds type, date and sender in the text of a German or English business
// document and grades how far they can be trusted.
namespace InvoiceParser {

// Only this many characters (grapheme clusters) of a document are looked at.
constexpr int headLength = 4000;

struct FoundDate {
    QDateTime date; // 12:00 local time of the found day
    bool isLabelled = false;
    bool isAmbiguous = false;
};

// Dates up to the end of the year after the clock's current one are taken;
// found days are kept at 12:00 in the clock's zone.
DocumentRead parse(const QString &text, TextSource source, std::optional<double> ocrConfidence,
                   const Clock &clock = Clock::system());

std::optional<FoundDate> findDate(const QString &text, const Clock &clock = Clock::system());

// The first `headLength` characters, canonically composed so that decomposed
// umlauts from a PDF match the word lists.
QString head(const QString &text);

}
