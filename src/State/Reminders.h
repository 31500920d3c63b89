#pragma once

#include "Models/Reminder.h"
#include "Platform/AppLauncher.h"
#include "Platform/CalendarStore.h"
#include "Platform/ReminderScheduler.h"

#include <QDateTime>
#include <QLocale>
#include <QObject>
#include <QTimeZone>
#include <QVariantMap>

#include <deque>
#include <functional>
#include <memory>
#include <optional>

class Clock;
class Executor;

// The reminders of the weekly tidy and the monthly look at old downloads: at
// most one record per guide, kept in "reminders.json". A reminder is a
// scheduled desktop notification or a recurring event in the default
// calendar; the desktop services are called off the GUI thread and the
// records change only on it.
class Reminders : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariantMap records READ recordsMap NOTIFY recordsChanged)

public:
    struct Services
    {
        std::shared_ptr<ReminderScheduler> notifications;
        std::shared_ptr<CalendarStore> calendar;
        std::shared_ptr<AppLauncher> launcher;
        Executor *executor = nullptr;
        const Clock *clock = nullptr;
    };
    using Done = std::function<void(const ReminderOutcome &)>;

    // Loads the records; a bad record is dropped, the others are kept, and
    // nothing is written until the next change.
    Reminders(const QString &fileURL, Services services, QObject *parent = nullptr);

    // "reminders.json" in the app's data folder.
    static QString defaultFileURL();
    // "nimbrel.reminder." and the guide's raw value.
    static QString notificationID(GuideID guide);
    // The first moment after `after` that matches the schedule in `zone`. A
    // time the zone skips moves to the first moment after the gap; a time it
    // repeats is the first of the two.
    static std::optional<QDateTime> nextDate(const ReminderSchedule &schedule, const QDateTime &after,
                                             const QTimeZone &zone);
    // "Fridays at 4:00 PM", "the first Friday of each month at 16:00".
    static QString summary(const ReminderSchedule &schedule, const QLocale &locale = QLocale());

    const QString &fileURL() const { return m_fileURL; }
    const ReminderRecords &records() const { return m_records; }
    std::optional<ReminderRecord> record(GuideID guide) const;
    QVariantMap recordsMap() const;

    // Asynchronous: `done` runs on the GUI thread with the outcome.
    void remindWithNotification(GuideID guide, const QString &title, const QString &body,
                                const ReminderSchedule &schedule, Done done);
    void addToCalendar(GuideID guide, const QString &title, const QString &notes,
                       const ReminderSchedule &schedule, Done done);
    void turnOff(GuideID guide);

    // The same for the screens; the outcome arrives as setupFinished.
    Q_INVOKABLE void setUp(const QString &guide, const QString &method, const QString &title, const QString &text,
                           int weekday, int hour, int minute, const QString &cadence);
    Q_INVOKABLE void turnOff(const QString &guide);
    Q_INVOKABLE QString summaryOf(int weekday, int hour, int minute, const QString &cadence) const;

    // The calendar app (the default handler of "text/calendar"), the calendar
    // accounts page and the notification settings of the desktop in use.
    Q_INVOKABLE void openCalendarApp();
    Q_INVOKABLE void openCalendarPrivacySettings();
    Q_INVOKABLE void openNotificationSettings();

signals:
    void recordsChanged();
    void setupFinished(const QString &guide, const QString &outcome, const QString &message);

private:
    // Desktop calls run one at a time in the order asked, so turning a
    // reminder off and setting it up again can't overtake each other.
    void enqueue(std::function<void()> start);
    void callFinished();
    void store(const ReminderRecord &record);
    void drop(GuideID guide);
    void save();
    QDateTime now() const;

    QString m_fileURL;
    Services m_services;
    ReminderRecords m_records;
    std::deque<std::function<void()>> m_waiting;
    bool m_calling = false;
};
