#include "App/AppModels.h"
#include "App/ComponentStage.h"
#include "Platform/DesktopSettings.h"

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>

namespace {

// Every item drawn in the window, whichever QObject owns it.
void collect(QQuickItem *item, QList<QQuickItem *> &into)
{
    into << item;
    for (QQuickItem *child : item->childItems())
        collect(child, into);
}

struct MainWindowTest : ::testing::Test {
    AppModels models{nullptr};
    ComponentStage stage{{1080, 720}};

    void SetUp() override
    {
        DesktopSettings::instance()->setReduceMotion(true);
        models.settings()->setShowKeyboardShortcuts(false);
    }
    void open()
    {
        QString error;
        ASSERT_TRUE(stage.loadWindow(QStringLiteral("Main.qml"), &error)) << error.toStdString();
        stage.settle(100);
    }
    QList<QQuickItem *> items() const
    {
        QList<QQuickItem *> all;
        collect(stage.window()->contentItem(), all);
        return all;
    }
    QQuickItem *find(const char *name) const
    {
        for (QQuickItem *item : items()) {
            if (item->objectName() == QLatin1String(name))
                return item;
        }
        return nullptr;
    }
    // The space whose screen is on show (a Screen that knows its space).
    QString spaceOnScreen() const
    {
        QString shown;
        for (QQuickItem *item : items()) {
            if (item->property("maxWidth").isValid() && item->isVisible() && item->opacity() > 0.99)
                shown = item->property("space").toString();
        }
        return shown;
    }
    int visibleSpaceCaps() const
    {
        int visible = 0;
        for (QQuickItem *item : items())
            visible += item->objectName() == QLatin1String("spaceKeyCap") && item->isVisible();
        return visible;
    }
};

}

// The menu item, the sidebar switch and the key caps show one setting.
TEST_F(MainWindowTest, KeyboardHintsAreOneSettingForMenuSwitchAndCaps)
{
    open();
    QQuickItem *hintsSwitch = find("keyboardHintsSwitch");
    ASSERT_NE(hintsSwitch, nullptr);
    EXPECT_FALSE(hintsSwitch->property("checked").toBool());
    EXPECT_EQ(visibleSpaceCaps(), 0);

    // The menu's key equivalent.
    stage.keyClick(Qt::Key_Slash, Qt::ControlModifier);
    stage.settle(50);
    EXPECT_TRUE(models.settings()->showKeyboardShortcuts());
    EXPECT_TRUE(hintsSwitch->property("checked").toBool());
    EXPECT_EQ(visibleSpaceCaps(), 3);

    // The sidebar switch.
    stage.mouseMove(stage.centreOf(hintsSwitch));
    stage.mousePress(stage.centreOf(hintsSwitch));
    stage.mouseRelease(stage.centreOf(hintsSwitch));
    stage.settle(50);
    EXPECT_FALSE(models.settings()->showKeyboardShortcuts());
    EXPECT_EQ(visibleSpaceCaps(), 0);

    // And the menu again, after the switch moved the setting.
    stage.keyClick(Qt::Key_Slash, Qt::ControlModifier);
    stage.settle(50);
    EXPECT_TRUE(models.settings()->showKeyboardShortcuts());
    EXPECT_TRUE(hintsSwitch->property("checked").toBool());
}

TEST_F(MainWindowTest, SpaceKeysWorkOnlyOnceTheOnboardingIsDone)
{
    models.setOnboardingDone(false);
    open();
    EXPECT_EQ(spaceOnScreen(), QString());
    stage.keyClick(Qt::Key_2, Qt::ControlModifier);
    EXPECT_EQ(models.shell()->space(), Space::cleanup);

    models.setOnboardingDone(true);
    stage.settle(400);
    EXPECT_EQ(spaceOnScreen(), QStringLiteral("cleanup"));
    stage.keyClick(Qt::Key_2, Qt::ControlModifier);
    EXPECT_EQ(models.shell()->space(), Space::history);
    stage.settle(400);
    EXPECT_EQ(spaceOnScreen(), QStringLiteral("history"));
    stage.keyClick(Qt::Key_3, Qt::ControlModifier);
    EXPECT_EQ(models.shell()->space(), Space::learn);
    stage.settle(400);
    EXPECT_EQ(spaceOnScreen(), QStringLiteral("learn"));
}

TEST_F(MainWindowTest, SidebarKeyAndRowsMoveTheShell)
{
    open();
    QQuickItem *holder = find("sidebarHolder");
    ASSERT_NE(holder, nullptr);
    EXPECT_GT(holder->width(), 0);

    models.setCleanupInProgress(true);
    stage.settle(400); // it fades first
    EXPECT_FALSE(holder->isVisible());

    stage.keyClick(Qt::Key_Backslash, Qt::ControlModifier);
    stage.settle(50);
    EXPECT_TRUE(models.sidebarShown());
    EXPECT_TRUE(holder->isVisible());

    // Clicking the History row changes the space and keeps the sidebar.
    QQuickItem *historyRow = nullptr;
    for (QQuickItem *item : items()) {
        if (item->property("space").toString() == QStringLiteral("history") && item->property("selected").isValid())
            historyRow = item;
    }
    ASSERT_NE(historyRow, nullptr);
    stage.mouseMove(stage.centreOf(historyRow));
    stage.mousePress(stage.centreOf(historyRow));
    stage.mouseRelease(stage.centreOf(historyRow));
    stage.settle(50);
    EXPECT_EQ(models.shell()->space(), Space::history);
    EXPECT_TRUE(models.sidebarShown());
}
