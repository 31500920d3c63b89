// glib names a struct field "signals": include it before any Qt header.
#include <gio/gio.h>

#include "Platform/SystemdReminderScheduler.h"

#include "Platform/AtomicFile.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace {
// Sunday first, and in English whatever the locale, since systemd's calendar syntax knows only
// these names.
const char *const shortDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

// Text for a unit setting that is not a command line: one line, "%" doubled.
QString settingText(QString text)
{
    for (QChar &c : text) {
        // A line break in a title would end the setting and let the rest be read as a new line of
        // the unit. "50%", a line break and "now" become "50%% now".
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char(' ');
    }
    return text.replace(QLatin1Char('%'), QStringLiteral("%%"));
}

// The Host that asks the live session: systemd through its socket and systemctl, the notification
// service over D-Bus, and GNOME's switch through GSettings.
class SessionHost final : public SystemdReminderScheduler::Host
{
public:
    explicit SessionHost(QString appId) : m_appId(std::move(appId)) {}

    bool hasUserManager() const override
    {
        const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
        // The manager's own socket is tried first, since systemctl --user can work through it
        // without the session bus.
        if (!runtime.isEmpty() && QFile::exists(runtime + QStringLiteral("/systemd/private")))
            return true;
        const auto bus = QDBusConnection::sessionBus();
        return bus.isConnected() && bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.systemd1"));
    }

    bool hasNotificationServer() const override
    {
        const auto bus = QDBusConnection::sessionBus();
        if (!bus.isConnected())
            return false;
        const QString name = QStringLiteral("org.freedesktop.Notifications");
        if (bus.interface()->isServiceRegistered(name))
            return true;
        // A notification service that isn't running yet still counts when the bus can start it on
        // demand.
        const QDBusReply<QStringList> activatable = bus.interface()->call(QStringLiteral("ListActivatableNames"));
        return activatable.isValid() && activatable.value().contains(name);
    }

    std::optional<bool> notificationsAllowed() const override
    {
        // GNOME keeps one relocatable settings object per app, under its desktop id in lower case.
        const char *schemaId = "org.gnome.desktop.notifications.application";
        GSettingsSchemaSource *source = g_settings_schema_source_get_default();
        GSettingsSchema *schema = source ? g_settings_schema_source_lookup(source, schemaId, TRUE) : nullptr;
        // No schema means no such switch on this desktop, which is reported as unknown rather than
        // as a refusal.
        if (!schema)
            return std::nullopt;
        std::optional<bool> allowed;
        // GSettings aborts the program when asked for a key its schema lacks, so the key is looked
        // up first.
        if (g_settings_schema_has_key(schema, "enable")) {
            // The path holds letters, digits and dashes only: "org.example.App" becomes
            // "org-example-app".
            QString id = m_appId.toLower();
            for (QChar &c : id) {
                if (!c.isLetterOrNumber())
                    c = QLatin1Char('-');
            }
            const QByteArray path = "/org/gnome/desktop/notifications/application/" + id.toUtf8() + '/';
            GSettings *settings = g_settings_new_full(schema, nullptr, path.constData());
            allowed = g_settings_get_boolean(settings, "enable");
            g_object_unref(settings);
        }
        g_settings_schema_unref(schema);
        return allowed;
    }

    // Runs one command for the user's manager and blocks until it ends. On failure `error` gets a
    // reason; on success it is left alone.
    bool systemctl(const QStringList &arguments, QString *error) override
    {
        QProcess process;
        process.start(QStringLiteral("systemctl"), QStringList{QStringLiteral("--user")} + arguments);
        if (!process.waitForStarted(10000)) {
            *error = QStringLiteral("systemctl could not be started");
            return false;
        }
        if (!process.waitForFinished(30000)) {
            process.kill();
            // The killed process is waited for, so that the QProcess isn't destroyed while its
            // child still runs.
            process.waitForFinished();
            *error = QStringLiteral("systemctl did not finish");
            return false;
        }
        // The exit code means something only after a normal exit, so a crash is ruled out first.
        if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
            return true;
        // Only the first line of the error output is kept, short enough to show to the user.
        const QString said = QString::fromLocal8Bit(process.readAllStandardError()).trimmed().section(QLatin1Char('\n'), 0, 0);
        *error = said.isEmpty() ? QStringLiteral("systemctl exited with %1").arg(process.exitCode()) : said;
        return false;
    }

private:
    QString m_appId;
};
}

std::shared_ptr<SystemdReminderScheduler::Host> SystemdReminderScheduler::sessionHost(const QString &appId)
{
    return std::make_shared<SessionHost>(appId);
}

QString SystemdReminderScheduler::defaultUnitDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/systemd/user");
}

SystemdReminderScheduler::SystemdReminderScheduler(QString unitDir, QString notifierPath, QString appPath,
                                                   std::shared_ptr<Host> host)
    : m_unitDir(std::move(unitDir))
    , m_notifierPath(std::move(notifierPath))
    , m_appPath(std::move(appPath))
    , m_host(std::move(host))
{
}

QString SystemdReminderScheduler::onCalendar(const ReminderSchedule &schedule)
{
    // Weekdays count from 1 for Sunday to 7 for Saturday; a value outside is pulled to the nearer
    // end, so the index stays inside the table.
    const QString day = QString::fromLatin1(shortDays[std::clamp(schedule.weekday, 1, 7) - 1]);
    // The first seven days of a month hold each weekday exactly once, so day and range together
    // name one date a month. Weekday 2 at 9:05 gives "Mon *-*-01..07 09:05:00" when monthly, and
    // "Mon *-*-* 09:05:00", every Monday, otherwise.
    const QString days = schedule.cadence == ReminderSchedule::Cadence::monthly ? QStringLiteral("*-*-01..07")
                                                                                : QStringLiteral("*-*-*");
    return QStringLiteral("%1 %2 %3:%4:00")
        .arg(day, days)
        .arg(schedule.hour, 2, 10, QLatin1Char('0'))
        .arg(schedule.minute, 2, 10, QLatin1Char('0'));
}

// Makes one word of an ExecStart line. Inside the quotes systemd still reads backslashes, "%"
// specifiers and "$" variables, so each of these is doubled and a quote gets a backslash: 5$ "a"
// becomes "5$$ \"a\"".
QString SystemdReminderScheduler::quoted(const QString &word)
{
    QString out = QStringLiteral("\"");
    for (const QChar c : word) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('"'))
            out += QLatin1Char('\\') + c;
        else if (c == QLatin1Char('%'))
            out += QStringLiteral("%%");
        else if (c == QLatin1Char('$'))
            out += QStringLiteral("$$");
        else if (c.category() == QChar::Other_Control)
            out += QLatin1Char(' ');
        else
            out += c;
    }
    return out + QLatin1Char('"');
}

QString SystemdReminderScheduler::timerUnit(const Request &request)
{
    // Persistent=true makes up for a time that passed while the timer was inactive. The texts go
    // in with a single arg() call, which fills all places in one pass; chained calls would also
    // replace a "%2" that came in with the title.
    return QStringLiteral("[Unit]\n"
                          "Description=Nimbrel reminder: %1\n"
                          "\n"
                          "[Timer]\n"
                          "OnCalendar=%2\n"
                          "Persistent=true\n"
                          "Unit=%3.service\n"
                          "\n"
                          "[Install]\n"
                          "WantedBy=timers.target\n")
        .arg(settingText(request.title), onCalendar(request.schedule), request.id);
}

QString SystemdReminderScheduler::serviceUnit(const Request &request, const QString &notifierPath,
                                              const QString &appPath)
{
    // Each value is quoted on its own, so a title with spaces reaches the notifier as one
    // argument.
    const QStringList command = {
        quoted(notifierPath),
        QStringLiteral("--guide"), quoted(rawValue(request.guide)),
        QStringLiteral("--title"), quoted(request.title),
        QStringLiteral("--body"), quoted(request.body),
        QStringLiteral("--app"), quoted(appPath),
    };
    // The notifier waits for a click; a notification nobody answers ends within a day.
    return QStringLiteral("[Unit]\n"
                          "Description=Nimbrel reminder: %1\n"
                          "\n"
                          "[Service]\n"
                          "Type=exec\n"
                          "ExecStart=%2\n"
                          "RuntimeMaxSec=1d\n")
        .arg(settingText(request.title), command.join(QLatin1Char(' ')));
}

QString SystemdReminderScheduler::unitPath(const QString &id, const char *suffix) const
{
    return m_unitDir + QLatin1Char('/') + id + QLatin1String(suffix);
}

// The checks come before anything is written, so a request they turn down leaves an earlier
// reminder with this id untouched. A failure after that takes down both units, the earlier
// reminder's included, because they share file names.
ServiceAnswer SystemdReminderScheduler::schedule(const Request &request)
{
    using Status = ServiceAnswer::Status;
    if (!m_host->hasUserManager())
        return ServiceAnswer::fail(Status::unavailable, QStringLiteral("no systemd user session is running"));
    if (!m_host->hasNotificationServer())
        return ServiceAnswer::fail(Status::unavailable, QStringLiteral("no notification service is running"));
    // An unknown answer doesn't equal false, so only an explicit "no" stops the reminder.
    if (m_host->notificationsAllowed() == false)
        return ServiceAnswer::fail(Status::denied, {});
    if (!request.schedule.isValid())
        return ServiceAnswer::fail(Status::failed, QStringLiteral("the time isn\u2019t valid"));

    QString error;
    // The first step to fail ends the chain and leaves its reason in `error`. The order matters:
    // the manager must reload before it sees the new files, enabling makes the timer come back at
    // later logins, and a restart rather than a start makes a timer already running take up its
    // new time.
    const bool done = AtomicFile::write(unitPath(request.id, ".service"),
                                        serviceUnit(request, m_notifierPath, m_appPath).toUtf8(), &error)
        && AtomicFile::write(unitPath(request.id, ".timer"), timerUnit(request).toUtf8(), &error)
        && m_host->systemctl({QStringLiteral("daemon-reload")}, &error)
        && m_host->systemctl({QStringLiteral("enable"), request.id + QStringLiteral(".timer")}, &error)
        && m_host->systemctl({QStringLiteral("restart"), request.id + QStringLiteral(".timer")}, &error);
    if (done)
        return ServiceAnswer::ok(request.id);
    // Half a reminder is worse than none: no timer is left without its record.
    takeDown(request.id);
    return ServiceAnswer::fail(Status::failed, error);
}

void SystemdReminderScheduler::remove(const QString &id)
{
    // Either file is enough to go on, so half a pair is cleaned up too; with neither, systemctl
    // isn't run at all.
    if (!QFile::exists(unitPath(id, ".timer")) && !QFile::exists(unitPath(id, ".service")))
        return;
    takeDown(id);
}

void SystemdReminderScheduler::takeDown(const QString &id)
{
    // Failures here are dropped, and kept apart from the error that schedule() is about to report.
    QString ignored;
    // The timer is stopped and disabled while its unit file still exists, since systemctl needs
    // that file to find it. The reload comes last, so that the manager forgets both removed units.
    m_host->systemctl({QStringLiteral("disable"), QStringLiteral("--now"), id + QStringLiteral(".timer")}, &ignored);
    QFile::remove(unitPath(id, ".timer"));
    QFile::remove(unitPath(id, ".service"));
    m_host->systemctl({QStringLiteral("daemon-reload")}, &ignored);
}

bool SystemdReminderScheduler::isScheduled(const QString &id) const
{
    // Judged by the timer file alone, without asking systemd whether the timer is active.
    return QFile::exists(unitPath(id, ".timer"));
}
