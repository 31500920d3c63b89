#pragma once

#include "Models/ScannedFile.h"
#include "Platform/Clock.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringView>
#include <QTimeZone>

#include <optional>

// Dates in file names: finding one in a name, a file's own date, writing a
// day as "yyyy-MM-dd", and the files whose own dates can't be trusted. Every
// function that turns a day into a moment or back takes the zone of the one
// clock, so a day read from a name is written back as the same day.
namespace NamingEngine {

struct FoundDate
{
    QDateTime date;    // 12:00 on the day in the given zone
    QString remaining; // the name with the date's text replaced by one space
};

// The first valid date written in a name (without its extension). Forms, in
// order of precedence: 2024-03-15, 20240315, 15.03.2024; years 1990 to 2100;
// an impossible day (31.02) is refused, not rolled over.
std::optional<FoundDate> extractDate(const QString &name, const ZoneDays &zone);

// The name begins with a date: four digits, a dash, two digits, then "_",
// "-" or the end (so "2024-03_notes" and "2024-03-15 Offer" count).
bool isAlreadyTidy(QStringView stem);

// The earlier of created and modified.
std::optional<QDateTime> fileDate(const ScannedFile &file);

// The day of a date as "yyyy-MM-dd" in the given zone.
QString format(const QDateTime &date, const ZoneDays &zone);

// Files whose own dates say more about a copy or an unpack than about the
// file: at least 5 of them, and at least a fifth of all files, share one minute.
QSet<QString> untrustedFileDates(const QList<ScannedFile> &files);

} // namespace NamingEngine
