/*
 * Loads QML snippets into a stage, sends key presses and checks which click handlers ran. The
 * handlers count in properties of the snippet's root item, which the tests read back by name.
 */
#include "ComponentStage.h"

#include <gtest/gtest.h>

#include <QQuickItem>

// Two screens answer to the same key; only the one really on screen and
// enabled may take it.
TEST(ShortcutScope, OnlyAVisibleEnabledButtonAnswersToItsKey)
{
    ComponentStage stage({320, 120});
    QString error;
    ASSERT_TRUE(stage.load(QStringLiteral(R"(
        Item {
            id: root
            width: 280; height: 80
            property int firstClicks: 0
            property int secondClicks: 0
            Item {
                objectName: "firstScreen"
                visible: false
                PrimaryButton { objectName: "first"; text: "Continue"; shortcut: "Return"; onClicked: root.firstClicks++ }
            }
            Item {
                objectName: "secondScreen"
                PrimaryButton { objectName: "second"; text: "Continue"; shortcut: "Return"; onClicked: root.secondClicks++ }
            }
        })"),
                           &error))
        << error.toStdString();
    QQuickItem *root = stage.item();
    // Looks items up by objectName at any depth. The result is used unchecked, so the names must
    // match the QML above.
    auto child = [root](const char *name) { return root->findChild<QQuickItem *>(QString::fromUtf8(name)); };
    // Reads both counters afresh on each call, as (first, second). A misspelt property would read
    // as 0 rather than fail.
    auto clicks = [root] {
        return std::pair(root->property("firstClicks").toInt(), root->property("secondClicks").toInt());
    };

    stage.keyClick(Qt::Key_Return);
    EXPECT_EQ(clicks(), std::pair(0, 1));

    // Switch screens: the hidden one stops answering, the shown one starts.
    child("secondScreen")->setVisible(false);
    child("firstScreen")->setVisible(true);
    stage.settle(20);
    stage.keyClick(Qt::Key_Return);
    // Counts add up over the test: from (0, 1), one more click on the first button alone gives (1,
    // 1).
    EXPECT_EQ(clicks(), std::pair(1, 1));

    // A disabled button ignores its key.
    child("first")->setEnabled(false);
    stage.settle(20);
    stage.keyClick(Qt::Key_Return);
    EXPECT_EQ(clicks(), std::pair(1, 1));

    // A button without a shortcut claims no key.
    child("first")->setEnabled(true);
    // Enabled again first, so that only the empty shortcut can account for the unchanged counts.
    child("first")->setProperty("shortcut", QString());
    stage.settle(20);
    stage.keyClick(Qt::Key_Return);
    EXPECT_EQ(clicks(), std::pair(1, 1));
}

TEST(ShortcutScope, ChoiceCardAnswersToItsBareDigit)
{
    ComponentStage stage({600, 140});
    QString error;
    ASSERT_TRUE(stage.load(QStringLiteral(R"(
        ChoiceCard {
            property int chosen: 0
            width: 520; symbol: "folder"; title: "Projects and clients"; detail: "One folder per project."
            key: "2"
            onClicked: chosen++
        })"),
                           &error))
        << error.toStdString();
    stage.keyClick(Qt::Key_1);
    stage.keyClick(Qt::Key_2, Qt::ControlModifier);
    // Checked before the plain 2 is pressed, so the later count of 1 can't come from another digit
    // or from Ctrl+2.
    EXPECT_EQ(stage.item()->property("chosen").toInt(), 0);
    stage.keyClick(Qt::Key_2);
    EXPECT_EQ(stage.item()->property("chosen").toInt(), 1);
}
