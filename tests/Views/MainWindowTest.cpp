#include "App/Shell/AppModels.h"
#include "ComponentStage.h"
#include "ViewTestSupport.h"
#include "Platform/DesktopSettings.h"

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>

namespace {

// Every item drawn in the window, whichever QObject owns it.
struct MainWindowTest : ::testing::Test {
    AppModels models{nullptr};
    ComponentStage stage{{1080, 720}};

    void SetUp() override
    {
        quietScreens(models);
    }
    void open()
    {
        ASSERT_TRUE(openMainWindow(stage));
    }
    QList<QQuickItem *> items() const { return itemsUnder(stage.window()->contentItem()); }
    QQuickItem *find(const char *name) const { return findItem(stage.window()->contentItem(), QLatin1String(name)); }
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

// A keyboard user reaches each row with Tab and chooses it with Return.
TEST_F(MainWindowTest, TabReachesEachSidebarRowAndReturnChoosesIt)
{
    open();
    struct Step {
        int tabs; // from the previous row
        Space space;
    };
    const Step steps[] = {{1, Space::cleanup}, {1, Space::history}, {1, Space::learn}};
    models.chooseSpace(QStringLiteral("learn"));
    models.chooseSpace(QStringLiteral("history"));
    for (const auto &step : steps) {
        for (int i = 0; i < step.tabs; ++i)
            stage.keyClick(Qt::Key_Tab);
        QQuickItem *focused = stage.window()->activeFocusItem();
        ASSERT_NE(focused, nullptr);
        EXPECT_EQ(focused->property("space").toString(), rawValue(step.space));
        EXPECT_TRUE(focused->property("visualFocus").toBool());
        stage.keyClick(Qt::Key_Return);
        stage.settle(50);
        EXPECT_EQ(models.shell()->space(), step.space);
    }
}

// Each menu opens and closes again and again, whichever way it was closed
// before: a click on its title, Escape, or the keyboard.
TEST_F(MainWindowTest, MenusOpenAndCloseEveryTime)
{
    open();
    auto menuOpen = [&] {
        for (QObject *object : stage.window()->findChildren<QObject *>()) {
            if (object->inherits("QQuickMenu") && object->property("visible").toBool())
                return object->property("title").toString();
        }
        return QString();
    };
    const struct {
        const char *title;
        Qt::Key key;
    } menus[] = {{"File", Qt::Key_F}, {"View", Qt::Key_V}, {"Spaces", Qt::Key_S}, {"Help", Qt::Key_H}};
    for (const auto &menu : menus) {
        SCOPED_TRACE(menu.title);
        QQuickItem *title = find(qPrintable(QStringLiteral("menuTitle") + QLatin1String(menu.title)));
        ASSERT_NE(title, nullptr);
        const QPointF at = stage.centreOf(title);
        const QString expected = QStringLiteral("&") + QLatin1String(menu.title);
        for (int round = 0; round < 3; ++round) {
            // Click opens, click closes.
            stage.mouseMove(at);
            stage.mousePress(at);
            stage.mouseRelease(at);
            stage.settle(100);
            EXPECT_EQ(menuOpen(), expected) << "click to open, round " << round;
            stage.mousePress(at);
            stage.mouseRelease(at);
            stage.settle(100);
            EXPECT_EQ(menuOpen(), QString()) << "click to close, round " << round;
            // Click opens, Escape closes, and the next click opens again.
            stage.mousePress(at);
            stage.mouseRelease(at);
            stage.settle(100);
            EXPECT_EQ(menuOpen(), expected) << "click after click, round " << round;
            stage.keyClick(Qt::Key_Escape);
            stage.settle(100);
            EXPECT_EQ(menuOpen(), QString()) << "escape, round " << round;
            // The keyboard: Alt and the title's letter, then Escape.
            stage.keyClick(menu.key, Qt::AltModifier);
            stage.settle(100);
            EXPECT_EQ(menuOpen(), expected) << "Alt key, round " << round;
            stage.keyClick(Qt::Key_Escape);
            stage.settle(100);
            EXPECT_EQ(menuOpen(), QString()) << "escape after Alt key, round " << round;
        }
    }
    // Hovering another title while a menu is open moves to that menu.
    stage.mouseMove(stage.centreOf(find("menuTitleView")));
    stage.mousePress(stage.centreOf(find("menuTitleView")));
    stage.mouseRelease(stage.centreOf(find("menuTitleView")));
    stage.settle(100);
    stage.mouseMove(stage.centreOf(find("menuTitleHelp")));
    stage.settle(100);
    EXPECT_EQ(menuOpen(), QStringLiteral("&Help"));

    // Left and Right walk the bar from an open menu, round its ends, whether
    // the menu was opened by the keyboard or by the mouse, and with an item
    // highlighted by Down.
    stage.keyClick(Qt::Key_Right);
    stage.settle(100);
    EXPECT_EQ(menuOpen(), QStringLiteral("&File")) << "Right from the last menu";
    stage.keyClick(Qt::Key_Down);
    stage.keyClick(Qt::Key_Right);
    stage.settle(100);
    EXPECT_EQ(menuOpen(), QStringLiteral("&View")) << "Right with an item highlighted";
    stage.keyClick(Qt::Key_Escape);
    stage.settle(100);
    stage.keyClick(Qt::Key_F, Qt::AltModifier);
    stage.settle(100);
    stage.keyClick(Qt::Key_Left);
    stage.settle(100);
    EXPECT_EQ(menuOpen(), QStringLiteral("&Help")) << "Left from the first menu";
    stage.keyClick(Qt::Key_Left);
    stage.settle(100);
    EXPECT_EQ(menuOpen(), QStringLiteral("&Spaces"));
    stage.keyClick(Qt::Key_Escape);
    stage.settle(100);
    EXPECT_EQ(menuOpen(), QString());
}

// Menu items show their keys, and the checkable item is neither cut nor
// indented unlike the others.
TEST_F(MainWindowTest, MenuItemsShowTheirKeysUncut)
{
    open();
    stage.keyClick(Qt::Key_V, Qt::AltModifier);
    stage.settle(200);
    QStringList shown;
    QList<qreal> textLefts;
    for (QQuickItem *item : items()) {
        if (!item->inherits("QQuickMenuItem") || !item->isVisible())
            continue;
        for (QQuickItem *child : item->findChildren<QQuickItem *>()) {
            const QString text = child->property("text").toString();
            if (!child->inherits("QQuickText") || text.isEmpty() || !child->isVisible())
                continue;
            shown << text;
            EXPECT_FALSE(child->property("truncated").toBool()) << text.toStdString();
            if (text == item->property("text").toString())
                textLefts << child->mapToScene(QPointF(0, 0)).x();
        }
    }
    EXPECT_TRUE(shown.contains(QStringLiteral("Show or Hide Sidebar"))) << shown.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("Show Keyboard Shortcuts")));
    EXPECT_TRUE(shown.contains(QStringLiteral("Ctrl+\\")));
    EXPECT_TRUE(shown.contains(QStringLiteral("Ctrl+/")));
    ASSERT_EQ(textLefts.size(), 2);
    EXPECT_EQ(textLefts[0], textLefts[1]);
    stage.keyClick(Qt::Key_Escape);
}

// Turning the hints on adds caps beside the rows without moving them, and
// the header keeps the design's spacing below the menu bar.
TEST_F(MainWindowTest, HintsDoNotMoveTheSidebarRows)
{
    open();
    auto rowBoxes = [&] {
        QList<QRectF> boxes;
        for (QQuickItem *item : items()) {
            if (item->property("space").isValid() && item->property("selected").isValid())
                boxes << QRectF(item->mapToScene(QPointF(0, 0)), item->size());
        }
        return boxes;
    };
    const QList<QRectF> before = rowBoxes();
    ASSERT_EQ(before.size(), 3);
    models.settings()->setShowKeyboardShortcuts(true);
    stage.settle(100);
    EXPECT_EQ(rowBoxes(), before);

    QQuickItem *menuBar = find("menuTitleView");
    ASSERT_NE(menuBar, nullptr);
    QQuickItem *header = nullptr;
    for (QQuickItem *item : items()) {
        if (item->inherits("QQuickText") && item->property("text").toString() == QStringLiteral("Nimbrel"))
            header = item;
    }
    ASSERT_NE(header, nullptr);
    const qreal menuBottom = menuBar->mapToScene(QPointF(0, menuBar->height())).y();
    // 24 points to the header row, whose 28-point mark centres the title.
    const qreal headerRowTop = header->mapToScene(QPointF(0, header->height() / 2)).y() - 14;
    EXPECT_NEAR(headerRowTop - menuBottom, 24, 1);
}

// The keyboard hints explanation: its tooltip waits for the pointer to
// rest, the popover opens from the button and closes with Escape.
TEST_F(MainWindowTest, InfoPopoverClosesWithEscapeAndTheTooltipWaits)
{
    open();
    QQuickItem *button = find("keyboardHintsInfoButton");
    ASSERT_NE(button, nullptr);
    auto tooltipShown = [&] {
        for (QObject *object : stage.window()->findChildren<QObject *>()) {
            if (object->inherits("QQuickToolTip") && object->property("visible").toBool())
                return true;
        }
        return false;
    };
    auto popoverOpen = [&] {
        for (QObject *object : stage.window()->findChildren<QObject *>()) {
            if (object->objectName() == QLatin1String("keyboardHintsPopover"))
                return object->property("visible").toBool();
        }
        return false;
    };
    stage.mouseMove(stage.centreOf(button));
    stage.settle(100);
    EXPECT_FALSE(tooltipShown()) << "not at once";
    stage.settle(900);
    EXPECT_TRUE(tooltipShown());

    for (int round = 0; round < 2; ++round) {
        stage.mousePress(stage.centreOf(button));
        stage.mouseRelease(stage.centreOf(button));
        stage.settle(300); // the tooltip fades out
        EXPECT_TRUE(popoverOpen()) << round;
        EXPECT_FALSE(tooltipShown()) << round;
        stage.keyClick(Qt::Key_Escape);
        stage.settle(100);
        EXPECT_FALSE(popoverOpen()) << round;
    }

    // The popover opens beyond the sidebar's hairline.
    stage.mousePress(stage.centreOf(button));
    stage.mouseRelease(stage.centreOf(button));
    stage.settle(100);
    QQuickItem *info = find("keyboardHintsInfo");
    ASSERT_NE(info, nullptr);
    QQuickItem *sidebar = find("sidebarHolder");
    EXPECT_GT(info->mapToScene(QPointF(0, 0)).x(), sidebar->mapToScene(QPointF(sidebar->width(), 0)).x());
}
