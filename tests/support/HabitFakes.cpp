/*
 * Keeps reminders, events, launches and one setting in memory, where a test can read them. Public
 * fields set beforehand decide whether a call succeeds, and a refused call adds nothing to the
 * records.
 */
#include "HabitFakes.h"

ServiceAnswer FakeReminderScheduler::schedule(const Request &request)
{
    ++calls;
    if (answer.status != ServiceAnswer::Status::ok) {
        if (dropOnFailure)
            pending.remove(request.id);
        return answer;
    }
    pending.insert(request.id, request);
    return ServiceAnswer::ok();
}

ServiceAnswer FakeCalendarStore::add(const CalendarEvent &event)
{
    if (answer.status != ServiceAnswer::Status::ok)
        return answer;
    // Ids follow nextId, so the first event is event-1; a refused add() uses up no number.
    const QString id = QStringLiteral("event-%1").arg(nextId++);
    events.insert(id, event);
    return ServiceAnswer::ok(id);
}

bool FakeAppLauncher::launch(const QString &desktopId)
{
    if (!installed.contains(desktopId))
        return false;
    launched << desktopId;
    return true;
}

bool FakeAppLauncher::launchDefaultFor(const QString &contentType)
{
    return launch(QStringLiteral("default:") + contentType);
}

bool FakeAppLauncher::launchProgram(const QString &program, const QStringList &arguments)
{
    // The whole command line is the key: program foo with arguments -a and b starts only if
    // `installed` holds "foo -a b".
    return launch((QStringList{program} + arguments).join(QLatin1Char(' ')));
}

bool FakeScreenshotSettings::write(const std::optional<QString> &path)
{
    ++writes;
    if (!accept)
        return false;
    value = path;
    return true;
}
