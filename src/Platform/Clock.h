#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <QTime>
#include <QTimeZone>

#include <memory>
#include <mutex>
#include <vector>

// The days of one time zone, fast: its offsets between 1900 and 2037 are read
// once, so turning an instant into a day (or a day into its noon) costs a
// binary search instead of a time-zone lookup. Instants outside that range go
// through QTimeZone. Immutable once built; safe to share between threads.
class ZoneDays
{
public:
    explicit ZoneDays(const QTimeZone &zone);

    const QTimeZone &zone() const { return m_zone; }
    // Seconds east of UTC at the instant.
    int offsetAt(qint64 msecsSinceEpoch) const;
    // The calendar day of t in this zone.
    QDate day(const QDateTime &t) const;
    // The moment of that wall-clock time on that day in this zone, as a UTC
    // date-time; invalid when the zone skips that time.
    QDateTime at(QDate day, QTime time) const;
    // 12:00 on that day, the time every day-only date is kept at.
    QDateTime noon(QDate day) const;
    // "yyyy-MM-dd" of t in this zone.
    QString isoDay(const QDateTime &t) const;

private:
    QTimeZone m_zone;
    qint64 m_from = 0;
    qint64 m_to = 0;
    int m_initialOffset = 0;
    std::vector<qint64> m_transitionAt; // UTC milliseconds, ascending
    std::vector<int> m_offsetAfter;     // seconds
};

// The one source of "now", the time zone and the calendar (always Gregorian).
// Dates are read and written through the same clock, so a day read from a
// name in one zone is never written back in another. Take the zone once per
// run (zone()) and use it throughout the run.
class Clock
{
public:
    virtual ~Clock() = default;

    virtual QDateTime now() const = 0;
    virtual QTimeZone timeZone() const = 0;

    // The system clock of this process.
    static const Clock &system();

    // The fast day table of the current zone, built once per zone.
    std::shared_ptr<const ZoneDays> days() const;

    // The calendar day of t in this clock's zone.
    QDate day(const QDateTime &t) const;
    // The moment of the given wall-clock time on that day in this clock's
    // zone; invalid when the day or time does not exist there.
    QDateTime at(QDate day, QTime time) const;
    // 12:00 on that day, the time every day-only date is kept at.
    QDateTime noon(QDate day) const { return at(day, QTime(12, 0)); }

    // Fixed-pattern text in this zone, in the POSIX locale (English month and
    // weekday names, ASCII digits), whatever the user's locale says.
    QString format(const QDateTime &t, QStringView pattern) const;
    // The reverse of format(); invalid when the text does not match.
    QDateTime parse(QStringView text, QStringView pattern) const;

    // "yyyy-MM-dd" of the given day.
    static QString isoDay(QDate day);

private:
    mutable std::mutex m_daysLock;
    mutable std::shared_ptr<const ZoneDays> m_days;
};

class SystemClock final : public Clock
{
public:
    QDateTime now() const override;
    QTimeZone timeZone() const override;
};

// A clock that stands still until told otherwise; for tests.
class FixedClock final : public Clock
{
public:
    FixedClock(QDateTime now, QTimeZone zone) : m_now(std::move(now)), m_zone(std::move(zone)) {}

    QDateTime now() const override { return m_now; }
    QTimeZone timeZone() const override { return m_zone; }

    void setNow(const QDateTime &now) { m_now = now; }
    void advance(qint64 seconds) { m_now = m_now.addSecs(seconds); }
    void setTimeZone(const QTimeZone &zone) { m_zone = zone; }

private:
    QDateTime m_now;
    QTimeZone m_zone;
};
