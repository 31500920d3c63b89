#include "Platform/Clock.h"

#include <QLocale>

const Clock &Clock::system()
{
    static const SystemClock clock;
    return clock;
}

QDate Clock::day(const QDateTime &t) const
{
    return t.toTimeZone(timeZone()).date();
}

QDateTime Clock::at(QDate day, QTime time) const
{
    if (!day.isValid() || !time.isValid())
        return {};
    QDateTime t(day, time, timeZone());
    // A wall-clock time skipped by the zone (a gap, or a whole skipped day)
    // comes back shifted; that moment is not the one asked for.
    if (!t.isValid() || t.date() != day || t.time() != time)
        return {};
    return t;
}

QString Clock::format(const QDateTime &t, QStringView pattern) const
{
    if (!t.isValid())
        return {};
    return QLocale::c().toString(t.toTimeZone(timeZone()), pattern);
}

QDateTime Clock::parse(QStringView text, QStringView pattern) const
{
    QDateTime local = QLocale::c().toDateTime(text.toString(), pattern.toString());
    if (!local.isValid())
        return {};
    return at(local.date(), local.time());
}

QString Clock::isoDay(const QDateTime &t, const QTimeZone &zone)
{
    if (!t.isValid())
        return {};
    const QDate d = t.toTimeZone(zone).date();
    // Year of era, as "yyyy" writes it: there is no year 0 before 1 AD.
    int year = d.year();
    if (year < 0)
        year = -year;
    char buf[24];
    int n = 0;
    char digits[12];
    int nd = 0;
    for (int y = year; y > 0 || nd == 0; y /= 10)
        digits[nd++] = char('0' + y % 10);
    for (int pad = nd; pad < 4; ++pad)
        buf[n++] = '0';
    while (nd > 0)
        buf[n++] = digits[--nd];
    buf[n++] = '-';
    buf[n++] = char('0' + d.month() / 10);
    buf[n++] = char('0' + d.month() % 10);
    buf[n++] = '-';
    buf[n++] = char('0' + d.day() / 10);
    buf[n++] = char('0' + d.day() % 10);
    return QString::fromLatin1(buf, n);
}

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTime().toTimeZone(timeZone());
}

QTimeZone SystemClock::timeZone() const
{
    return QTimeZone::systemTimeZone();
}
