/*
 * Sets up, replaces and removes reminders as desktop notifications or calendar events, and works
 * out when a weekly or monthly schedule next falls due. A set-up request is checked, queued by
 * enqueue and run on the background lane. Its result handler turns the ServiceAnswer into a
 * ReminderOutcome, updates m_records through store or drop, calls done and ends with callFinished,
 * which starts the next request. Each queued call has to reach callFinished exactly once, or
 * m_calling stays true and the queue stops.
 */
#include "State/Reminders.h"

#include "Platform/AtomicFile.h"
#include "Platform/Clock.h"
#include "Platform/DataPaths.h"
#include "Platform/IgnoredFailures.h"
#include "Platform/DesktopWords.h"
#include "Platform/LocaleText.h"
#include "State/Executor.h"

#include <QFile>

#include <algorithm>

namespace {
// Gregorian numbering of the schedule: 1 = Sunday … 7 = Saturday.
int scheduleWeekday(QDate day)
{
    // Qt counts Monday as 1 and Sunday as 7, so Sunday gives 7 % 7 + 1 = 1, Friday 5 + 1 = 6 and
    // Saturday 6 + 1 = 7.
    return day.dayOfWeek() % 7 + 1;
}

// Shifts the moment by the zone's offset and labels the result UTC, so two moments that show the
// same local date and time compare equal even when their offsets differ. The result is for
// comparing only; it is not the real moment.
QDateTime wallClock(const ZoneDays &days, const QDateTime &moment)
{
    const qint64 ms = moment.toMSecsSinceEpoch();
    return QDateTime::fromMSecsSinceEpoch(ms + qint64(days.offsetAt(ms)) * 1000, QTimeZone::utc());
}

// The moment of a wall-clock time; skipped times move past the gap, repeated
// times take their first occurrence.
QDateTime momentAt(const ZoneDays &days, QDate day, QTime time)
{
    // UTC has no gaps, so adding minutes to this value moves the clock reading evenly, also across
    // midnight.
    const QDateTime wanted(day, time, QTimeZone::utc()); // the wall-clock time, as plain numbers
    QDateTime moment = days.at(day, time);
    // An invalid moment is a time the zone skips. With a gap from 02:00 to 03:00, 02:30 is tried
    // as 02:31, 02:32 and so on until 03:00 succeeds after 30 steps. The one-day limit ends the
    // search if no valid time turns up.
    for (int minutes = 1; !moment.isValid() && minutes <= 24 * 60; ++minutes) {
        const QDateTime later = wanted.addSecs(qint64(minutes) * 60);
        moment = days.at(later.date(), later.time());
    }
    if (!moment.isValid())
        return {};
    // If the clock showed the same time an hour earlier, the moment found is the second occurrence
    // and the earlier one is taken. The 1800 covers zones whose clocks go back by half an hour
    // only.
    for (const int back : {3600, 1800}) {
        const QDateTime earlier = moment.addSecs(-back);
        if (wallClock(days, earlier) == wallClock(days, moment)) {
            moment = earlier;
            break;
        }
    }
    return moment;
}

// The two statuses without a message of their own leave the switch and share the general failure
// text below. With no default label, a compiler can warn when a new status isn't handled here.
ReminderOutcome notificationOutcome(const ServiceAnswer &answer)
{
    switch (answer.status) {
    case ServiceAnswer::Status::ok:
        return ReminderOutcome::ok();
    case ServiceAnswer::Status::denied:
        return ReminderOutcome::denied(DesktopWords::notificationsDenied());
    case ServiceAnswer::Status::unavailable:
        return ReminderOutcome::failed(DesktopWords::notificationsUnavailable(answer.description));
    case ServiceAnswer::Status::noCalendar:
    case ServiceAnswer::Status::failed:
        break;
    }
    return ReminderOutcome::failed(QStringLiteral("The reminder couldn\u2019t be saved (%1).").arg(answer.description));
}

// Unlike for notifications, noCalendar gets its own message here, because the user can cure it by
// setting a default calendar.
ReminderOutcome calendarOutcome(const ServiceAnswer &answer)
{
    switch (answer.status) {
    case ServiceAnswer::Status::ok:
        return ReminderOutcome::ok();
    case ServiceAnswer::Status::denied:
        return ReminderOutcome::denied(DesktopWords::calendarDenied());
    case ServiceAnswer::Status::unavailable:
        return ReminderOutcome::failed(DesktopWords::calendarUnavailable(answer.description));
    case ServiceAnswer::Status::noCalendar:
        return ReminderOutcome::failed(QStringLiteral(
            "There\u2019s no calendar to add the event to. Set a default calendar in Calendar \u203A Settings, "
            "then try again."));
    case ServiceAnswer::Status::failed:
        break;
    }
    return ReminderOutcome::failed(QStringLiteral("The event couldn\u2019t be added (%1).").arg(answer.description));
}
}

Reminders::Reminders(const QString &fileURL, Services services, QObject *parent)
    : QObject(parent)
    , m_fileURL(fileURL)
    , m_services(std::move(services))
{
    // A file that is missing or can't be opened leaves the records empty, and no recordsChanged is
    // emitted for what is loaded here.
    QFile file(fileURL);
    if (file.open(QIODevice::ReadOnly))
        m_records = ReminderFile::decode(file.readAll());
}

QString Reminders::defaultFileURL()
{
    return DataPaths::dataFile(QStringLiteral("reminders.json"));
}

// The id depends on the guide alone, so scheduling, checking and removing all address the same
// timer, and no id has to be stored in the record.
QString Reminders::notificationID(GuideID guide)
{
    return QStringLiteral("nimbrel.reminder.") + rawValue(guide);
}

std::optional<QDateTime> Reminders::nextDate(const ReminderSchedule &schedule, const QDateTime &after,
                                             const QTimeZone &zone)
{
    if (!schedule.isValid() || !after.isValid())
        return std::nullopt;
    const ZoneDays days(zone);
    // The search starts on the day that `after` falls on in the zone, which can differ from its
    // UTC date.
    const QDate first = days.day(after);
    const QTime time(schedule.hour, schedule.minute);
    // Every weekday comes within a week; a first-in-month one within five weeks.
    for (int offset = 0; offset <= 40; ++offset) {
        const QDate day = first.addDays(offset);
        if (scheduleWeekday(day) != schedule.weekday)
            continue;
        // The first seven days of a month hold each weekday once, so a matching day up to the 7th
        // is the first of its kind. From Friday the 5th, after the hour has passed, the 12th, 19th
        // and 26th are skipped and the next month's first Friday is taken.
        if (schedule.cadence == ReminderSchedule::Cadence::monthly && day.day() > 7)
            continue;
        const QDateTime moment = momentAt(days, day, time);
        // Today is tried too, so its time may already be over. The comparison is strict: passing a
        // due moment as `after` gives the following one.
        if (moment.isValid() && moment > after)
            return moment;
    }
    return std::nullopt;
}

QString Reminders::summary(const ReminderSchedule &schedule, const QLocale &locale)
{
    // summaryOf passes unchecked numbers, so the index is forced into 0 to 6: weekday 6 gives 5, 0
    // or less gives 0, and 9 gives 8 % 7 = 1.
    const QString day = QString::fromLatin1(ReminderSchedule::dayNames[std::size_t((std::max(schedule.weekday, 1) - 1) % 7)]);
    const QTime time(schedule.hour, schedule.minute);
    // An hour or minute out of range makes the QTime invalid; the plain numbers are shown then,
    // such as "25:00".
    const QString clock = time.isValid()
        ? LocaleText::shortTime(locale, time)
        : QString::asprintf("%02d:%02d", schedule.hour, schedule.minute);
    if (schedule.cadence == ReminderSchedule::Cadence::monthly)
        return QStringLiteral("the first ") + day + QStringLiteral(" of each month at ") + clock;
    return day + QStringLiteral("s at ") + clock;
}

// Returns a copy, so the caller's record stays usable after a later store or drop changes the map.
std::optional<ReminderRecord> Reminders::record(GuideID guide) const
{
    const auto it = m_records.find(guide);
    if (it == m_records.end())
        return std::nullopt;
    return it->second;
}

// The summary is built here in the default locale and isn't part of the stored schedule, so it
// follows the locale at the time of reading.
QVariantMap Reminders::recordsMap() const
{
    QVariantMap map;
    for (const auto &[guide, record] : m_records) {
        map.insert(rawValue(guide), QVariantMap{
                                        {QStringLiteral("method"), rawValue(record.method)},
                                        {QStringLiteral("weekday"), record.schedule.weekday},
                                        {QStringLiteral("hour"), record.schedule.hour},
                                        {QStringLiteral("minute"), record.schedule.minute},
                                        {QStringLiteral("cadence"), rawValue(record.schedule.cadence)},
                                        {QStringLiteral("summary"), summary(record.schedule)},
                                    });
    }
    return map;
}

void Reminders::remindWithNotification(GuideID guide, const QString &title, const QString &body,
                                       const ReminderSchedule &schedule, Done done)
{
    // An invalid schedule is answered at once, before this method returns and without taking a
    // place in the queue.
    if (!schedule.isValid()) {
        done(ReminderOutcome::failed(QStringLiteral("The reminder couldn\u2019t be saved (the time isn\u2019t valid).")));
        return;
    }
    struct Result
    {
        ServiceAnswer answer;
        bool stillScheduled = false;
    };
    const ReminderScheduler::Request request{notificationID(guide), guide, title, body, schedule};
    enqueue([this, request, guide, schedule, done = std::move(done)]() mutable {
        // The work captures copies and the shared scheduler, not the members of this object, so
        // nothing here is touched from the background thread.
        m_services.executor->run(
            Executor::Lane::background, this,
            [scheduler = m_services.notifications, request] {
                Result result{scheduler->schedule(request), false};
                // Asked only after a failure, and in the same background run, so that the result
                // handler can tell whether an earlier timer survived the attempt.
                if (result.answer.status != ServiceAnswer::Status::ok)
                    result.stillScheduled = scheduler->isScheduled(request.id);
                return result;
            },
            [this, guide, schedule, done = std::move(done)](const Result &result) {
                const ReminderOutcome outcome = notificationOutcome(result.answer);
                if (outcome.kind == ReminderOutcome::Kind::ok) {
                    // The record is stored before done runs, so done already sees the new state.
                    store({guide, ReminderRecord::Method::notification, schedule, now(), {}});
                } else if (const auto old = record(guide);
                           old && old->method == ReminderRecord::Method::notification && !result.stillScheduled) {
                    // The failed attempt took the old timer with it: keep no record of it.
                    drop(guide);
                }
                done(outcome);
                callFinished();
            });
    });
}

void Reminders::addToCalendar(GuideID guide, const QString &title, const QString &notes,
                              const ReminderSchedule &schedule, Done done)
{
    if (!schedule.isValid()) {
        done(ReminderOutcome::failed(QStringLiteral("The event couldn\u2019t be added (the time isn\u2019t valid).")));
        return;
    }
    const QDateTime current = now();
    const QTimeZone zone = m_services.clock->timeZone();
    // The first date is worked out when the request is made, not when its turn in the queue comes.
    CalendarEvent event{title, notes, nextDate(schedule, current, zone).value_or(current), zone, schedule};
    enqueue([this, event, guide, schedule, done = std::move(done)]() mutable {
        // Read when the call starts: an earlier "Change" may have just made it.
        const QString previousEvent = record(guide) ? record(guide)->eventUid : QString();
        m_services.executor->run(
            Executor::Lane::background, this,
            [calendar = m_services.calendar, scheduler = m_services.notifications, event, previousEvent,
             id = notificationID(guide)] {
                // The new event is added before the old one is removed, so a failed add leaves the
                // earlier reminder in place. The ids are compared because removing an equal one
                // would delete the event just added.
                const ServiceAnswer answer = calendar->add(event);
                if (answer.status == ServiceAnswer::Status::ok) {
                    // "Change" replaces the event made before rather than adding a second one.
                    if (!previousEvent.isEmpty() && previousEvent != answer.id)
                        calendar->remove(previousEvent);
                    // The guide now has an event, so a notification set up for it before would
                    // remind a second time.
                    scheduler->remove(id);
                }
                return answer;
            },
            [this, guide, schedule, done = std::move(done)](const ServiceAnswer &answer) {
                const ReminderOutcome outcome = calendarOutcome(answer);
                // On failure the old record is kept, because nothing it describes has been
                // removed.
                if (outcome.kind == ReminderOutcome::Kind::ok)
                    store({guide, ReminderRecord::Method::calendar, schedule, now(), answer.id});
                done(outcome);
                callFinished();
            });
    });
}

void Reminders::turnOff(GuideID guide)
{
    const QString id = notificationID(guide);
    enqueue([this, id] {
        m_services.executor->run(
            Executor::Lane::background, this, [scheduler = m_services.notifications, id] { scheduler->remove(id); },
            [this] { callFinished(); });
    });
    // The record goes without waiting for the queue, so the screens can show the reminder as off
    // while the timer's removal still waits its turn.
    drop(guide);
}

void Reminders::setUp(const QString &guide, const QString &method, const QString &title, const QString &text,
                      int weekday, int hour, int minute, const QString &cadence)
{
    const auto guideID = fromRawValue<GuideID>(guide);
    const auto how = fromRawValue<ReminderRecord::Method>(method);
    const auto repeat = fromRawValue<ReminderSchedule::Cadence>(cadence);
    // An unknown guide, method or cadence ends the call without a setupFinished. Wrong numbers
    // pass this point and come back as a failed outcome from the method called below.
    if (!guideID || !how || !repeat)
        return;
    const ReminderSchedule schedule{weekday, hour, minute, *repeat};
    // Holds its own copy of the guide string, because the outcome can arrive long after the
    // caller's reference is gone.
    auto report = [this, guide](const ReminderOutcome &outcome) {
        emit setupFinished(guide, rawValue(outcome.kind), outcome.message);
    };
    if (*how == ReminderRecord::Method::calendar)
        addToCalendar(*guideID, title, text, schedule, report);
    else
        remindWithNotification(*guideID, title, text, schedule, report);
}

void Reminders::turnOff(const QString &guide)
{
    if (const auto guideID = fromRawValue<GuideID>(guide))
        turnOff(*guideID);
}

// An unknown cadence is read as weekly, so there is text for any input.
QString Reminders::summaryOf(int weekday, int hour, int minute, const QString &cadence) const
{
    const auto repeat = fromRawValue<ReminderSchedule::Cadence>(cadence);
    return summary({weekday, hour, minute, repeat.value_or(ReminderSchedule::Cadence::weekly)});
}

void Reminders::openCalendarApp()
{
    m_services.launcher->launchDefaultFor(QStringLiteral("text/calendar"));
}

// GNOME's settings are tried first; KDE's are started only when that launch reports failure.
void Reminders::openCalendarPrivacySettings()
{
    auto &launcher = *m_services.launcher;
    if (!launcher.launchProgram(QStringLiteral("gnome-control-center"), {QStringLiteral("online-accounts")}))
        launcher.launchProgram(QStringLiteral("systemsettings"), {QStringLiteral("kcm_kaccounts")});
}

void Reminders::openNotificationSettings()
{
    auto &launcher = *m_services.launcher;
    if (!launcher.launchProgram(QStringLiteral("gnome-control-center"), {QStringLiteral("notifications")}))
        launcher.launchProgram(QStringLiteral("systemsettings"), {QStringLiteral("kcm_notifications")});
}

void Reminders::enqueue(std::function<void()> start)
{
    // The call is queued even when nothing is running, so there is one path for starting and the
    // order is kept. While one is running, its callFinished will pick this one up.
    m_waiting.push_back(std::move(start));
    if (!m_calling)
        callFinished();
}

void Reminders::callFinished()
{
    // Set before start() runs, so a request made from inside it, or from done, waits in the queue.
    m_calling = !m_waiting.empty();
    if (!m_calling)
        return;
    // Moved out and popped first, because the running call may add to the queue or finish and
    // start the next one.
    auto start = std::move(m_waiting.front());
    m_waiting.pop_front();
    start();
}

// Replaces any record of the same guide. The signal comes last, so listeners read the new map.
void Reminders::store(const ReminderRecord &record)
{
    m_records[record.guide] = record;
    save();
    emit recordsChanged();
}

// Erasing a guide without a record changes nothing, but the file is still written and the signal
// emitted.
void Reminders::drop(GuideID guide)
{
    m_records.erase(guide);
    save();
    emit recordsChanged();
}

// The whole map is written each time, so a later store or drop also saves what an earlier failed
// write left out.
void Reminders::save()
{
    // Errors are dropped: the records in memory stay as they are.
    if (QString error; !AtomicFile::write(m_fileURL, ReminderFile::encode(m_records), &error))
        qCDebug(lcIgnored) << "reminders not saved:" << error;
}

// Without a clock in the services, the system time in UTC is used.
QDateTime Reminders::now() const
{
    return m_services.clock ? m_services.clock->now() : QDateTime::currentDateTimeUtc();
}
