#pragma once

#include "App/Shell/AppModels.h"
#include "ComponentStage.h"
#include "Platform/DesktopSettings.h"

#include <QAccessible>
#include <QList>
#include <QQuickItem>
#include <QString>

#include <gtest/gtest.h>

// What the screen tests share: opening the app's window on a stage, finding
// its items by object name, and pressing them as a screen reader does.

// Screens change at once and the key caps stay hidden, as the screen tests
// expect to find them.
inline void quietScreens(AppModels &models)
{
    DesktopSettings::instance()->setReduceMotion(true);
    models.settings()->setShowKeyboardShortcuts(false);
}

// Loads the app's main window and lets it settle for `settleMs` (none at 0).
inline ::testing::AssertionResult openMainWindow(ComponentStage &stage, int settleMs = 100)
{
    QString error;
    if (!stage.loadWindow(QStringLiteral("Main.qml"), &error))
        return ::testing::AssertionFailure() << error.toStdString();
    if (settleMs > 0)
        stage.settle(settleMs);
    return ::testing::AssertionSuccess();
}

// Every item drawn under `item`, parents first, whichever QObject owns it.
inline void collectItems(QQuickItem *item, QList<QQuickItem *> &into)
{
    into << item;
    for (QQuickItem *child : item->childItems())
        collectItems(child, into);
}

inline QList<QQuickItem *> itemsUnder(QQuickItem *root)
{
    QList<QQuickItem *> all;
    collectItems(root, all);
    return all;
}

// Which item of a name a finder takes.
struct Shown
{
    bool visible = true;
    // Items at this opacity or below (a screen fading out) are passed over.
    qreal opacityAbove = -1;
    // The last one drawn rather than the first (the screen coming in is drawn
    // after the one going).
    bool last = false;
};

// The first item of that name under `root`, shown or not.
inline QQuickItem *findItem(QQuickItem *root, const QString &name)
{
    for (QQuickItem *item : itemsUnder(root)) {
        if (item->objectName() == name)
            return item;
    }
    return nullptr;
}

// The item of that name under `root` that is on screen, as `how` says.
inline QQuickItem *findShown(QQuickItem *root, const QString &name, Shown how = {})
{
    QQuickItem *found = nullptr;
    for (QQuickItem *item : itemsUnder(root)) {
        if (item->objectName() != name || (how.visible && !item->isVisible()) || item->opacity() <= how.opacityAbove)
            continue;
        found = item;
        if (!how.last)
            break;
    }
    return found;
}

// Presses a control the way a screen reader does.
inline void pressAccessibly(QQuickItem *item)
{
    ASSERT_NE(item, nullptr);
    QAccessibleInterface *element = QAccessible::queryAccessibleInterface(item);
    ASSERT_NE(element, nullptr);
    ASSERT_NE(element->actionInterface(), nullptr);
    element->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}
