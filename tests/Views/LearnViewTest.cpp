#include "App/AppModels.h"
#include "App/ComponentStage.h"
#include "App/HabitModels.h"
#include "Platform/Clock.h"
#include "Platform/DesktopSettings.h"

#include "HabitFakes.h"
#include "SessionManualExecutor.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>

namespace {

void collect(QQuickItem *item, QList<QQuickItem *> &into)
{
    into << item;
    for (QQuickItem *child : item->childItems())
        collect(child, into);
}

// The main window on the Learn space, with the habit models on fake desktop services.
struct LearnViewTest : ::testing::Test {
    QTemporaryDir dir;
    SessionManualExecutor executor;
    FixedClock clock{QDateTime(QDate(2026, 12, 18), QTime(12, 0), QTimeZone::utc()), QTimeZone::utc()};
    std::shared_ptr<FakeScreenshotSettings> screenshots = std::make_shared<FakeScreenshotSettings>();
    Reminders reminders{dir.filePath("reminders.json"),
                        {std::make_shared<FakeReminderScheduler>(), std::make_shared<FakeCalendarStore>(),
                         std::make_shared<FakeAppLauncher>(), &executor, &clock}};
    SystemActions actions{screenshots, std::make_shared<FakeAppLauncher>(), &executor};
    Onboarding onboarding{dir.filePath("onboarding.json"), true};
    AppModels models{nullptr};
    HabitModels habits{&reminders, &onboarding, &actions, nullptr};
    ComponentStage stage{{1080, 720}};

    void SetUp() override
    {
        DesktopSettings::instance()->setReduceMotion(true);
        habits.follow(models);
        models.shell()->setSpace(Space::learn);
    }
    void open()
    {
        QString error;
        ASSERT_TRUE(stage.loadWindow(QStringLiteral("Main.qml"), &error)) << error.toStdString();
        stage.settle(100);
    }
    QQuickItem *find(const QString &name) const
    {
        QList<QQuickItem *> all;
        collect(stage.window()->contentItem(), all);
        for (QQuickItem *item : all) {
            if (item->objectName() == name && item->isVisible())
                return item;
        }
        return nullptr;
    }
    QString textOf(const QString &name) const
    {
        QQuickItem *item = find(name);
        return item ? item->property("text").toString() : QStringLiteral("<none>");
    }
    // Presses a control the way a screen reader does.
    void press(const QString &name)
    {
        QQuickItem *item = find(name);
        ASSERT_NE(item, nullptr) << name.toStdString();
        QAccessibleInterface *element = QAccessible::queryAccessibleInterface(item);
        ASSERT_NE(element, nullptr);
        ASSERT_NE(element->actionInterface(), nullptr);
        element->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        stage.settle(100);
    }
};

}

TEST_F(LearnViewTest, GuideRowsOpenTheirPagesAndThePagesLeadOnAndBack)
{
    open();
    for (GuideID id : allGuideIDs) {
        QQuickItem *row = find(QStringLiteral("guideRow_") + rawValue(id));
        ASSERT_NE(row, nullptr) << rawValue(id).toStdString();
    }
    EXPECT_EQ(QAccessible::queryAccessibleInterface(find("guideRow_screenshots"))->text(QAccessible::Name),
              "Give screenshots their own folder. Stop screenshots landing loose in Pictures. Takes a minute. About "
              "1 minutes.");

    press("guideRow_screenshots");
    EXPECT_EQ(models.shell()->openGuide(), GuideID::screenshots);
    EXPECT_EQ(find("guideRow_downloads"), nullptr);
    EXPECT_EQ(textOf("guideTitle"), "Give screenshots their own folder");
    EXPECT_EQ(textOf("guideMinutes"), "1 minute");
    EXPECT_NE(find("guideTip"), nullptr);

    // Step by step through the catalogue with "Next".
    const struct {
        GuideID after;
        const char *title;
        bool hasTip;
    } walk[] = {
        {GuideID::naming, "Name files date first", true},
        {GuideID::goodName, "How a good name works", false},
        {GuideID::weekly, "A five-minute weekly tidy", false},
        {GuideID::ageing, "Let Downloads age out, by hand", false},
    };
    for (const auto &step : walk) {
        press("nextGuideButton");
        EXPECT_EQ(models.shell()->openGuide(), step.after);
        EXPECT_EQ(textOf("guideTitle"), step.title);
        EXPECT_EQ(find("guideTip") != nullptr, step.hasTip) << step.title;
    }
    // The last guide leads nowhere; Escape goes back to the list.
    EXPECT_EQ(find("nextGuideButton"), nullptr);
    stage.keyClick(Qt::Key_Escape);
    stage.settle(100);
    EXPECT_FALSE(models.shell()->openGuide().has_value());
    EXPECT_NE(find("guideRow_ageing"), nullptr);
}

TEST_F(LearnViewTest, StepsShowTheirBoldSpansAndAreSpokenWithTheirNumber)
{
    models.shell()->setOpenGuide(GuideID::downloads);
    open();
    QList<QQuickItem *> all;
    collect(stage.window()->contentItem(), all);
    QStringList spoken;
    QStringList shown;
    for (QQuickItem *item : all) {
        if (item->objectName() == QLatin1String("guideStep"))
            spoken << QAccessible::queryAccessibleInterface(item)->text(QAccessible::Name);
        if (item->objectName() == QLatin1String("guideStepText"))
            shown << item->property("text").toString();
    }
    ASSERT_EQ(spoken.size(), 11);
    EXPECT_EQ(spoken[1], "Step 2. In General, scroll to Files and Applications.");
    EXPECT_EQ(spoken[3], "Step 1. Click the three-dot menu at the top right, then Settings.");
    EXPECT_EQ(shown[1], "In <b>General</b>, scroll to <b>Files and Applications</b>.");
}

TEST_F(LearnViewTest, SetupCardCatchesUpWithTheDesktopAndReplayOnlyRestartsTheWelcome)
{
    onboarding.setHabit("downloads", "done");
    open();
    EXPECT_EQ(textOf("setupTitle"), "Your setup: 1 of 5 done");
    EXPECT_FALSE(find("setupButton")->isEnabled());

    // A screenshot folder set elsewhere counts once the list shows again.
    screenshots->value = dir.filePath("Shots");
    press("guideRow_naming");
    press("allGuidesButton");
    EXPECT_EQ(textOf("setupTitle"), "Your setup: 2 of 5 done");

    press("replayWelcomeButton");
    EXPECT_EQ(onboarding.stage(), Onboarding::Stage::hero);
    EXPECT_TRUE(onboarding.replaying());
    EXPECT_FALSE(models.shell()->openGuide().has_value());
    EXPECT_FALSE(models.shell()->learnWalkthrough());
}

TEST_F(LearnViewTest, AnOpenGuideThatIsNoGuideShowsTheList)
{
    open();
    models.shell()->setOpenGuideRaw("nonsense");
    stage.settle(100);
    EXPECT_NE(find("guideRow_downloads"), nullptr);
}
