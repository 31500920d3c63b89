/*
 * Checks the app-level model through its public calls, values and signals: which commands the
 * onboarding blocks, when the sidebar shows, which notes it carries, and how two settings are
 * passed on. Most cases walk one model through a sequence of states, so later checks build on the
 * earlier steps. The keyboard hints and reduced motion live in shared objects that outlast a
 * single model, which is why the fixture resets the first and the last case puts back the second.
 */
#include "App/Shell/AppModels.h"
#include "Platform/DesktopSettings.h"

#include <gtest/gtest.h>

#include <QSettings>
#include <QSignalSpy>

namespace {

// Every case starts from a fresh app state and the hints off.
struct AppModelsTest : ::testing::Test {
    // The test framework builds a new fixture, and so a new model, for each case. The hints need
    // SetUp() because their value is also kept in QSettings, where an earlier case may have left
    // it on.
    AppModels models{nullptr};
    void SetUp() override { models.settings()->setShowKeyboardShortcuts(false); }
};

}

TEST_F(AppModelsTest, MenuItemsFollowTheOnboarding)
{
    struct Case {
        bool onboardingDone;
        bool replayAvailable;
        bool spaces;
        bool replay;
    };
    // Spaces depend on the onboarding alone; replay needs both flags. In the second row a replay
    // is available but the onboarding isn't done, so both are off.
    const Case cases[] = {
        {true, true, true, true},
        {false, true, false, false},
        // Without an onboarding model there is nothing to replay.
        {true, false, true, false},
        {false, false, false, false},
    };
    for (const auto &c : cases) {
        models.setOnboardingDone(c.onboardingDone);
        models.setReplayAvailable(c.replayAvailable);
        EXPECT_EQ(models.property("spacesEnabled").toBool(), c.spaces) << c.onboardingDone << c.replayAvailable;
        EXPECT_EQ(models.replayEnabled(), c.replay) << c.onboardingDone << c.replayAvailable;

        // A new spy per row counts only that row's requests. The call itself is made even where
        // replay is off, to show that the model refuses it and doesn't rely on a greyed menu item.
        QSignalSpy replays(&models, &AppModels::replayRequested);
        models.replayWelcome();
        EXPECT_EQ(replays.count(), c.replay ? 1 : 0);
    }
}

TEST_F(AppModelsTest, GreyedSpaceCommandsDoNothing)
{
    models.setOnboardingDone(false);
    models.chooseSpace(QStringLiteral("history"));
    // The refused choice isn't kept for later either: the space changes only through the second
    // call, made after the onboarding.
    EXPECT_EQ(models.shell()->space(), Space::cleanup);

    models.setOnboardingDone(true);
    models.chooseSpace(QStringLiteral("history"));
    EXPECT_EQ(models.shell()->space(), Space::history);
}

// Two things can hide the sidebar here, the onboarding and the user's toggle. The case shows that
// ending the first doesn't cancel the second, and that choosing a space does.
TEST_F(AppModelsTest, SidebarToggledDuringOnboardingShowsOnlyOnceItIsDone)
{
    models.setOnboardingDone(false);
    EXPECT_FALSE(models.sidebarShown());
    models.toggleSidebar(); // hides by override, unseen
    EXPECT_FALSE(models.sidebarShown());

    QSignalSpy shown(&models, &AppModels::sidebarShownChanged);
    models.setOnboardingDone(true);
    // The override still decides.
    EXPECT_FALSE(models.sidebarShown());
    // The sidebar was hidden before and after, so there is no change to announce. The first signal
    // comes with the space choice below.
    EXPECT_EQ(shown.count(), 0);
    models.chooseSpace(QStringLiteral("learn"));
    EXPECT_TRUE(models.sidebarShown());
    EXPECT_EQ(shown.count(), 1);
}

TEST_F(AppModelsTest, CleanupStepsDriveTheFlowAndTheTidyNote)
{
    QSignalSpy notes(&models, &AppModels::sidebarNotesChanged);
    models.setCleanupInProgress(true);
    EXPECT_TRUE(models.shell()->isFlowActive());
    EXPECT_FALSE(models.sidebarShown());
    EXPECT_EQ(models.sidebarNotes().value(QStringLiteral("cleanup")).toString(), QStringLiteral("In progress"));
    // A missing entry and an empty one both read as an empty text here, so either form passes.
    EXPECT_EQ(models.sidebarNotes().value(QStringLiteral("history")).toString(), QString());
    EXPECT_EQ(models.sidebarNotes().value(QStringLiteral("learn")).toString(), QString());
    EXPECT_EQ(notes.count(), 1);

    // Another step of the same cleanup keeps a sidebar the user brought back.
    models.toggleSidebar();
    // The flow is already active, so this repeats a state and must not hide the sidebar as the
    // first call did.
    models.setCleanupInProgress(true);
    EXPECT_TRUE(models.sidebarShown());

    // "In progress" shows whichever space is on show.
    models.chooseSpace(QStringLiteral("history"));
    EXPECT_EQ(models.sidebarNote(QStringLiteral("cleanup")), QStringLiteral("In progress"));

    models.setCleanupInProgress(false);
    EXPECT_EQ(models.sidebarNote(QStringLiteral("cleanup")), QString());
}

// The introduction covers the progress note without ending the cleanup. Once it is dismissed, "In
// progress" returns with no further call to setCleanupInProgress().
TEST_F(AppModelsTest, IntroductionNotesWinUntilDismissed)
{
    models.setCleanupInProgress(true);
    models.setShowSpaceIntro(true);
    const QVariantMap intro = models.sidebarNotes();
    EXPECT_EQ(intro.value(QStringLiteral("cleanup")).toString(), QStringLiteral("Clean up a folder"));
    EXPECT_EQ(intro.value(QStringLiteral("history")).toString(), QStringLiteral("Find or undo a cleanup"));
    EXPECT_EQ(intro.value(QStringLiteral("learn")).toString(), QStringLiteral("Keep it tidy"));

    QSignalSpy dismissed(&models, &AppModels::spaceIntroDismissed);
    models.dismissSpaceIntro();
    EXPECT_FALSE(models.showSpaceIntro());
    EXPECT_EQ(dismissed.count(), 1);
    EXPECT_EQ(models.sidebarNote(QStringLiteral("cleanup")), QStringLiteral("In progress"));
}

TEST_F(AppModelsTest, ReminderClickBringsTidyAndHidesTheSidebarInAFlow)
{
    models.setCleanupInProgress(true);
    models.chooseSpace(QStringLiteral("history"));
    // Choosing a space has brought the sidebar back although the cleanup still runs. Without this
    // the check after the reminder would prove nothing, as the sidebar might have been hidden all
    // along.
    ASSERT_TRUE(models.sidebarShown());
    models.reminderOpened();
    EXPECT_EQ(models.shell()->space(), Space::cleanup);
    EXPECT_FALSE(models.sidebarShown());

    // During the onboarding it picks the space shown once it is done.
    models.chooseSpace(QStringLiteral("learn"));
    // The space is chosen before the onboarding is switched back on, since chooseSpace() does
    // nothing during it. reminderOpened() isn't held back in that way and still moves to the
    // cleanup space.
    models.setOnboardingDone(false);
    models.reminderOpened();
    EXPECT_EQ(models.shell()->space(), Space::cleanup);
}

TEST_F(AppModelsTest, SpaceRowsKnowTheirSymbolAndKey)
{
    EXPECT_EQ(models.spaces(), QStringList({QStringLiteral("cleanup"), QStringLiteral("history"), QStringLiteral("learn")}));
    EXPECT_EQ(models.spaceSymbol(QStringLiteral("history")), QStringLiteral("clock.arrow.circlepath"));
    EXPECT_EQ(models.spaceShortcut(QStringLiteral("learn")), QStringLiteral("Ctrl+3"));
    EXPECT_EQ(models.spaceTitle(QStringLiteral("cleanup")), QStringLiteral("Tidy"));
    // Lookups go by id, not by shown title: "Tidy" is the title of "cleanup" and no id, so it
    // gives an empty text.
    EXPECT_TRUE(models.spaceTitle(QStringLiteral("Tidy")).isEmpty());
}

TEST_F(AppModelsTest, KeyboardHintsSettingIsStoredAndShared)
{
    // Created after SetUp() has turned the hints off, so that change isn't counted.
    QSignalSpy changed(models.settings(), &AppSettings::showKeyboardShortcutsChanged);
    models.toggleKeyboardShortcuts();
    EXPECT_TRUE(AppSettings::instance()->showKeyboardShortcuts());
    EXPECT_TRUE(QSettings().value(QStringLiteral("showKeyboardShortcuts")).toBool());
    models.settings()->setShowKeyboardShortcuts(true); // no change, no signal
    models.toggleKeyboardShortcuts();
    EXPECT_FALSE(QSettings().value(QStringLiteral("showKeyboardShortcuts")).toBool());
    // Off to on and on to off make two; setting the value it already has adds none.
    EXPECT_EQ(changed.count(), 2);
}

// The settings file is the user's to edit: only a clear "on" turns the hints on.
TEST_F(AppModelsTest, KeyboardHintsSettingIsReadStrictly)
{
    // QVariant's own toBool() takes nearly any text as true, "maybe" and "yes please" included, so
    // a reader that relied on it would fail these rows.
    const std::pair<QVariant, bool> cases[] = {
        {QStringLiteral("true"), true}, {QStringLiteral("1"), true}, {true, true},
        {QStringLiteral("false"), false}, {QStringLiteral("maybe"), false}, {QStringLiteral("yes please"), false},
        {QStringLiteral(""), false}, {QVariant(), false},
    };
    for (const auto &[stored, on] : cases) {
        QSettings().setValue(QStringLiteral("showKeyboardShortcuts"), stored);
        EXPECT_EQ(AppSettings::storedShowKeyboardShortcuts(), on) << stored.toString().toStdString();
    }
    // Removing the key tests a setting that was never stored, apart from the row above that stores
    // an invalid value. It also leaves no odd value behind for other cases.
    QSettings().remove(QStringLiteral("showKeyboardShortcuts"));
    EXPECT_FALSE(AppSettings::storedShowKeyboardShortcuts()) << "missing: off";
}

TEST_F(AppModelsTest, ReduceMotionCanBePinnedAndIsPassedOn)
{
    QSignalSpy changed(&models, &AppModels::reduceMotionChanged);
    // The starting value can differ between desktops, so the case works with its opposite and not
    // with a fixed true or false.
    const bool before = models.reduceMotion();
    DesktopSettings::instance()->setReduceMotion(!before);
    EXPECT_EQ(models.reduceMotion(), !before);
    // The same value again must stay silent, which keeps the count at 1.
    DesktopSettings::instance()->setReduceMotion(!before);
    EXPECT_EQ(changed.count(), 1);
    // The settings object is shared, so the starting value is put back for later cases. This comes
    // after the count, as it is a change of its own.
    DesktopSettings::instance()->setReduceMotion(before);
}
