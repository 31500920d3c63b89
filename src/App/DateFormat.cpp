/*
 * Converts a moment to the given zone, then joins the locale's edited long date to its short time.
 */
#include "App/DateFormat.h"
#include "Platform/LocaleText.h"

#include <QLocale>
#include <QRegularExpression>

namespace {
QString dateFormatWithoutWeekday(const QLocale &locale)
{
    // Turns "dddd, MMMM d, yyyy" into "MMMM d, yyyy"; trimming afterwards clears the space left
    // where the weekday comes last.
    static const QRegularExpression weekday(QStringLiteral("d{4}[,.]?\\s*"));
    QString format = locale.dateFormat(QLocale::LongFormat);
    format.remove(weekday);
    return format.trimmed();
}
}

namespace DateFormat {

QString abbreviated(const QDateTime &moment, const QTimeZone &zone)
{
    const QDateTime local = moment.toTimeZone(zone);
    const QLocale locale;
    QString format = dateFormatWithoutWeekday(locale);
    format.replace(QStringLiteral("MMMM"), QStringLiteral("MMM"));
    return locale.toString(local.date(), format) + QStringLiteral(", ")
        + LocaleText::shortTime(locale, local.time());
}


}
