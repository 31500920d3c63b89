/*
 * Converts between moments and calendar days or wall-clock times in a clock's time zone. Clock
 * takes the zone from timeZone(), which SystemClock answers with the system's. The way from local
 * time to a moment goes through a ZoneDays table, which days() builds for the current zone and
 * shares under a lock. ZoneDays looks offsets up in a sorted list of the zone's changes.
 */
#include "Platform/Clock.h"

#include <QLocale>

#include <algorithm>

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
    // Through the day table: QDateTime(day, time, zone) of Qt 6.4 uses the
    // wrong offset after a change of offset beyond 2037.
    const QDateTime moment = days()->at(day, time);
    return moment.isValid() ? moment.toTimeZone(timeZone()) : QDateTime();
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
    // Only the date and time as read are kept; at() gives them their meaning in this clock's zone,
    // and yields nothing for a time that zone skips.
    return at(local.date(), local.time());
}

QString Clock::isoDay(QDate d)
{
    if (!d.isValid())
        return {};
    // Year of era, as "yyyy" writes it: there is no year 0 before 1 AD.
    int year = d.year();
    if (year < 0)
        year = -year;
    char digits[12];
    int nd = 0;
    // Digits come out last first and are copied back in reverse below, after zeros up to four
    // places: year 987 gives 7, 8, 9 and then 0987.
    for (int y = year; y > 0 || nd == 0; y /= 10)
        digits[nd++] = char('0' + y % 10);
    char buf[24];
    int n = 0;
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

std::shared_ptr<const ZoneDays> Clock::days() const
{
    const QTimeZone zone = timeZone();
    std::lock_guard lock(m_daysLock);
    // Rebuilt when the zone changes. Callers hold a shared pointer, so a table they still use
    // survives its replacement.
    if (!m_days || m_days->zone() != zone)
        m_days = std::make_shared<const ZoneDays>(zone);
    return m_days;
}

namespace {

constexpr qint64 msPerDay = 86400000;
constexpr qint64 julianDayOf1970 = 2440588;

qint64 floorDiv(qint64 a, qint64 b)
{
    // Plain division rounds toward zero, which would put the last millisecond before 1970 on day
    // 0; this gives -1.
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

} // namespace

ZoneDays::ZoneDays(const QTimeZone &zone)
    : m_zone(zone)
{
    const QDateTime from(QDate(1900, 1, 1), QTime(0, 0), QTimeZone::utc());
    // Time-zone files list transitions up to 2037 and leave later years to a
    // rule that QTimeZone applies on demand, so the table stops there.
    const QDateTime to(QDate(2037, 1, 1), QTime(0, 0), QTimeZone::utc());
    m_from = from.toMSecsSinceEpoch();
    m_to = to.toMSecsSinceEpoch();
    m_initialOffset = zone.isValid() ? zone.offsetFromUtc(from) : 0;
    if (zone.isValid() && zone.hasTransitions()) {
        const QTimeZone::OffsetDataList transitions = zone.transitions(from, to);
        // The two vectors run in parallel: entry i holds a change and the offset in force from
        // then on.
        m_transitionAt.reserve(size_t(transitions.size()));
        m_offsetAfter.reserve(size_t(transitions.size()));
        for (const QTimeZone::OffsetData &t : transitions) {
            m_transitionAt.push_back(t.atUtc.toMSecsSinceEpoch());
            m_offsetAfter.push_back(t.offsetFromUtc);
        }
    }
}

int ZoneDays::offsetAt(qint64 ms) const
{
    if (ms < m_from || ms >= m_to)
        return m_zone.isValid() ? m_zone.offsetFromUtc(QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc())) : 0;
    // Finds the first change after ms, so the one before it applies; a change exactly at ms
    // already counts.
    const auto after = std::upper_bound(m_transitionAt.begin(), m_transitionAt.end(), ms);
    if (after == m_transitionAt.begin())
        return m_initialOffset;
    return m_offsetAfter[size_t(after - m_transitionAt.begin() - 1)];
}

QDate ZoneDays::day(const QDateTime &t) const
{
    if (!t.isValid())
        return {};
    const qint64 ms = t.toMSecsSinceEpoch();
    return QDate::fromJulianDay(floorDiv(ms + qint64(offsetAt(ms)) * 1000, msPerDay) + julianDayOf1970);
}

QDateTime ZoneDays::noon(QDate d) const
{
    return at(d, QTime(12, 0));
}

QDateTime ZoneDays::at(QDate d, QTime time) const
{
    if (!d.isValid() || !time.isValid())
        return {};
    const qint64 local = (d.toJulianDay() - julianDayOf1970) * msPerDay + time.msecsSinceStartOfDay();
    // The offset depends on the moment being sought, so the first guess reads local as if it were
    // UTC and the second corrects it. With +1 becoming +2 at 01:00 UTC, 02:30 gives 00:30, then
    // 01:30, which reads back as 03:30: skipped, so no moment.
    qint64 utc = local - qint64(offsetAt(local)) * 1000;
    const int offset = offsetAt(utc);
    utc = local - qint64(offset) * 1000;
    // A wall-clock time the zone skips (a gap, or a whole skipped day) has
    // no moment.
    if (utc + qint64(offsetAt(utc)) * 1000 != local)
        return {};
    return QDateTime::fromMSecsSinceEpoch(utc, QTimeZone::utc());
}

QString ZoneDays::isoDay(const QDateTime &t) const
{
    return Clock::isoDay(day(t));
}

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTime().toTimeZone(timeZone());
}

QTimeZone SystemClock::timeZone() const
{
    return QTimeZone::systemTimeZone();
}
