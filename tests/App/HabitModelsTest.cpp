/*
 * Follows the shell's flags through the first start, the welcome story and its replay. start()
 * builds the models over an onboarding file in a temporary folder and has to come first in each
 * test, since the pointers are empty until then. Steps are then taken on either side, and the
 * flags are read from models and the stored state from saved().
 */
#include "App/Shell/AppModels.h"
#include "App/Learn/HabitModels.h"

#include "HabitFakes.h"
#include "Platform/Clock.h"
#include "SessionManualExecutor.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
// The shell and the habit models as the app wires them, on test services.
class HabitModelsTest : public ::testing::Test
{
protected:
    // history stands for earlier use: with no file to read, it decides between the story and the
    // spaces. A given file has to be written before Onboarding is built, which takes its state
    // from it.
    void start(const QByteArray &onboardingFile = {}, bool history = false)
    {
        if (!onboardingFile.isEmpty()) {
            // This inner block closes the file at its end, so the bytes are on disk before
            // Onboarding reads it.
            QFile file(dir.filePath("onboarding.json"));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(onboardingFile);
        }
        onboarding = std::make_unique<Onboarding>(dir.filePath("onboarding.json"), history);
        habits = std::make_unique<HabitModels>(&reminders, onboarding.get(), &actions, nullptr);
        habits->follow(models);
    }
    // A file that cannot be opened gives an empty object, in which a flag reads as false; a check
    // of the stage next to it shows that something was saved.
    QJsonObject saved() const
    {
        QFile file(dir.filePath("onboarding.json"));
        return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
    }

    QTemporaryDir dir;
    SessionManualExecutor executor;
    FixedClock clock{QDateTime(QDate(2026, 12, 18), QTime(12, 0), QTimeZone::utc()), QTimeZone::utc()};
    Reminders reminders{dir.filePath("reminders.json"),
                        {std::make_shared<FakeReminderScheduler>(), std::make_shared<FakeCalendarStore>(),
                         std::make_shared<FakeAppLauncher>(), &executor, &clock}};
    SystemActions actions{std::make_shared<FakeScreenshotSettings>(), std::make_shared<FakeAppLauncher>(), &executor};
    AppModels models{nullptr};
    // Built in start(), and declared after the objects they point to, so they are destroyed before
    // them.
    std::unique_ptr<Onboarding> onboarding;
    std::unique_ptr<HabitModels> habits;
};
}

TEST_F(HabitModelsTest, AFirstStartShowsTheStoryAndGreysOutTheSpaces)
{
    start();
    EXPECT_FALSE(models.onboardingDone());
    EXPECT_FALSE(models.sidebarShown());
    EXPECT_FALSE(models.replayEnabled());
}

TEST_F(HabitModelsTest, AStartWithHistoryGoesStraightToTheSpaces)
{
    start({}, true);
    EXPECT_TRUE(models.onboardingDone());
    EXPECT_TRUE(models.replayEnabled());
    EXPECT_FALSE(models.showSpaceIntro());
}

TEST_F(HabitModelsTest, FinishingIntroducesTheSpacesUntilGotIt)
{
    start();
    onboarding->finish();
    EXPECT_TRUE(models.onboardingDone());
    EXPECT_TRUE(models.sidebarShown());
    EXPECT_TRUE(models.showSpaceIntro());
    models.dismissSpaceIntro();
    EXPECT_FALSE(onboarding->showSpaceIntro());
    EXPECT_FALSE(saved().value("showSpaceIntro").toBool());
    EXPECT_EQ(saved().value("stage").toString(), "done");
}

TEST_F(HabitModelsTest, ReplayTheWelcomeStartsTheStoryOverAndSavesIt)
{
    start(R"({"stage":"done","habits":["weekly","done"],"walkIndex":2,"cleanupApplied":true,"showSpaceIntro":false,"replaying":false})");
    ASSERT_TRUE(models.replayEnabled());
    models.replayWelcome();
    EXPECT_EQ(onboarding->stage(), Onboarding::Stage::hero);
    EXPECT_TRUE(onboarding->replaying());
    EXPECT_FALSE(models.onboardingDone());
    EXPECT_FALSE(models.replayEnabled());
    EXPECT_EQ(saved().value("stage").toString(), "hero");
    EXPECT_TRUE(saved().value("replaying").toBool());

    // The end of a replay brings no spaces introduction.
    onboarding->finish();
    EXPECT_TRUE(models.onboardingDone());
    EXPECT_FALSE(models.showSpaceIntro());
}
