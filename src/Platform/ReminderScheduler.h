#pragma once

#include "Models/Reminder.h"

#include <QString>

// What a desktop service answers when asked to do something for a reminder.
struct ServiceAnswer
{
    enum class Status {
        ok,
        unavailable, // the service itself is missing or can't be reached
        denied,      // the user or the system said no
        noCalendar,  // no default calendar to add to
        failed,      // the service was reached and refused or broke
    };

    Status status = Status::ok;
    // What went wrong, in a few words, for the sentence the user reads.
    QString description;
    // The id of what was made (a calendar event), when there is one.
    QString id;

    static ServiceAnswer ok(QString id = {}) { return {Status::ok, {}, std::move(id)}; }
    static ServiceAnswer fail(Status status, QString description) { return {status, std::move(description), {}}; }
};

// A reminder that shows a desktop notification on its schedule, also when the
// app is not running. Called off the GUI thread.
class ReminderScheduler
{
public:
    struct Request
    {
        QString id; // "nimbrel.reminder.<guide>"
        GuideID guide;
        QString title;
        QString body;
        ReminderSchedule schedule;
    };

    virtual ~ReminderScheduler() = default;

    // Replaces any reminder with the same id. On failure nothing of the new
    // one is left behind; whether the old one survived is isScheduled().
    virtual ServiceAnswer schedule(const Request &request) = 0;
    virtual void remove(const QString &id) = 0;
    virtual bool isScheduled(const QString &id) const = 0;
};
