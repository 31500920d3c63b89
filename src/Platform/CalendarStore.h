#pragma once

#include "Models/Reminder.h"
#include "Platform/ReminderScheduler.h"

#include <QDateTime>
#include <QString>
#include <QTimeZone>

// One recurring reminder event: 15 minutes from its first start, an alarm at
// the start, repeating by the schedule's cadence on its weekday.
struct CalendarEvent
{
    QString title;
    QString notes;
    QDateTime start;
    QTimeZone zone;
    ReminderSchedule schedule;

    static constexpr int durationSeconds = 900;

    // The event as an iCalendar VEVENT (RFC 5545), with its own uid and
    // stamp. Times carry the zone's IANA name as TZID, or `tzid` when given
    // (a calendar server's own name for that zone); without a zone name they
    // are written in UTC.
    QString toICalendar(const QString &uid, const QDateTime &stamp, const QString &tzid = {}) const;
    // "FREQ=WEEKLY;INTERVAL=1;BYDAY=FR" or "FREQ=MONTHLY;INTERVAL=1;BYDAY=1FR".
    QString recurrenceRule() const;
};

// The user's default calendar. Called off the GUI thread.
class CalendarStore
{
public:
    virtual ~CalendarStore() = default;

    // Adds the event; the answer's id names it for remove().
    virtual ServiceAnswer add(const CalendarEvent &event) = 0;
    // Removes an event this app added; a missing event is no error.
    virtual void remove(const QString &id) = 0;
};
