/*
 * Formats times and dates by editing the locale's own format patterns before use, so the order and
 * separators stay those of the locale.
 */
#include "Platform/LocaleText.h"

#include <QRegularExpression>

namespace LocaleText {

QString shortTime(const QLocale &locale, QTime time)
{
    static const QRegularExpression seconds(QStringLiteral("[:.]s{1,2}"));
    QString format = locale.timeFormat(QLocale::ShortFormat);
    // For example, HH:mm:ss becomes HH:mm.
    format.remove(seconds);
    return locale.toString(time, format);
}

QString dateAndTime(const QDateTime &moment, const QTimeZone &zone, Month month, const QLocale &locale)
{
    static const QRegularExpression weekday(QStringLiteral("d{4}[,.]?\\s*"));
    const QDateTime local = moment.toTimeZone(zone);
    QString format = locale.dateFormat(QLocale::LongFormat);
    format.remove(weekday);
    if (month == Month::abbreviated)
        format.replace(QStringLiteral("MMMM"), QStringLiteral("MMM"));
    // Both parts come from `local`, so a moment past midnight in `zone` also gets that zone's
    // date. Trimming removes the space a trailing weekday leaves.
    return locale.toString(local.date(), format.trimmed()) + QStringLiteral(", ") + shortTime(locale, local.time());
}

}
