#pragma once

#include "Platform/ReminderScheduler.h"

#include <QStringList>

#include <memory>
#include <optional>

// A notification cannot be scheduled on the freedesktop desktop, so each
// reminder is a systemd user timer and service pair named after its id. The
// timer fires on the schedule's weekday at the local time (Persistent=true
// catches up after the computer was off); the service runs the notifier,
// which shows the notification and brings the app forward on a click.
class SystemdReminderScheduler final : public ReminderScheduler
{
public:
    // What the scheduler needs of the running desktop session.
    class Host
    {
    public:
        virtual ~Host() = default;
        virtual bool hasUserManager() const = 0;
        virtual bool hasNotificationServer() const = 0;
        // The desktop's own switch for the app's notifications; none when it has none.
        virtual std::optional<bool> notificationsAllowed() const = 0;
        // `systemctl --user` with the arguments; false with the reason on failure.
        virtual bool systemctl(const QStringList &arguments, QString *error) = 0;
    };

    // The real session: the user manager's socket, the session bus, GNOME's
    // per-app notification setting and the systemctl program.
    static std::shared_ptr<Host> sessionHost(const QString &appId);
    // ~/.config/systemd/user
    static QString defaultUnitDir();

    SystemdReminderScheduler(QString unitDir, QString notifierPath, QString appPath, std::shared_ptr<Host> host);

    ServiceAnswer schedule(const Request &request) override;
    void remove(const QString &id) override;
    bool isScheduled(const QString &id) const override;

    // "Fri *-*-* 16:00:00"; the first such weekday of a month is "Fri *-*-01..07 16:00:00".
    static QString onCalendar(const ReminderSchedule &schedule);
    static QString timerUnit(const Request &request);
    static QString serviceUnit(const Request &request, const QString &notifierPath, const QString &appPath);
    // One word of a command line as systemd reads it: quoted, with its
    // escapes, "%" and "$" doubled, control characters as spaces.
    static QString quoted(const QString &word);

private:
    QString unitPath(const QString &id, const char *suffix) const;
    void takeDown(const QString &id);

    QString m_unitDir;
    QString m_notifierPath;
    QString m_appPath;
    std::shared_ptr<Host> m_host;
};
