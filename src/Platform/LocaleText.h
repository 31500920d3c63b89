#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QTime>
#include <QTimeZone>

namespace LocaleText {

// The locale's short time of day without seconds. Most locales' short form
// has none, but the C locale's (a plain LANG=C desktop) reads "16:00:00".
QString shortTime(const QLocale &locale, QTime time);

// How a past moment is written in a sentence or on a card: the locale's long
// date without its weekday (Qt's short date is numeric), then its short time,
// in `zone`: "March 5, 2024, 4:00 PM", or "Mar 5, 2024, 4:00 PM" abbreviated.
enum class Month { full, abbreviated };
QString dateAndTime(const QDateTime &moment, const QTimeZone &zone, Month month, const QLocale &locale = QLocale());

}
