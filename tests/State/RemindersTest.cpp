/*
 * Covers reminders in two layers: first the functions that turn a schedule into a date or a
 * sentence, then a Reminders model working against fake desktop services. In the second layer a
 * request becomes a queued job, a fake scheduler or calendar gives its preset answer, and a
 * callback brings the outcome back while the record goes to a JSON file. Jobs run when a test
 * drains or steps the manual executor, so an outcome can be read after that and not before. A
 * fixed clock decides which date is next, whatever day the tests run.
 */
#include "State/Reminders.h"

#include "HabitFakes.h"
#include "Platform/Clock.h"
#include "SessionManualExecutor.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
using Cadence = ReminderSchedule::Cadence;
// Schedules are wall-clock times and need a zone to become moments. Naming one here keeps the
// expected dates the same whatever zone the test machine is set to.
const QTimeZone berlin("Europe/Berlin");

QDateTime local(int y, int mo, int d, int h, int mi)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi), berlin);
}

// Friday 16:00 every week, the card's standard schedule.
const ReminderSchedule fridays{6, 16, 0, Cadence::weekly};
// Weekdays run from 1 for Sunday to 7 for Saturday, so 6 is Friday. QDate::dayOfWeek() starts at 1
// for Monday and calls Friday 5, so the two numberings must not be mixed. Monthly means the first
// such weekday of a month.
const ReminderSchedule firstFridays{6, 16, 0, Cadence::monthly};
}

TEST(RemindersNextDate, FindsTheNextMatchingMoment)
{
    // The result is strictly later than the given moment: 16:00 sharp on Friday 18 December gives
    // the 25th, while 15:00 still gives the 18th. A monthly date must also fall on day 1 to 7, the
    // range that holds each weekday exactly once. From 31 January 2026 that gives 6 February, so
    // stepping on from day 31 must not skip the short month. From Friday 1 May at 16:01 the next
    // Friday is the 8th, outside the range, so the answer is 5 June.
    const struct {
        const char *name;
        ReminderSchedule schedule;
        QDateTime after;
        QDateTime expected;
    } cases[] = {
        {"Friday 15:00, later today", fridays, local(2026, 12, 18, 15, 0), local(2026, 12, 18, 16, 0)},
        {"Friday 17:00, next week", fridays, local(2026, 12, 18, 17, 0), local(2026, 12, 25, 16, 0)},
        {"exactly at the time, next week", fridays, local(2026, 12, 18, 16, 0), local(2026, 12, 25, 16, 0)},
        {"across the year end", {2, 9, 30, Cadence::weekly}, local(2026, 12, 29, 10, 0), local(2027, 1, 4, 9, 30)},
        {"first Friday, after a month end", firstFridays, local(2026, 1, 31, 12, 0), local(2026, 2, 6, 16, 0)},
        {"first Friday is the 1st", firstFridays, local(2026, 4, 20, 12, 0), local(2026, 5, 1, 16, 0)},
        {"first Friday is the 7th", firstFridays, local(2026, 7, 20, 12, 0), local(2026, 8, 7, 16, 0)},
        {"first Friday already past this month", firstFridays, local(2026, 8, 7, 16, 1), local(2026, 9, 4, 16, 0)},
        // The 8th is a Friday only when the 1st was: it is never the first one.
        {"the 8th after a first Friday on the 1st", firstFridays, local(2026, 5, 1, 16, 1), local(2026, 6, 5, 16, 0)},
        {"the 8th across the year start", firstFridays, local(2027, 1, 2, 12, 0), local(2027, 2, 5, 16, 0)},
        {"the 8th in autumn", firstFridays, local(2027, 10, 7, 12, 0), local(2027, 11, 5, 16, 0)},
        {"first Sunday across February of a leap year", {1, 8, 0, Cadence::monthly}, local(2028, 2, 7, 0, 0),
         local(2028, 3, 5, 8, 0)},
        {"Saturday 23:59", {7, 23, 59, Cadence::weekly}, local(2026, 12, 19, 23, 59), local(2026, 12, 26, 23, 59)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto next = Reminders::nextDate(c.schedule, c.after, berlin);
        // ASSERT leaves the test here on an empty result, because dereferencing an empty optional
        // below would be undefined behaviour.
        ASSERT_TRUE(next.has_value());
        // Comparing milliseconds since the epoch accepts the right moment in whichever zone the
        // result is expressed; the failure text converts it back to Berlin time to be readable.
        EXPECT_EQ(next->toMSecsSinceEpoch(), c.expected.toMSecsSinceEpoch())
            << next->toTimeZone(berlin).toString(Qt::ISODate).toStdString();
    }
}

TEST(RemindersNextDate, AMonthlyReminderComesOnceAMonthInTheFirstSevenDays)
{
    // Two years of every weekday, each date found from the one before.
    for (int weekday = 1; weekday <= 7; ++weekday) {
        // dayNames is indexed from 0 while weekdays start at 1, hence the minus one.
        const char *name = ReminderSchedule::dayNames[std::size_t(weekday - 1)];
        const ReminderSchedule schedule{weekday, 16, 0, Cadence::monthly};
        // Noon on the last day of 2025 lies before any first weekday of January 2026, so round 0
        // of the inner loop must find a date in January.
        QDateTime after = local(2025, 12, 31, 12, 0);
        for (int months = 0; months < 24; ++months) {
            // The expected month is counted from a fixed January and not from the date found, so a
            // skipped or repeated month shows up as a mismatch.
            const QDate month = QDate(2026, 1, 1).addMonths(months);
            const auto next = Reminders::nextDate(schedule, after, berlin);
            ASSERT_TRUE(next.has_value()) << name << " " << month.toString(u"yyyy-MM").toStdString();
            const QDate day = next->toTimeZone(berlin).date();
            // Matching by English day name avoids converting between the Sunday-first schedule
            // numbers and Qt's Monday-first ones.
            if (QLocale::c().dayName(day.dayOfWeek()) != QLatin1String(name) || day.year() != month.year()
                || day.month() != month.month() || day.day() > 7) {
                // One wrong date throws every later one off: report the first.
                ADD_FAILURE() << "the first " << name << " of " << month.toString(u"yyyy-MM").toStdString()
                              << ", not " << day.toString(Qt::ISODate).toStdString();
                break;
            }
            // Feeding the found moment back in relies on the search being strictly later. If it
            // could return its own starting point, the second round would get the first month
            // again.
            after = *next;
        }
    }
}

// Summer time in Berlin starts on 29 March 2026 (02:00 → 03:00) and ends on
// 25 October 2026 (03:00 → 02:00).
TEST(RemindersNextDate, HandlesSummerTimeChanges)
{
    // 02:30 does not exist in Berlin on this day. The expected 01:00 UTC is 03:00 summer time, the
    // first instant after the gap, and not 03:30, which adding the lost hour would give.
    const QDateTime utc = QDateTime(QDate(2026, 3, 29), QTime(1, 0), QTimeZone::utc());
    // On 25 October 02:30 comes twice, at 00:30 UTC in summer time and at 01:30 UTC in winter
    // time, and the first one counts. The Friday cases hold 16:00 on the wall while the UTC hour
    // moves: 14:00 on 3 April, 15:00 on 30 October. Adding 168 hours to the Friday before would be
    // an hour off across either change.
    const struct {
        const char *name;
        ReminderSchedule schedule;
        QDateTime after;
        QDateTime expectedUtc;
    } cases[] = {
        {"a skipped time moves past the gap", {1, 2, 30, Cadence::weekly}, local(2026, 3, 27, 12, 0), utc},
        {"a repeated time takes its first occurrence", {1, 2, 30, Cadence::weekly}, local(2026, 10, 23, 12, 0),
         QDateTime(QDate(2026, 10, 25), QTime(0, 30), QTimeZone::utc())},
        {"the same wall time across the change", fridays, local(2026, 3, 27, 17, 0),
         QDateTime(QDate(2026, 4, 3), QTime(14, 0), QTimeZone::utc())},
        {"winter again", fridays, local(2026, 10, 23, 17, 0),
         QDateTime(QDate(2026, 10, 30), QTime(15, 0), QTimeZone::utc())},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto next = Reminders::nextDate(c.schedule, c.after, berlin);
        ASSERT_TRUE(next.has_value());
        EXPECT_EQ(next->toMSecsSinceEpoch(), c.expectedUtc.toMSecsSinceEpoch())
            << next->toUTC().toString(Qt::ISODate).toStdString();
    }
}

TEST(RemindersNextDate, GivesNoneForAScheduleOutOfRange)
{
    // Weekday 8 and hour 24 each lie one past the last valid value, with the rest of the schedule
    // valid, so each refusal has a single cause.
    EXPECT_FALSE(Reminders::nextDate({8, 16, 0, Cadence::weekly}, local(2026, 12, 18, 12, 0), berlin));
    EXPECT_FALSE(Reminders::nextDate({6, 24, 0, Cadence::weekly}, local(2026, 12, 18, 12, 0), berlin));
}

TEST(RemindersSummary, SaysTheDayAndTime)
{
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    // The expected time is taken from the locale itself, because the spacing and AM/PM text of a
    // US short time depend on the locale data Qt uses.
    const QString fourPm = us.toString(QTime(16, 0), QLocale::ShortFormat);
    // A summary gives text even for schedules that nextDate() refuses. Weekdays 0 and 8 both read
    // as Sunday, and 25:70, which no valid QTime can hold, is printed from its raw numbers.
    const struct {
        ReminderSchedule schedule;
        QString expected;
    } cases[] = {
        {fridays, "Fridays at " + fourPm},
        {firstFridays, "the first Friday of each month at " + fourPm},
        {{1, 16, 0, Cadence::weekly}, "Sundays at " + fourPm},
        {{7, 16, 0, Cadence::weekly}, "Saturdays at " + fourPm},
        {{0, 16, 0, Cadence::weekly}, "Sundays at " + fourPm},
        {{8, 16, 0, Cadence::weekly}, "Sundays at " + fourPm},
        {{6, 25, 70, Cadence::weekly}, "Fridays at 25:70"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Reminders::summary(c.schedule, us), c.expected);
    // The locale shapes the time and not the words: a German locale turns 4 PM into 16:00 but
    // leaves "Fridays at" in English.
    EXPECT_EQ(Reminders::summary(fridays, QLocale(QLocale::German, QLocale::Germany)), "Fridays at 16:00");
    // The C locale's short time carries seconds; a reminder's never does.
    EXPECT_EQ(Reminders::summary(fridays, QLocale::c()), "Fridays at 16:00");
}

namespace {
// GoogleTest builds a new fixture object for each test, so the folder, fakes and records of one
// test never reach the next.
class RemindersTest : public ::testing::Test
{
protected:
    // Members are initialised before a constructor body runs, so the fakes, executor and clock
    // handed over by makeModel() already exist, although they are declared further down.
    RemindersTest() { makeModel(); }

    void makeModel()
    {
        // A second call acts like a restart: the new model gets the same file path and the same
        // fakes. It is fully built before the assignment destroys the old one.
        model = std::make_unique<Reminders>(
            path(), Reminders::Services{scheduler, calendar, launcher, &executor, &clock});
    }
    QString path() const { return dir.filePath("reminders.json"); }
    QByteArray readFile() const
    {
        QFile file(path());
        // A missing file and an empty one both give empty bytes, so tests can read before anything
        // has been saved.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    ReminderOutcome notify(GuideID guide, const ReminderSchedule &schedule = fridays)
    {
        // The callback writes to this local by reference, so it has to run before the function
        // returns; the drain below sees to that. If no answer came, the expectation fails and the
        // fallback outcome avoids reading an empty optional.
        std::optional<ReminderOutcome> outcome;
        model->remindWithNotification(guide, "Five-minute tidy", "A good moment for a quick tidy.", schedule,
                                      [&](const ReminderOutcome &o) { outcome = o; });
        executor.drain();
        EXPECT_TRUE(outcome.has_value());
        return outcome.value_or(ReminderOutcome::failed("no answer"));
    }
    ReminderOutcome addEvent(GuideID guide, const ReminderSchedule &schedule = fridays)
    {
        std::optional<ReminderOutcome> outcome;
        model->addToCalendar(guide, "Five-minute tidy (Nimbrel)", "Notes", schedule,
                             [&](const ReminderOutcome &o) { outcome = o; });
        executor.drain();
        EXPECT_TRUE(outcome.has_value());
        return outcome.value_or(ReminderOutcome::failed("no answer"));
    }

    QTemporaryDir dir;
    std::shared_ptr<FakeReminderScheduler> scheduler = std::make_shared<FakeReminderScheduler>();
    std::shared_ptr<FakeCalendarStore> calendar = std::make_shared<FakeCalendarStore>();
    std::shared_ptr<FakeAppLauncher> launcher = std::make_shared<FakeAppLauncher>();
    SessionManualExecutor executor;
    // Friday 15:00 is one hour before the standard schedule, so the next date is the same day
    // until a test moves the clock.
    FixedClock clock{local(2026, 12, 18, 15, 0), berlin};
    // Declared last so that it is destroyed first, while the executor and clock it was given by
    // pointer are still alive.
    std::unique_ptr<Reminders> model;
};
}

TEST_F(RemindersTest, NotificationReminderIsScheduledAndRecorded)
{
    QSignalSpy changed(model.get(), &Reminders::recordsChanged);
    EXPECT_EQ(notify(GuideID::weekly), ReminderOutcome::ok());
    // This has to stop the test on a missing key, since operator[] on the next line would insert
    // an empty request and hide the cause.
    ASSERT_TRUE(scheduler->pending.contains("nimbrel.reminder.weekly"));
    const auto &request = scheduler->pending["nimbrel.reminder.weekly"];
    EXPECT_EQ(request.schedule, fridays);
    EXPECT_EQ(request.guide, GuideID::weekly);
    EXPECT_EQ(request.title, "Five-minute tidy");

    const auto record = model->record(GuideID::weekly);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->method, ReminderRecord::Method::notification);
    EXPECT_EQ(record->createdAt, clock.now());
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(ReminderFile::decode(readFile()), model->records());

    // Again: still one pending reminder for the guide.
    EXPECT_EQ(notify(GuideID::weekly, firstFridays), ReminderOutcome::ok());
    EXPECT_EQ(scheduler->pending.size(), 1);
    EXPECT_EQ(model->record(GuideID::weekly)->schedule, firstFridays);
}

TEST_F(RemindersTest, FailuresGiveTheirSentenceAndChangeNothing)
{
    // Status decides the sentence and the kind, and the service's own detail appears in brackets
    // where one was given. A missing calendar counts as failed, not denied, because no permission
    // was refused.
    const struct {
        bool calendarRequest;
        ServiceAnswer answer;
        ReminderOutcome expected;
    } cases[] = {
        {false, ServiceAnswer::fail(ServiceAnswer::Status::unavailable, "no systemd user session is running"),
         ReminderOutcome::failed("The system couldn\u2019t set up notifications (no systemd user session is running).")},
        {false, ServiceAnswer::fail(ServiceAnswer::Status::denied, {}),
         ReminderOutcome::denied("Notifications for Nimbrel are turned off. You can turn them on in Settings \u203A "
                                 "Notifications \u203A Nimbrel.")},
        {false, ServiceAnswer::fail(ServiceAnswer::Status::failed, "systemctl exited with 1"),
         ReminderOutcome::failed("The reminder couldn\u2019t be saved (systemctl exited with 1).")},
        {true, ServiceAnswer::fail(ServiceAnswer::Status::unavailable, "no calendar service"),
         ReminderOutcome::failed("The system couldn\u2019t open Calendar (no calendar service).")},
        {true, ServiceAnswer::fail(ServiceAnswer::Status::denied, {}),
         ReminderOutcome::denied("Nimbrel isn\u2019t allowed to add events. You can allow it in Settings \u203A "
                                 "Online Accounts.")},
        {true, ServiceAnswer::fail(ServiceAnswer::Status::noCalendar, {}),
         ReminderOutcome::failed("There\u2019s no calendar to add the event to. Set a default calendar in Calendar "
                                 "\u203A Settings, then try again.")},
        {true, ServiceAnswer::fail(ServiceAnswer::Status::failed, "read-only"),
         ReminderOutcome::failed("The event couldn\u2019t be added (read-only).")},
    };
    // An existing reminder for another guide makes the file non-empty, so the byte comparison in
    // the loop can show that a failure neither drops nor rewrites it.
    ASSERT_EQ(addEvent(GuideID::ageing), ReminderOutcome::ok());
    const QByteArray before = readFile();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.expected.message.toStdString());
        // Both fakes get the same answer, and calendarRequest then picks which of them is asked.
        scheduler->answer = calendar->answer = c.answer;
        QSignalSpy changed(model.get(), &Reminders::recordsChanged);
        EXPECT_EQ(c.calendarRequest ? addEvent(GuideID::weekly) : notify(GuideID::weekly), c.expected);
        EXPECT_FALSE(model->record(GuideID::weekly));
        EXPECT_TRUE(model->record(GuideID::ageing));
        EXPECT_EQ(changed.count(), 0);
        EXPECT_EQ(readFile(), before);
    }
}

// A re-setup that took the old timer down with it leaves no record behind;
// one refused before anything changed keeps the working reminder.
TEST_F(RemindersTest, AFailedResetupLeavesNoStaleRecord)
{
    for (const bool oldTimerGone : {true, false}) {
        SCOPED_TRACE(oldTimerGone);
        scheduler->answer = ServiceAnswer::ok();
        ASSERT_EQ(notify(GuideID::weekly), ReminderOutcome::ok());
        scheduler->answer = ServiceAnswer::fail(ServiceAnswer::Status::failed, "enable failed");
        scheduler->dropOnFailure = oldTimerGone;
        EXPECT_EQ(notify(GuideID::weekly).kind, ReminderOutcome::Kind::failed);
        // The record follows the timer and not the outcome: both rounds fail, but the record and
        // its file entry survive where the old timer does.
        EXPECT_EQ(model->record(GuideID::weekly).has_value(), !oldTimerGone);
        EXPECT_EQ(ReminderFile::decode(readFile()).count(GuideID::weekly), oldTimerGone ? 0u : 1u);
        EXPECT_EQ(scheduler->isScheduled("nimbrel.reminder.weekly"), !oldTimerGone);
    }
}

TEST_F(RemindersTest, CalendarEventStartsAtTheNextMatchingTimeAndEndsANotificationReminder)
{
    ASSERT_EQ(notify(GuideID::weekly), ReminderOutcome::ok());
    ASSERT_EQ(addEvent(GuideID::weekly), ReminderOutcome::ok());
    ASSERT_EQ(calendar->events.size(), 1);
    const CalendarEvent event = calendar->events.first();
    EXPECT_EQ(event.start, local(2026, 12, 18, 16, 0));
    EXPECT_EQ(event.title, "Five-minute tidy (Nimbrel)");
    EXPECT_EQ(event.schedule, fridays);
    // A guide has one reminder at a time, so moving it to the calendar must also cancel the timer;
    // otherwise the user would be reminded twice.
    EXPECT_FALSE(scheduler->isScheduled("nimbrel.reminder.weekly"));
    EXPECT_EQ(model->record(GuideID::weekly)->method, ReminderRecord::Method::calendar);

    // One hour past the time, the next match moves from 18 to 25 December, which tells the
    // replacement apart from the first event.
    clock.setNow(local(2026, 12, 18, 17, 0));
    ASSERT_EQ(addEvent(GuideID::weekly), ReminderOutcome::ok());
    // "Change" replaces the event made before.
    ASSERT_EQ(calendar->events.size(), 1);
    EXPECT_EQ(calendar->events.first().start, local(2026, 12, 25, 16, 0));
    EXPECT_EQ(model->record(GuideID::weekly)->eventUid, calendar->events.firstKey());
}

TEST_F(RemindersTest, AFailedChangeKeepsTheEventItHad)
{
    ASSERT_EQ(addEvent(GuideID::ageing, firstFridays), ReminderOutcome::ok());
    calendar->answer = ServiceAnswer::fail(ServiceAnswer::Status::failed, "offline");
    EXPECT_EQ(addEvent(GuideID::ageing, firstFridays).kind, ReminderOutcome::Kind::failed);
    EXPECT_EQ(calendar->events.size(), 1);
    // The record must still name the event that exists, or a later change could not find it to
    // replace it.
    EXPECT_EQ(model->record(GuideID::ageing)->eventUid, calendar->events.firstKey());
}

TEST_F(RemindersTest, TurningOffRemovesTheRecordButNotTheEvent)
{
    ASSERT_EQ(addEvent(GuideID::ageing), ReminderOutcome::ok());
    ASSERT_EQ(notify(GuideID::weekly), ReminderOutcome::ok());
    model->turnOff(GuideID::ageing);
    model->turnOff(GuideID::weekly);
    // Cancelling the timer is a desktop call that waits in the executor, so the scheduler is
    // inspected after the drain.
    executor.drain();
    EXPECT_TRUE(model->records().empty());
    EXPECT_TRUE(ReminderFile::decode(readFile()).empty());
    EXPECT_TRUE(scheduler->pending.isEmpty());
    EXPECT_EQ(calendar->events.size(), 1);
}

TEST_F(RemindersTest, LoadingKeepsGoodRecordsAndWritesNothing)
{
    // Both entries parse as JSON, but "fax" is no known method. That costs the one entry and
    // leaves its neighbour intact.
    const QByteArray bytes =
        R"({"weekly":{"guide":"weekly","method":"notification","schedule":{"weekday":6,"hour":16,"minute":0,"cadence":"weekly"},"createdAt":1},)"
        R"("ageing":{"guide":"ageing","method":"fax","schedule":{"weekday":6,"hour":16,"minute":0,"cadence":"monthly"},"createdAt":1}})";
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    // The file has to be closed before this, so that its buffered bytes are on disk when the new
    // model loads them.
    makeModel();
    EXPECT_TRUE(model->record(GuideID::weekly));
    EXPECT_FALSE(model->record(GuideID::ageing));
    EXPECT_EQ(readFile(), bytes);
    // The next change writes the good records back, without the bad one.
    model->turnOff(GuideID::downloads);
    EXPECT_EQ(ReminderFile::decode(readFile()), model->records());
}

TEST_F(RemindersTest, ScreensSetUpByRawValues)
{
    QSignalSpy finished(model.get(), &Reminders::setupFinished);
    model->setUp("ageing", "notification", "Look through old downloads", "Downloads from last month…", 6, 16, 0,
                 "monthly");
    executor.drain();
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.at(0).at(0).toString(), "ageing");
    EXPECT_EQ(finished.at(0).at(1).toString(), "ok");
    EXPECT_EQ(model->recordsMap().value("ageing").toMap().value("cadence").toString(), "monthly");

    // A time out of range is refused where the schedule is read, before any service is asked.
    model->setUp("weekly", "calendar", "Five-minute tidy", "", 6, 24, 0, "weekly");
    executor.drain();
    ASSERT_EQ(finished.count(), 2);
    EXPECT_EQ(finished.at(1).at(1).toString(), "failed");
    EXPECT_TRUE(calendar->events.isEmpty());
}

TEST_F(RemindersTest, OpensTheCalendarAndSettingsThatArePresent)
{
    model->openCalendarApp(); // nothing installed: nothing happens
    EXPECT_TRUE(launcher->launched.isEmpty());
    launcher->installed = {"default:text/calendar", "systemsettings kcm_notifications",
                           "gnome-control-center online-accounts"};
    model->openCalendarApp();
    model->openNotificationSettings();
    model->openCalendarPrivacySettings();
    EXPECT_EQ(launcher->launched, (QStringList{"default:text/calendar", "systemsettings kcm_notifications",
                                               "gnome-control-center online-accounts"}));
}

// Turning off and setting up again right away: the desktop calls run one at
// a time in the order asked, so the new timer is never removed by the old
// turn-off.
TEST_F(RemindersTest, DesktopCallsRunOneAtATimeInOrder)
{
    ASSERT_EQ(notify(GuideID::weekly), ReminderOutcome::ok());
    std::optional<ReminderOutcome> outcome;
    model->turnOff(GuideID::weekly);
    model->remindWithNotification(GuideID::weekly, "Five-minute tidy", "Again", firstFridays,
                                  [&](const ReminderOutcome &o) { outcome = o; });
    // Two calls were asked for but one is queued: the set-up is held back until the turn-off ends.
    // Had both been queued, finishNewest() would run the set-up first and the turn-off would then
    // remove the new timer.
    ASSERT_EQ(executor.pending(), 1);
    executor.finishNewest();
    EXPECT_FALSE(outcome.has_value());
    ASSERT_EQ(executor.pending(), 1);
    executor.finishNewest();
    EXPECT_EQ(outcome, ReminderOutcome::ok());
    EXPECT_EQ(executor.pending(), 0);
    EXPECT_TRUE(scheduler->isScheduled("nimbrel.reminder.weekly"));
    EXPECT_EQ(model->record(GuideID::weekly)->schedule, firstFridays);
}
