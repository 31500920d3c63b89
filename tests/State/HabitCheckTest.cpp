/*
 * Checks how a habit is judged from the traces it leaves in the system, and how that judgement
 * corrects the states stored by onboarding. The answer is yes, no or unknown, and reconciling acts
 * on the first two while leaving unknown habits as the user set them. The fixture combines fakes
 * for screenshots, reminders and launching with a fixed clock and an executor that is drained by
 * hand. The last test covers the helper that gives the screens the same answers as numbers.
 */
#include "State/HabitCheck.h"

#include "HabitFakes.h"
#include "Platform/Clock.h"
#include "SessionManualExecutor.h"
#include "State/Reminders.h"
#include "State/SystemActions.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
using Habit = Onboarding::Habit;
using State = Onboarding::HabitState;
using Habits = Onboarding::Habits;

class HabitCheckTest : public ::testing::Test
{
protected:
    // Asks for a weekly reminder and drains the executor before returning, so the work queued by
    // the request is done when the test looks for the reminder.
    void addReminder(GuideID guide)
    {
        reminders.remindWithNotification(guide, "t", "b", {6, 16, 0, ReminderSchedule::Cadence::weekly},
                                         [](const ReminderOutcome &) {});
        executor.drain();
    }

    // Declared first because the reminders and onboarding members take their file paths from it
    // when they are built. It is also destroyed last, after the objects that use those files.
    QTemporaryDir dir;
    SessionManualExecutor executor;
    FixedClock clock{QDateTime(QDate(2026, 12, 18), QTime(12, 0), QTimeZone::utc()), QTimeZone::utc()};
    // Kept as a member so a test can change the setting that actions reads, without building
    // actions again.
    std::shared_ptr<FakeScreenshotSettings> screenshots = std::make_shared<FakeScreenshotSettings>();
    // Receives plain pointers to the executor and the clock, so both must stay declared above it.
    Reminders reminders{dir.filePath("reminders.json"),
                        {std::make_shared<FakeReminderScheduler>(), std::make_shared<FakeCalendarStore>(),
                         std::make_shared<FakeAppLauncher>(), &executor, &clock}};
    SystemActions actions{screenshots, std::make_shared<FakeAppLauncher>(), &executor};
    Onboarding onboarding{dir.filePath("onboarding.json"), false};
};
}

TEST_F(HabitCheckTest, AnswersFromTheSystemsTraces)
{
    EXPECT_EQ(HabitCheck::isSetUp(Habit::screenshots, reminders, actions), false);
    EXPECT_EQ(HabitCheck::isSetUp(Habit::weekly, reminders, actions), false);
    EXPECT_EQ(HabitCheck::isSetUp(Habit::monthly, reminders, actions), false);
    // Nothing in the system shows whether these two habits are kept, so the answer is unknown,
    // which differs from no.
    EXPECT_EQ(HabitCheck::isSetUp(Habit::downloads, reminders, actions), std::nullopt);
    EXPECT_EQ(HabitCheck::isSetUp(Habit::naming, reminders, actions), std::nullopt);

    screenshots->value = "~/Anywhere"; // any folder counts, set by hand or by the app
    addReminder(GuideID::weekly);
    EXPECT_EQ(HabitCheck::isSetUp(Habit::screenshots, reminders, actions), true);
    EXPECT_EQ(HabitCheck::isSetUp(Habit::weekly, reminders, actions), true);
    // The monthly habit's reminder lives under the old-downloads guide.
    EXPECT_EQ(HabitCheck::isSetUp(Habit::monthly, reminders, actions), false);
    addReminder(GuideID::ageing);
    EXPECT_EQ(HabitCheck::isSetUp(Habit::monthly, reminders, actions), true);
}

TEST_F(HabitCheckTest, ReconcilesStoredStatesWithTheTraces)
{
    // A yes always gives done, whatever was stored. A no only turns done into later; it adds no
    // entry and leaves later alone. No reminders are added in this test, so weekly and monthly
    // answer no in every row.
    const struct {
        const char *name;
        Habits stored;
        bool screenshotSet;
        Habits expected;
    } cases[] = {
        {"nothing set, nothing stored", {}, false, {}},
        {"a trace makes the habit done", {}, true, {{Habit::screenshots, State::done}}},
        {"a put-off habit with a trace is done", {{Habit::screenshots, State::later}}, true,
         {{Habit::screenshots, State::done}}},
        {"a done habit without its trace is put off", {{Habit::screenshots, State::done}}, false,
         {{Habit::screenshots, State::later}}},
        {"a put-off habit stays put off", {{Habit::weekly, State::later}}, false, {{Habit::weekly, State::later}}},
        {"habits the system can't see are the user's",
         {{Habit::downloads, State::done}, {Habit::naming, State::later}}, false,
         {{Habit::downloads, State::done}, {Habit::naming, State::later}}},
        {"done weekly and monthly without reminders are put off",
         {{Habit::weekly, State::done}, {Habit::monthly, State::done}}, false,
         {{Habit::weekly, State::later}, {Habit::monthly, State::later}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Setting habits does not save by itself, so once the old file is gone, a file found after
        // reconciling must have been written by reconciling.
        QFile::remove(onboarding.fileURL());
        onboarding.setHabits(c.stored);
        screenshots->value = c.screenshotSet ? std::optional<QString>("/tmp/shots") : std::nullopt;
        HabitCheck::reconcile(onboarding, reminders, actions);
        EXPECT_EQ(onboarding.habits(), c.expected);
        // The file is written only when something changed.
        EXPECT_EQ(QFile::exists(onboarding.fileURL()), c.stored != c.expected);
        if (c.stored != c.expected) {
            // A second object reads the file back, which shows that the correction was saved and
            // not just held in memory.
            EXPECT_EQ(Onboarding(onboarding.fileURL(), false).habits(), c.expected);
        }
    }
}

TEST_F(HabitCheckTest, TheScreensHelperAnswersByRawValue)
{
    HabitChecker checker(&onboarding, &reminders, &actions);
    addReminder(GuideID::weekly);
    // The three answers become numbers: 1 for yes, 0 for no and -1 for unknown. A name that is no
    // habit, such as "sleep", also gives -1.
    EXPECT_EQ(checker.isSetUp("weekly"), 1);
    EXPECT_EQ(checker.isSetUp("monthly"), 0);
    EXPECT_EQ(checker.isSetUp("naming"), -1);
    EXPECT_EQ(checker.isSetUp("sleep"), -1);
    checker.reconcile();
    // Monthly answered 0 but had no stored state, so it gets no entry. Only weekly, which has a
    // reminder, is added.
    EXPECT_EQ(onboarding.habits(), (Habits{{Habit::weekly, State::done}}));
}
