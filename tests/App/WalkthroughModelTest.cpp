/*
 * Drives the walkthrough page by page and checks what each move does to the habits, in memory and
 * on disk. Walk wires one model to an Onboarding, Reminders and HabitChecker that share a
 * temporary folder, with fakes in place of the desktop. Tests move with advance, back and
 * setToggled, or change the settings behind the model, then read the habit states through Walk's
 * helpers. A habit has three conditions here: no entry (open), later or done.
 */
#include "App/Onboarding/WalkthroughModel.h"
#include "App/Learn/GuideCardModels.h"

#include "HabitFakes.h"
#include "SessionManualExecutor.h"

#include "Platform/Clock.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Habit = Onboarding::Habit;
using HabitState = Onboarding::HabitState;

namespace {

// A walkthrough over real onboarding and reminder files, the desktop faked.
struct Walk
{
    // Declared first because the members below build their file paths from it. Members are
    // destroyed in reverse order, so the folder outlives the objects that use its files, and the
    // model goes before everything it points to.
    QTemporaryDir data;
    SessionManualExecutor executor;
    // A fixed time and zone keep the reminder code independent of the day and place the tests run.
    FixedClock clock{QDateTime(QDate(2026, 12, 18), QTime(12, 0), QTimeZone::utc()), QTimeZone::utc()};
    // Kept as a member as well as passed to actions, so a test can change the setting after the
    // model is wired up.
    std::shared_ptr<FakeScreenshotSettings> screenshots = std::make_shared<FakeScreenshotSettings>();
    Reminders reminders{data.filePath(QStringLiteral("reminders.json")),
                        {std::make_shared<FakeReminderScheduler>(), std::make_shared<FakeCalendarStore>(),
                         std::make_shared<FakeAppLauncher>(), &executor, &clock}};
    SystemActions actions{screenshots, std::make_shared<FakeAppLauncher>(), &executor};
    Onboarding onboarding{data.filePath(QStringLiteral("onboarding.json")), false};
    HabitChecker check{&onboarding, &reminders, &actions};
    WalkthroughModel model;

    explicit Walk(int walkIndex = 0, bool embedded = false)
    {
        // The stage and page are set before the model gets the onboarding, so it starts on the
        // requested page and no move is recorded as part of the setup.
        onboarding.setStage(Onboarding::Stage::walkthrough);
        onboarding.setWalkIndex(walkIndex);
        model.setOnboarding(&onboarding);
        model.setReminders(&reminders);
        model.setHabitCheck(&check);
        model.setActions(&actions);
        model.setEmbedded(embedded);
    }
    std::optional<HabitState> state(Habit habit) const
    {
        const auto it = onboarding.habits().find(habit);
        // An open habit has no entry in the map, so nullopt means open, which is different from
        // put off.
        return it == onboarding.habits().end() ? std::nullopt : std::optional(it->second);
    }
    // What a fresh start reads back.
    std::optional<HabitState> savedState(Habit habit) const
    {
        // A second Onboarding built from the same file sees only what was written, so a change
        // held just in memory does not pass.
        Onboarding reread(onboarding.fileURL(), false);
        const auto it = reread.habits().find(habit);
        return it == reread.habits().end() ? std::nullopt : std::optional(it->second);
    }
    QJsonObject saved() const
    {
        QFile file(onboarding.fileURL());
        // A file that cannot be opened gives an empty object, whose values read as 0 through
        // toInt, so compare against a number other than 0.
        return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
    }
    // The page's reminder card, set up as a notification at its default time.
    void setUpReminder()
    {
        ReminderCardModel card;
        card.setReminders(&reminders);
        // Any page other than Weekly takes the ageing guide, so this is meant for pages 3 and 4
        // only.
        const bool weekly = model.habit() == WalkthroughModel::PageHabit::Weekly;
        card.setGuide(weekly ? QStringLiteral("weekly") : QStringLiteral("ageing"));
        card.add(QStringLiteral("notification"));
        // The card's work is queued on the manual executor; without draining it the reminder would
        // not be settled when the test looks.
        executor.drain();
    }
};

}

TEST(WalkthroughModel, eachPageShowsItsHabitAndButtons)
{
    using PageHabit = WalkthroughModel::PageHabit;
    // The embedded flag shows in the back title of the first page: Learn when embedded, Back
    // otherwise. On later pages Back leads to the previous page either way. An empty toggle label
    // marks a page whose habit is not ticked by hand.
    struct Case
    {
        int walkIndex;
        bool embedded;
        PageHabit habit;
        const char *title;
        const char *toggle;
        const char *back;
        const char *next;
    };
    const Case cases[] = {
        {0, false, PageHabit::Screenshots, "Give screenshots a home", "", "Back", "Next"},
        {0, true, PageHabit::Screenshots, "Give screenshots a home", "", "Learn", "Next"},
        {1, true, PageHabit::Downloads, "Choose where downloads go", "I’ve set where my downloads go", "Back", "Next"},
        {2, false, PageHabit::Naming, "Name things date first", "Got it, I’ll name things this way", "Back", "Next"},
        {3, false, PageHabit::Weekly, "A five-minute tidy, once a week", "", "Back", "Next"},
        {4, true, PageHabit::Monthly, "Let old downloads go, once a month", "", "Back", "Finish"},
        // A stored index past the end shows the last page.
        {9, false, PageHabit::Monthly, "Let old downloads go, once a month", "", "Back", "Finish"},
    };
    for (const Case &c : cases) {
        Walk w(c.walkIndex, c.embedded);
        SCOPED_TRACE(c.walkIndex);
        EXPECT_EQ(w.model.habit(), c.habit);
        EXPECT_EQ(w.model.title(), QString::fromUtf8(c.title));
        EXPECT_EQ(w.model.toggleLabel(), QString::fromUtf8(c.toggle));
        EXPECT_EQ(w.model.backTitle(), QLatin1String(c.back));
        EXPECT_EQ(w.model.nextTitle(), QLatin1String(c.next));
    }
}

TEST(WalkthroughModel, theHeaderCountsPagesAndDoneHabits)
{
    EXPECT_EQ(WalkthroughModel::stepText(0, 0), QStringLiteral("Step 1 of 5 · 0 done"));
    EXPECT_EQ(WalkthroughModel::stepText(4, 5), QStringLiteral("Step 5 of 5 · 5 done"));
    // The index counts from 0 and is held to the last page: 7 would be step 8, but shows as step
    // 5. The done count is passed through as given.
    EXPECT_EQ(WalkthroughModel::stepText(7, 2), QStringLiteral("Step 5 of 5 · 2 done"));

    Walk w(1);
    w.onboarding.setHabitState(Habit::screenshots, HabitState::done);
    // A habit put off gets its own mark but does not add to the done count, so the header still
    // says 1 done.
    w.onboarding.setHabitState(Habit::naming, HabitState::later);
    EXPECT_EQ(w.model.stepText(), QStringLiteral("Step 2 of 5 · 1 done"));
    using Mark = WalkthroughModel::Mark;
    EXPECT_EQ(w.model.marks(), (QList<int>{int(Mark::Done), int(Mark::Open), int(Mark::Later), int(Mark::Open), int(Mark::Open)}));
}

TEST(WalkthroughModel, walkingPastAHabitPutsItOffAndTickingKeepsItDone)
{
    Walk w(1);
    // Next without ticking: put off, saved, the next page comes from the right.
    w.model.advance();
    // State and page are checked in memory first, then through the file, since a restart must
    // resume on page 2 with the habit still put off.
    EXPECT_EQ(w.state(Habit::downloads), HabitState::later);
    EXPECT_EQ(w.onboarding.walkIndex(), 2);
    EXPECT_TRUE(w.model.forward());
    EXPECT_EQ(w.saved().value(QStringLiteral("walkIndex")).toInt(), 2);
    EXPECT_EQ(w.savedState(Habit::downloads), HabitState::later);
    EXPECT_EQ(w.onboarding.doneCount(), 0);

    // Back never changes a habit; ticking makes it done, Next keeps it done.
    w.model.back();
    EXPECT_FALSE(w.model.forward());
    EXPECT_EQ(w.onboarding.walkIndex(), 1);
    EXPECT_EQ(w.state(Habit::downloads), HabitState::later);
    w.model.setToggled(true);
    EXPECT_TRUE(w.model.toggled());
    EXPECT_EQ(w.savedState(Habit::downloads), HabitState::done);
    w.model.advance();
    EXPECT_EQ(w.state(Habit::downloads), HabitState::done);

    // Unticking opens the habit again rather than putting it off.
    w.model.back();
    w.model.setToggled(false);
    EXPECT_EQ(w.state(Habit::downloads), std::nullopt);
    EXPECT_EQ(w.savedState(Habit::downloads), std::nullopt);
    EXPECT_EQ(w.model.marks().at(1), int(WalkthroughModel::Mark::Open));
    // Page 1 is open again, but page 0 was never settled and comes first, so the index is 0 rather
    // than 1.
    EXPECT_EQ(w.onboarding.firstOpenIndex(), 0);
}

TEST(WalkthroughModel, theEndsOfTheWalkHandTheMoveToTheCaller)
{
    Walk first(0);
    QSignalSpy exited(&first.model, &WalkthroughModel::exited);
    // On page 0 there is no earlier page: the model emits exited and leaves the index alone, so
    // the owner decides where to go.
    first.model.back();
    EXPECT_EQ(exited.count(), 1);
    EXPECT_EQ(first.onboarding.walkIndex(), 0);
    EXPECT_TRUE(first.onboarding.habits().empty()) << "going back never changes a habit";

    Walk last(4);
    QSignalSpy finished(&last.model, &WalkthroughModel::finished);
    // Finishing still applies the Next rule to the page being left, so monthly is put off even
    // though the index stays at 4.
    last.model.advance();
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(last.onboarding.walkIndex(), 4);
    EXPECT_EQ(last.state(Habit::monthly), HabitState::later);
    // Habits never visited keep no state.
    EXPECT_EQ(last.state(Habit::screenshots), std::nullopt);
}

TEST(WalkthroughModel, aHabitSetUpOnItsPageCountsBeforeNext)
{
    // The screenshot folder set on page 0: Next does not put it off.
    Walk w(0);
    EXPECT_FALSE(w.model.setUp());
    // The fake is changed directly, as if the user had done it outside the app. setUp sees the new
    // value at once, and advance then records the habit as done instead of later.
    w.screenshots->value = w.data.filePath(QStringLiteral("Shots"));
    EXPECT_TRUE(w.model.setUp());
    w.model.advance();
    EXPECT_EQ(w.state(Habit::screenshots), HabitState::done);

    // A reminder set up on its page marks the habit at once, and turning it
    // off elsewhere puts it off at once.
    Walk r(3);
    // Attached after Walk's constructor has run, so signals from the wiring are not counted.
    QSignalSpy changed(&r.model, &WalkthroughModel::changed);
    r.setUpReminder();
    // The record is dereferenced below, so a missing one has to end the test here.
    ASSERT_TRUE(r.reminders.record(GuideID::weekly).has_value());
    EXPECT_EQ(r.reminders.record(GuideID::weekly)->schedule.weekday, 6);
    EXPECT_EQ(r.reminders.record(GuideID::weekly)->schedule.hour, 16);
    EXPECT_EQ(r.state(Habit::weekly), HabitState::done);
    EXPECT_TRUE(r.model.setUp());
    EXPECT_GT(changed.count(), 0);
    // Nothing calls the model between this and the next check: the state follows the reminder
    // without a move to another page.
    r.reminders.turnOff(GuideID::weekly);
    EXPECT_EQ(r.state(Habit::weekly), HabitState::later);

    Walk m(4);
    m.setUpReminder();
    ASSERT_TRUE(m.reminders.record(GuideID::ageing).has_value());
    // The same helper gives a monthly schedule on this page because it picked the ageing guide.
    EXPECT_EQ(m.reminders.record(GuideID::ageing)->schedule.cadence, ReminderSchedule::Cadence::monthly);
    EXPECT_EQ(m.state(Habit::monthly), HabitState::done);
}
