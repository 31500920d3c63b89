/*
 * Exercises the settings window next to the main window, with one set of models behind both.
 * Changes are made through accessible presses and keys, then checked in the controls, in the
 * session or reminders behind them, and in places after a new session has been started on the same
 * files. Reminder work waits in a manual executor, so a press has to be followed by drain() and
 * then by a settle before the cards show the outcome. The later tests check that a reminder
 * changed in Learn or in settings shows up in the other place as well.
 */
#include "App/Shell/AppModels.h"
#include "App/Learn/HabitModels.h"
#include "App/Settings/SettingsModel.h"
#include "ComponentStage.h"
#include "Platform/Clock.h"
#include "Platform/DesktopSettings.h"

#include "FakeFileRevealer.h"
#include "HabitFakes.h"
#include "SessionFixtures.h"
#include "ViewTestSupport.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>
#include <QGuiApplication>
#include <QKeyEvent>

namespace {

// The main window with its settings window, a session on private stores and
// the habit models on fake desktop services.
struct SettingsViewTest : ::testing::Test {
    // Declared first and therefore destroyed last: its data folder holds the reminder and
    // onboarding files and also serves as the home folder.
    SessionHarness harness;
    // Holds reminder work until a test calls drain(), which lets the test decide when a press
    // takes effect.
    SessionManualExecutor habitExecutor;
    FixedClock clock{QDateTime(QDate(2026, 12, 18), QTime(12, 0), QTimeZone::utc()), QTimeZone::utc()};
    // Kept here as well as handed to Reminders, so tests can count the notifications that are
    // waiting.
    std::shared_ptr<FakeReminderScheduler> notifications = std::make_shared<FakeReminderScheduler>();
    std::shared_ptr<FakeScreenshotSettings> screenshots = std::make_shared<FakeScreenshotSettings>();
    Reminders reminders{harness.data.filePath("reminders.json"),
                        {notifications, std::make_shared<FakeCalendarStore>(), std::make_shared<FakeAppLauncher>(),
                         &habitExecutor, &clock}};
    SystemActions actions{screenshots, std::make_shared<FakeAppLauncher>(), &habitExecutor};
    Onboarding onboarding{harness.data.filePath("onboarding.json"), true};
    AppModels models{nullptr};
    // Built from the addresses of the three members above, so it has to stay below them.
    HabitModels habits{&reminders, &onboarding, &actions, nullptr};
    std::shared_ptr<FakeFileRevealer> revealer = std::make_shared<FakeFileRevealer>();
    // Last of the objects that depend on one another, so the windows are torn down before the
    // models they show.
    ComponentStage stage{{1080, 720}};

    QByteArray realHome = qgetenv("HOME");

    // QSettings outlives a single test, so it is cleared to keep one test's switches from reaching
    // the next. HOME, reduced motion, the habit models, the session and the revealer are all in
    // place before the window is built.
    void SetUp() override
    {
        // The suggested screenshot folder is made inside the home folder.
        qputenv("HOME", QFile::encodeName(harness.data.path()));
        QSettings().clear();
        DesktopSettings::instance()->setReduceMotion(true);
        habits.follow(models);
        models.setSession(&harness.start());
        models.setFileRevealer(revealer);
        ASSERT_TRUE(openMainWindow(stage));
    }
    // Detaches the session while the window, the models and the session itself still exist; member
    // destruction starts only after this.
    void TearDown() override
    {
        models.setSession(nullptr);
        qputenv("HOME", realHome);
    }

    // The window is a child of the main window and is there even while hidden, so a result that is
    // not null does not mean it is open. Visibility has to be checked separately.
    QQuickWindow *settingsWindow() const
    {
        return stage.window()->findChild<QQuickWindow *>(QStringLiteral("settingsWindow"));
    }
    // Takes the window as a parameter because the same item name, such as a reminder card's, can
    // appear in both windows.
    QQuickItem *find(QQuickWindow *window, const QString &name) const { return findShown(window->contentItem(), name); }
    QQuickItem *inSettings(const QString &name) const { return find(settingsWindow(), name); }
    QQuickItem *inMain(const QString &name) const { return find(stage.window(), name); }
    // An absent model gives an empty optional, which is unequal to every tab, so the comparison
    // fails without a crash.
    std::optional<SettingsModel::Tab> tab() const
    {
        auto *model = settingsWindow()->findChild<SettingsModel *>(QStringLiteral("settingsModel"));
        return model ? std::optional(model->tab()) : std::nullopt;
    }
    // Presses a control the way a screen reader does.
    void press(QQuickItem *item)
    {
        ASSERT_NO_FATAL_FAILURE(pressAccessibly(item));
        stage.settle(100);
    }
    // Closing hides the window but does not destroy it; the same object is found and shown again
    // later.
    void closeSettings()
    {
        settingsWindow()->close();
        stage.settle(100);
    }
};

}

// Opens the window twice, by shortcut and by menu, to show that the tab goes back to General while
// the changed settings remain.
TEST_F(SettingsViewTest, OpensByKeyAndMenuAlwaysOnGeneralAndKeepsWhatChanged)
{
    ASSERT_NE(settingsWindow(), nullptr);
    EXPECT_FALSE(settingsWindow()->isVisible());

    // Ctrl+, in the main window.
    stage.keyClick(Qt::Key_Comma, Qt::ControlModifier);
    stage.settle(100);
    ASSERT_TRUE(settingsWindow()->isVisible());
    EXPECT_EQ(tab(), SettingsModel::Tab::General);
    EXPECT_EQ(settingsWindow()->width(), 600);

    // Cleanups: pick "By date" with the keyboard, and switch text reading off.
    press(inSettings("settingsTab_cleanups"));
    EXPECT_EQ(tab(), SettingsModel::Tab::Cleanups);
    EXPECT_EQ(inSettings("settingsSystemNote")->property("text").toString(),
              "Setup opens on the system Nimbrel suggests from your answers. You can still look at the others.");
    QQuickItem *picker = inSettings("settingsSystemPicker");
    ASSERT_NE(picker, nullptr);
    picker->forceActiveFocus();
    settingsWindow()->requestActivate();
    // The keys are sent to the settings window directly, as stage.keyClick() goes to the main one.
    // Three steps down from the first entry reach index 3, "By date", the index read back after
    // reopening.
    for (int i = 0; i < 3; ++i) {
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QGuiApplication::sendEvent(settingsWindow(), &down);
        QKeyEvent up(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier);
        QGuiApplication::sendEvent(settingsWindow(), &up);
    }
    stage.settle(100);
    EXPECT_EQ(harness.session->cleanupDefaults().system, CleanupDefaults::SystemPreference::dateBased);
    EXPECT_EQ(inSettings("settingsSystemNote")->property("text").toString(),
              "Setup opens on this system and marks it as your default. You can still switch for one cleanup.");
    press(inSettings("switch:Read text in documents"));
    EXPECT_FALSE(harness.session->cleanupDefaults().options.readText);

    // Closed and opened again from File › Settings…: one window, on General.
    closeSettings();
    press(inMain("menuTitleFile"));
    QQuickItem *item = nullptr;
    // The menu entry is looked up by class name and text among all objects under the window, since
    // it is not found through the visible items as the other controls are. The class is matched by
    // its name, so its private Qt header is not needed.
    for (QObject *object : stage.window()->findChildren<QObject *>()) {
        if (object->inherits("QQuickMenuItem") && object->property("text").toString() == QStringLiteral("Settings\u2026"))
            item = qobject_cast<QQuickItem *>(object);
    }
    ASSERT_NE(item, nullptr);
    press(item);
    ASSERT_TRUE(settingsWindow()->isVisible());
    EXPECT_EQ(tab(), SettingsModel::Tab::General);
    // Guards against the menu creating a second window beside the one that the shortcut opened.
    EXPECT_EQ(stage.window()->findChildren<QQuickWindow *>(QStringLiteral("settingsWindow")).size(), 1);
    press(inSettings("settingsTab_cleanups"));
    EXPECT_EQ(inSettings("settingsSystemPicker")->property("currentIndex").toInt(), 3);
    EXPECT_FALSE(inSettings("switch:Read text in documents")->property("checked").toBool());

    // A session started afresh on the same files starts a cleanup with them.
    models.setSession(nullptr);
    // The models have already let go of the old session, which this call replaces. The new one has
    // only the stored files to learn the defaults from.
    Session &again = harness.start();
    models.setSession(&again);
    EXPECT_EQ(again.cleanupDefaults().system, CleanupDefaults::SystemPreference::dateBased);
    // These answers speak of projects, so ending up with DateBased shows that the saved preference
    // wins over them.
    again.setAnswers({Purpose::Work, Thinking::Projects, Finding::Browse});
    again.applySystemPreference();
    EXPECT_EQ(again.chosenSystem(), FolderSystemKind::DateBased);
    EXPECT_FALSE(again.planOptions().readText);
}

// Checks that three controls on the General tab reach the shared models, the file revealer and the
// onboarding.
TEST_F(SettingsViewTest, GeneralReplaysTheWelcomeAndShowsTheDataFolder)
{
    models.openSettings();
    stage.settle(100);
    EXPECT_EQ(inSettings("settingsReplayNote")->property("text").toString(),
              "Plays the welcome and \u201Cwhy this happens\u201D again in the main window.");
    press(inSettings("switch:Show keyboard hints"));
    EXPECT_TRUE(models.settings()->showKeyboardShortcuts());

    press(inSettings("settingsShowData"));
    EXPECT_EQ(revealer->revealed.size(), 1);

    // A replay puts the story back on the hero stage and sets replaying(). While that lasts the
    // button is disabled, so a second replay cannot be started on top of it.
    press(inSettings("settingsReplayWelcome"));
    EXPECT_EQ(onboarding.stage(), Onboarding::Stage::hero);
    EXPECT_TRUE(onboarding.replaying());
    EXPECT_FALSE(inSettings("settingsReplayWelcome")->isEnabled());
}

// The editor sheet writes to the session as it is used; its Done button just closes it.
TEST_F(SettingsViewTest, TheOwnStructureOpensInASheetAndIsSaved)
{
    models.openSettings();
    stage.settle(100);
    press(inSettings("settingsTab_cleanups"));
    QQuickItem *button = inSettings("settingsStructureButton");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->property("text").toString(), "Set up my own structure\u2026");
    press(button);
    // The sheet is a window of its own below the settings window, so it is found as a child window
    // and its controls are searched for inside it.
    auto *sheet = settingsWindow()->findChild<QQuickWindow *>(QStringLiteral("structureSheet"));
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->isVisible());
    ASSERT_TRUE(harness.session->customStructure().has_value());
    // Remembered instead of fixed, because the number of folders to begin with depends on the
    // structure the sheet started from.
    const qsizetype folders = harness.session->customStructure()->folders.size();
    press(find(sheet, "addFolder"));
    EXPECT_EQ(harness.session->customStructure()->folders.size(), folders + 1);
    press(find(sheet, "structureSheetDone"));
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_EQ(inSettings("settingsStructureButton")->property("text").toString(), "Edit my own structure\u2026");
    // Saved as it went.
    models.setSession(nullptr);
    // Reads the structure through a new session, so the added folder can only have come from
    // storage.
    EXPECT_EQ(harness.start().customStructure()->folders.size(), folders + 1);
    // The harness now owns a different session than before, so the models are given the new one.
    models.setSession(harness.session.get());
}

// Sets a weekly reminder and turns it off again, watching the card, the stored record and the
// waiting notification together.
TEST_F(SettingsViewTest, TheHabitsTabSetsUpAndTurnsOffThroughTheSharedModels)
{
    models.openSettings();
    stage.settle(100);
    press(inSettings("settingsTab_habits"));
    QQuickItem *weekly = inSettings("reminderCard_weekly");
    ASSERT_NE(weekly, nullptr);
    EXPECT_EQ(weekly->property("title").toString(), "Make it a habit");
    EXPECT_EQ(inSettings("reminderCard_ageing")->property("title").toString(), "Make it a habit");
    EXPECT_EQ(inSettings("screenshotCard")->property("title").toString(), "Let Nimbrel set it up");

    // The weekly and monthly cards use the same names for their inner controls, so a search
    // through the whole window could return the other card's button. This one stays within the
    // card and skips hidden items.
    const auto inCard = [&](QQuickItem *card, const char *name) -> QQuickItem * {
        QList<QQuickItem *> all = itemsUnder(card);
        for (QQuickItem *item : all) {
            if (item->objectName() == QLatin1String(name) && item->isVisible())
                return item;
        }
        return nullptr;
    };
    press(inCard(weekly, "remindByNotification"));
    // The order matters: drain() carries out the queued reminder work, and the settle after it
    // lets the card take on the new state.
    habitExecutor.drain();
    stage.settle(100);
    ASSERT_TRUE(reminders.record(GuideID::weekly).has_value());
    EXPECT_EQ(notifications->pending.size(), 1);
    EXPECT_EQ(weekly->property("title").toString(), "Reminder is on");
    // The expected text is built with Reminders::summary(), so it follows that function's wording
    // for the weekly schedule.
    EXPECT_EQ(inCard(weekly, "reminderNote")->property("text").toString(),
              "Done. Nimbrel will remind you " + Reminders::summary({6, 16, 0, ReminderSchedule::Cadence::weekly}) + ".");
    // The monthly card is another guide's.
    EXPECT_EQ(inSettings("reminderCard_ageing")->property("title").toString(), "Make it a habit");

    // Turning off has to clear both the record and the scheduled notification; a leftover
    // notification would still go off after the card says the reminder is gone.
    press(inCard(weekly, "reminderTurnOff"));
    habitExecutor.drain();
    stage.settle(100);
    EXPECT_FALSE(reminders.record(GuideID::weekly).has_value());
    EXPECT_TRUE(notifications->pending.isEmpty());
    EXPECT_EQ(weekly->property("title").toString(), "Make it a habit");

    // Unlike the reminders, the outcome here is checked right after the press, with no drain() in
    // between.
    press(inSettings("screenshotSuggested"));
    EXPECT_EQ(inSettings("screenshotCard")->property("title").toString(), "You\u2019re all set");
    EXPECT_EQ(screenshots->value, QDir::homePath() + "/Pictures/Screenshots");
}

// Goes the other way round as well: set in the main window, turned off in settings, with the Learn
// card still open behind it.
TEST_F(SettingsViewTest, ARemindersSetInLearnShowsInSettingsAndTurningItOffThereShowsInLearn)
{
    models.chooseSpace(QStringLiteral("learn"));
    models.shell()->setOpenGuide(GuideID::weekly);
    stage.settle(200);
    press(inMain("remindByNotification"));
    habitExecutor.drain();
    stage.settle(100);
    ASSERT_TRUE(reminders.record(GuideID::weekly).has_value());
    EXPECT_EQ(inMain("reminderCard_weekly")->property("title").toString(), "Reminder is on");

    models.openSettings();
    stage.settle(100);
    press(inSettings("settingsTab_habits"));
    EXPECT_EQ(inSettings("reminderCard_weekly")->property("title").toString(), "Reminder is on");
    EXPECT_EQ(inSettings("reminderLine")->property("text").toString(),
              "Reminder: " + Reminders::summary({6, 16, 0, ReminderSchedule::Cadence::weekly}) + " \u00B7 Nimbrel notification");
    // No search within a card is needed here: the weekly reminder is the one that is on.
    press(inSettings("reminderTurnOff"));
    habitExecutor.drain();
    stage.settle(100);
    EXPECT_FALSE(reminders.record(GuideID::weekly).has_value());
    // The guide was not reopened, so the card must have followed the shared reminders by itself
    // and offers the notification button again.
    EXPECT_EQ(inMain("reminderCard_weekly")->property("title").toString(), "Make it a habit");
    EXPECT_NE(inMain("remindByNotification"), nullptr);
}

// Compares the welcome on a first run, which has a settings link and no close button, with a
// replay, where it is the reverse.
TEST_F(SettingsViewTest, TheWelcomesSettingsLinkOpensTheWindowOnTheFirstRunOnly)
{
    // Puts the running story on the hero stage directly, without a replay, so it counts as a first
    // run.
    onboarding.setStageRaw(QStringLiteral("hero"));
    stage.settle(300);
    press(inMain("heroSettings"));
    ASSERT_TRUE(settingsWindow()->isVisible());
    EXPECT_EQ(tab(), SettingsModel::Tab::General);
    // Replaying the welcome from there: the story shows again, without the link.
    closeSettings();
    // The stage is set to done before replay() is called, so what follows is a repeat of a
    // finished story and not a first run.
    onboarding.setStageRaw(QStringLiteral("done"));
    onboarding.replay();
    stage.settle(300);
    EXPECT_EQ(inMain("heroSettings"), nullptr);
    EXPECT_NE(inMain("heroClose"), nullptr);
}
