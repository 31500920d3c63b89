#pragma once

#include <QDateTime>
#include <QString>
#include <QTimeZone>

// How the screens write the date of a past cleanup: in the user's locale,
// with its short time of day. Qt's own short format is numeric and its long
// one names the weekday, so the format is made from the long one.
namespace DateFormat {
// "May 2, 2026, 12:04 PM": the abbreviated month, no weekday.
QString abbreviated(const QDateTime &moment, const QTimeZone &zone = QTimeZone::systemTimeZone());
}
