/*
 * Checks how reminder schedules become systemd timer and service units, and how the scheduler
 * installs and removes them. The static helpers for calendar expressions and quoting are tested
 * alone, the former also against systemd-analyze and the app's own date calculation. The other
 * tests let the scheduler write into a temporary directory and talk to a recording host, so no
 * real systemctl call is made. They compare the files left behind and the recorded calls after
 * success, refusal, failure and removal.
 */
#include "Platform/SystemdReminderScheduler.h"

#include "State/Reminders.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {
using Cadence = ReminderSchedule::Cadence;

// Stands in for the system: the public fields decide its answers, and tests may change them
// between calls to the scheduler.
class RecordingHost final : public SystemdReminderScheduler::Host
{
public:
    bool hasUserManager() const override { return userManager; }
    bool hasNotificationServer() const override { return notificationServer; }
    std::optional<bool> notificationsAllowed() const override { return allowed; }
    bool systemctl(const QStringList &arguments, QString *error) override
    {
        // Recorded before the failure check, so a step that fails appears in the list too.
        calls << arguments.join(' ');
        // Only the whole first argument counts: failing "enable" leaves "disable" working, while
        // failing "daemon-reload" also fails any reload made during the clean-up.
        if (!failOn.isEmpty() && arguments.first() == failOn) {
            *error = "Failed to " + failOn + " unit";
            return false;
        }
        return true;
    }

    bool userManager = true;
    bool notificationServer = true;
    // Unset does not stop scheduling; false makes the scheduler answer denied.
    std::optional<bool> allowed;
    QString failOn;
    QStringList calls;
};

// The schedule holds weekday, hour, minute and cadence, with weekdays counted from Sunday as 1, so
// 6 is Friday. The id stays the same for every schedule passed in, so a second request is for the
// same pair of units.
ReminderScheduler::Request weeklyRequest(ReminderSchedule schedule = {6, 16, 0, Cadence::weekly})
{
    return {"nimbrel.reminder.weekly", GuideID::weekly, "Five-minute tidy",
            "A good moment for a quick tidy. Nimbrel is ready when you are.", schedule};
}

// A file that cannot be opened reads as empty, so the content checks on it fail.
QString fileText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

class SchedulerTest : public ::testing::Test
{
protected:
    QString unit(const char *suffix) const { return dir.filePath(QStringLiteral("nimbrel.reminder.weekly") + suffix); }

    QTemporaryDir dir;
    // Shared with the scheduler, which is how a test steers it and reads its calls afterwards. It
    // is declared before the scheduler because the scheduler's initialiser uses it.
    std::shared_ptr<RecordingHost> host = std::make_shared<RecordingHost>();
    // The space in both paths makes the command line depend on correct quoting.
    SystemdReminderScheduler scheduler{dir.path(), "/opt/Nimbrel 1/nimbrel-notify", "/opt/Nimbrel 1/nimbrel", host};
};
}

TEST(SystemdUnits, CalendarExpressionsOfSchedules)
{
    // Monthly means the first such weekday of the month: the days 01 to 07 hold each weekday
    // exactly once, and systemd needs both weekday and day to match.
    const struct {
        ReminderSchedule schedule;
        const char *expected;
    } cases[] = {
        {{6, 16, 0, Cadence::weekly}, "Fri *-*-* 16:00:00"},
        {{6, 16, 0, Cadence::monthly}, "Fri *-*-01..07 16:00:00"},
        {{1, 7, 5, Cadence::weekly}, "Sun *-*-* 07:05:00"},
        {{7, 23, 59, Cadence::monthly}, "Sat *-*-01..07 23:59:00"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SystemdReminderScheduler::onCalendar(c.schedule), c.expected);
}

// systemd's own reading of each expression agrees with the dates the app
// works out for the same schedule (skipped where systemd-analyze is missing).
TEST(SystemdUnits, SystemdAgreesOnTheNextTimes)
{
    const QString analyze = QStandardPaths::findExecutable("systemd-analyze");
    if (analyze.isEmpty())
        GTEST_SKIP() << "systemd-analyze is not installed";
    const QTimeZone berlin("Europe/Berlin");
    // The base times bring in a year's end and the clock changes. The weekly Friday case starts an
    // hour before its own time, so its first hit is that same day at 16:00. The monthly Friday
    // case runs into summer time, so 16:00 is 15:00 UTC at first and 14:00 UTC for the last hit.
    const struct {
        ReminderSchedule schedule;
        QDateTime base;
    } cases[] = {
        {{6, 16, 0, Cadence::weekly}, QDateTime(QDate(2026, 12, 18), QTime(15, 0), berlin)},
        {{6, 16, 0, Cadence::monthly}, QDateTime(QDate(2026, 1, 31), QTime(12, 0), berlin)},
        {{2, 9, 30, Cadence::monthly}, QDateTime(QDate(2026, 3, 1), QTime(12, 0), berlin)},
        {{1, 8, 0, Cadence::weekly}, QDateTime(QDate(2026, 10, 20), QTime(12, 0), berlin)},
    };
    for (const auto &c : cases) {
        const QString expression = SystemdReminderScheduler::onCalendar(c.schedule);
        SCOPED_TRACE(expression.toStdString());
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The expressions name no time zone, so systemd reads them in the local one; it has to be
        // the zone that nextDate is given below.
        environment.insert("TZ", "Europe/Berlin");
        process.setProcessEnvironment(environment);
        process.start(analyze, {"calendar", "--iterations=3",
                                "--base-time=@" + QString::number(c.base.toSecsSinceEpoch()), expression});
        ASSERT_TRUE(process.waitForFinished(20000));
        const QString output = QString::fromUtf8(process.readAllStandardOutput());
        ASSERT_EQ(process.exitCode(), 0) << output.toStdString() << process.readAllStandardError().toStdString();
        // Takes the UTC times and drops the weekday, which leaves the same format as the app's own
        // list.
        static const QRegularExpression inUtc(R"(\(in UTC\): \w+ (\d{4}-\d\d-\d\d \d\d:\d\d:\d\d) UTC)");
        QStringList systemd;
        for (auto it = inUtc.globalMatch(output); it.hasNext();)
            systemd << it.next().captured(1);
        QStringList ours;
        QDateTime after = c.base;
        // Each date found is the starting point for the next, so nextDate has to return a time
        // after the one it is given, or the list would repeat itself.
        for (int i = 0; i < 3; ++i) {
            const auto next = Reminders::nextDate(c.schedule, after, berlin);
            ASSERT_TRUE(next);
            ours << next->toUTC().toString("yyyy-MM-dd HH:mm:ss");
            after = *next;
        }
        EXPECT_EQ(systemd, ours) << output.toStdString();
    }
}

TEST(SystemdUnits, QuotesEveryCommandWord)
{
    // In a unit file % starts a specifier and $ a variable, so both are doubled to stay literal. A
    // line break would end the ExecStart line, so it becomes a space.
    const struct {
        const char *word;
        const char *expected;
    } cases[] = {
        {"plain", R"("plain")"},
        {"two words", R"("two words")"},
        {R"(say "hi")", R"("say \"hi\"")"},
        {R"(back\slash)", R"("back\\slash")"},
        {"100% $HOME", R"("100%% $$HOME")"},
        {"line\nbreak", R"("line break")"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SystemdReminderScheduler::quoted(QString::fromUtf8(c.word)), c.expected);
}

TEST_F(SchedulerTest, WritesATimerAndServicePairAndEnablesIt)
{
    const ServiceAnswer answer = scheduler.schedule(weeklyRequest({6, 16, 0, Cadence::monthly}));
    EXPECT_EQ(answer.status, ServiceAnswer::Status::ok);
    EXPECT_TRUE(scheduler.isScheduled("nimbrel.reminder.weekly"));

    const QString timer = fileText(unit(".timer"));
    // The line breaks on both sides make the match cover a whole line and not a part of a longer
    // one.
    EXPECT_TRUE(timer.contains("\nOnCalendar=Fri *-*-01..07 16:00:00\n"));
    // Persistent lets systemd make up for a reminder that fell due while the timer was not active.
    EXPECT_TRUE(timer.contains("\nPersistent=true\n"));
    EXPECT_TRUE(timer.contains("\nWantedBy=timers.target\n"));
    const QString service = fileText(unit(".service"));
    EXPECT_TRUE(service.contains("\nExecStart=\"/opt/Nimbrel 1/nimbrel-notify\" --guide \"weekly\" --title \"Five-minute "
                                 "tidy\" --body \"A good moment for a quick tidy. Nimbrel is ready when you are.\" "
                                 "--app \"/opt/Nimbrel 1/nimbrel\"\n"))
        << service.toStdString();
    // The reload comes first so that systemd knows the new files. Enabling covers later sessions,
    // and the restart makes the timer run now with the new time, even if an older one was already
    // active.
    EXPECT_EQ(host->calls, (QStringList{"daemon-reload", "enable nimbrel.reminder.weekly.timer",
                                        "restart nimbrel.reminder.weekly.timer"}));
}

TEST_F(SchedulerTest, SaysWhatIsMissingAndTouchesNothing)
{
    // The cases share one directory and one host, which works because none of them may write a
    // file or make a call.
    const struct {
        const char *name;
        bool userManager;
        bool notificationServer;
        std::optional<bool> allowed;
        ServiceAnswer::Status status;
        QString description;
    } cases[] = {
        {"no user manager", false, true, std::nullopt, ServiceAnswer::Status::unavailable,
         "no systemd user session is running"},
        {"no notification server", true, false, std::nullopt, ServiceAnswer::Status::unavailable,
         "no notification service is running"},
        {"notifications switched off for the app", true, true, false, ServiceAnswer::Status::denied, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        host->userManager = c.userManager;
        host->notificationServer = c.notificationServer;
        host->allowed = c.allowed;
        const ServiceAnswer answer = scheduler.schedule(weeklyRequest());
        EXPECT_EQ(answer.status, c.status);
        EXPECT_EQ(answer.description, c.description);
        EXPECT_TRUE(host->calls.isEmpty());
        EXPECT_TRUE(QDir(dir.path()).isEmpty());
    }
}

// Whatever step fails, no timer or service file stays behind, also not the
// one an earlier set-up made.
TEST_F(SchedulerTest, AFailedStepLeavesNoOrphanTimer)
{
    for (const QString step : {"daemon-reload", "enable", "restart"}) {
        SCOPED_TRACE(step.toStdString());
        host->failOn.clear();
        // Sets up a working pair first, so that the failing second request has older files to
        // clear away.
        ASSERT_EQ(scheduler.schedule(weeklyRequest()).status, ServiceAnswer::Status::ok);
        host->failOn = step;
        // Forgets the calls of the first set-up, so the check for disable below sees only those of
        // the failed one.
        host->calls.clear();
        const ServiceAnswer answer = scheduler.schedule(weeklyRequest({2, 9, 0, Cadence::weekly}));
        EXPECT_EQ(answer.status, ServiceAnswer::Status::failed);
        // The answer carries the error of the step that failed, not one from the clean-up.
        EXPECT_EQ(answer.description, "Failed to " + step + " unit");
        EXPECT_FALSE(scheduler.isScheduled("nimbrel.reminder.weekly"));
        EXPECT_TRUE(QDir(dir.path()).isEmpty());
        EXPECT_TRUE(host->calls.contains("disable --now nimbrel.reminder.weekly.timer"));
    }
}

TEST_F(SchedulerTest, RemovingDisablesAndDeletesTheUnits)
{
    scheduler.remove("nimbrel.reminder.weekly"); // nothing there: nothing to do
    EXPECT_TRUE(host->calls.isEmpty());
    ASSERT_EQ(scheduler.schedule(weeklyRequest()).status, ServiceAnswer::Status::ok);
    host->calls.clear();
    scheduler.remove("nimbrel.reminder.weekly");
    // Disabling with --now also stops the running timer; the reload afterwards makes systemd drop
    // the deleted units.
    EXPECT_EQ(host->calls, (QStringList{"disable --now nimbrel.reminder.weekly.timer", "daemon-reload"}));
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}
