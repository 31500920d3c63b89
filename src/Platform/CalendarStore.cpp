/*
 * Turns a reminder event into the text of one iCalendar VEVENT; the enclosing calendar object is
 * left to the caller. toICalendar() builds the property lines from escaped texts, date properties
 * and the recurrence rule, then folds each line and joins them. No state is kept between calls.
 */
#include "Platform/CalendarStore.h"

#include <QStringList>

namespace {
// Indexed by weekday minus one: 1 is Sunday, 7 is Saturday.
const char *const byDay[] = {"SU", "MO", "TU", "WE", "TH", "FR", "SA"};

QString escapeText(QString text)
{
    // Backslashes go first; later they would double the ones the other replacements add. CRLF goes
    // before its single characters, so that one line break gives one escaped break, not two.
    text.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    text.replace(QLatin1Char(';'), QStringLiteral("\\;"));
    text.replace(QLatin1Char(','), QStringLiteral("\\,"));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\\n"));
    text.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    text.replace(QLatin1Char('\r'), QStringLiteral("\\n"));
    return text;
}

// Content lines longer than 75 bytes are folded, never inside a character.
QByteArray folded(const QString &line)
{
    const QByteArray bytes = line.toUtf8();
    QByteArray out;
    int width = 0;
    for (qsizetype i = 0; i < bytes.size();) {
        qsizetype length = 1;
        const auto lead = static_cast<unsigned char>(bytes.at(i));
        if (lead >= 0xF0)
            length = 4;
        else if (lead >= 0xE0)
            length = 3;
        else if (lead >= 0xC0)
            length = 2;
        length = std::min(length, bytes.size() - i);
        // The limit counts bytes without the CRLF. Eighty ASCII letters give a first line of 74,
        // then a space and the remaining 6; width restarts at 1 for that space.
        if (width + length > 74) {
            out += "\r\n ";
            width = 1;
        }
        out += bytes.mid(i, length);
        width += int(length);
        i += length;
    }
    return out + "\r\n";
}

// Ids without a slash, such as UTC, count as nameless and lead to UTC times.
bool hasZoneName(const QTimeZone &zone)
{
    return zone.isValid() && zone.id().contains('/');
}

QString dateTimeProperty(const char *name, const QDateTime &moment, const QTimeZone &zone, const QString &tzid)
{
    if (hasZoneName(zone)) {
        return QStringLiteral("%1;TZID=%2:%3")
            .arg(QLatin1String(name), tzid.isEmpty() ? QString::fromUtf8(zone.id()) : tzid,
                 moment.toTimeZone(zone).toString(QStringLiteral("yyyyMMdd'T'HHmmss")));
    }
    return QStringLiteral("%1:%2").arg(QLatin1String(name),
                                       moment.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")));
}
}

QString CalendarEvent::recurrenceRule() const
{
    // A weekday out of range has no day of its own; such an event falls on Fridays.
    const int weekday = (schedule.weekday >= 1 && schedule.weekday <= 7) ? schedule.weekday : 6;
    const QString day = QString::fromLatin1(byDay[weekday - 1]);
    // The 1 before the day picks the first such weekday of the month: weekday 6 gives 1FR.
    if (schedule.cadence == ReminderSchedule::Cadence::monthly)
        return QStringLiteral("FREQ=MONTHLY;INTERVAL=1;BYDAY=1") + day;
    return QStringLiteral("FREQ=WEEKLY;INTERVAL=1;BYDAY=") + day;
}

QString CalendarEvent::toICalendar(const QString &uid, const QDateTime &stamp, const QString &tzid) const
{
    const QStringList lines = {
        QStringLiteral("BEGIN:VEVENT"),
        QStringLiteral("UID:") + escapeText(uid),
        QStringLiteral("DTSTAMP:") + stamp.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")),
        dateTimeProperty("DTSTART", start, zone, tzid),
        dateTimeProperty("DTEND", start.addSecs(durationSeconds), zone, tzid),
        QStringLiteral("SUMMARY:") + escapeText(title),
        QStringLiteral("DESCRIPTION:") + escapeText(notes),
        QStringLiteral("RRULE:") + recurrenceRule(),
        QStringLiteral("BEGIN:VALARM"),
        QStringLiteral("ACTION:DISPLAY"),
        QStringLiteral("DESCRIPTION:") + escapeText(title),
        QStringLiteral("TRIGGER;RELATED=START:PT0S"),
        QStringLiteral("END:VALARM"),
        QStringLiteral("END:VEVENT"),
    };
    // Folding works on bytes but keeps characters whole, so decoding the joined text loses
    // nothing.
    QByteArray text;
    for (const QString &line : lines)
        text += folded(line);
    return QString::fromUtf8(text);
}
