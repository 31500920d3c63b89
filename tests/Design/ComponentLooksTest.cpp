#include "App/Settings/AppSettings.h"
#include "ComponentStage.h"
#include "Platform/DesktopSettings.h"

#include <gtest/gtest.h>

#include <QQuickItem>

#include <cstdlib>

// Looks that are the behaviour: the keyboard focus ring, the choice card's
// fills, soft shadows and the action bar's shared baseline, checked on the
// rendered pixels.
namespace {

bool near(QColor actual, QColor expected, int slack = 4)
{
    return std::abs(actual.red() - expected.red()) <= slack && std::abs(actual.green() - expected.green()) <= slack
           && std::abs(actual.blue() - expected.blue()) <= slack;
}

std::string describe(QColor c)
{
    return QStringLiteral("%1,%2,%3").arg(c.red()).arg(c.green()).arg(c.blue()).toStdString();
}

const QColor green(15, 138, 95);

struct ComponentLooksTest : ::testing::Test {
    void SetUp() override
    {
        DesktopSettings::instance()->setReduceMotion(true);
        AppSettings::instance()->setShowKeyboardShortcuts(false);
    }
};

struct Focusable {
    const char *qml;
    // How far outside the control's box the ring is looked for.
    int ringOffset = 2;
};

const Focusable focusables[] = {
    {R"(PrimaryButton { text: "Continue" })"},
    {R"(SecondaryButton { text: "Back" })"},
    {R"(TextActionButton { text: "Got it" })"},
    {R"(ChoiceCard { width: 360; symbol: "folder"; title: "Projects"; detail: "One folder per project." })"},
};

// Green pixels just outside the control's left edge, along its middle third.
int ringPixels(const QImage &image, const QQuickItem *control, int offset)
{
    const QRectF box(control->mapToScene(QPointF(0, 0)), control->size());
    const int x = int(box.left()) - offset;
    int count = 0;
    for (int y = int(box.top() + box.height() / 3); y < int(box.bottom() - box.height() / 3); ++y)
        count += near(image.pixelColor(x, y), green, 40);
    return count;
}

}

TEST_F(ComponentLooksTest, FocusRingShowsForKeyboardFocusOnly)
{
    for (const auto &f : focusables) {
        SCOPED_TRACE(f.qml);
        ComponentStage stage({420, 160});
        QString error;
        ASSERT_TRUE(stage.load(QString::fromUtf8(f.qml), &error)) << error.toStdString();
        QQuickItem *control = stage.item();
        stage.settle(50);
        EXPECT_EQ(ringPixels(stage.grab(), control, f.ringOffset), 0);

        // Pointer over it and a click that gives it focus: still no ring.
        const QPointF centre = stage.centreOf(control);
        stage.mouseMove(centre);
        stage.mousePress(centre);
        stage.mouseRelease(centre);
        stage.settle(200);
        EXPECT_EQ(ringPixels(stage.grab(), control, f.ringOffset), 0);

        // Tab to it: the ring shows all along the side.
        stage.mouseMove(QPointF(2, 2));
        control->setFocus(false);
        stage.keyClick(Qt::Key_Tab);
        stage.settle(200);
        ASSERT_TRUE(control->hasActiveFocus());
        EXPECT_GT(ringPixels(stage.grab(), control, f.ringOffset), int(control->height() / 3) - 3);
    }
}

TEST_F(ComponentLooksTest, ReturnAndEnterActivateTheFocusedControl)
{
    for (const auto &f : focusables) {
        for (int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
            SCOPED_TRACE(std::string(f.qml) + " key " + std::to_string(key));
            ComponentStage stage;
            QString error;
            // A window shortcut on Return must not take the key from the focused control.
            ASSERT_TRUE(stage.load(QStringLiteral("Item { width: 400; height: 120; property int clicks: 0\n"
                                                  "  property int defaultClicks: 0\n")
                                       + QString::fromUtf8(f.qml).replace(QStringLiteral(" }"),
                                                                          QStringLiteral("; onClicked: parent.clicks++ }"))
                                       + QStringLiteral("\n  Shortcut { sequence: \"Return\"; onActivated: defaultClicks++ } }"),
                                   &error))
                << error.toStdString();
            QQuickItem *control = stage.item()->childItems().first();
            control->forceActiveFocus(Qt::TabFocusReason);
            stage.keyClick(key);
            stage.settle(50);
            EXPECT_EQ(stage.item()->property("clicks").toInt(), 1);
            EXPECT_EQ(stage.item()->property("defaultClicks").toInt(), 0);
        }
    }
}

// The hovered card mixes half the soft green into white; a selected card is
// the full soft green. Nothing underneath shows through either.
TEST_F(ComponentLooksTest, ChoiceCardFillsAreOpaque)
{
    struct Case {
        const char *name;
        bool selected;
        bool hovered;
        QColor fill;
    };
    const Case cases[] = {
        {"plain", false, false, QColor(255, 255, 255)},
        {"hovered", false, true, QColor(243, 250, 247)},
        {"selected", true, false, QColor(230, 245, 239)},
        {"selected and hovered", true, true, QColor(230, 245, 239)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ComponentStage stage({420, 160});
        QString error;
        ASSERT_TRUE(stage.load(QStringLiteral("ChoiceCard { width: 360; symbol: \"folder\"; title: \"Projects\"; "
                                              "detail: \"One folder per project.\"; isSelected: %1 }")
                                   .arg(c.selected ? "true" : "false"),
                               &error))
            << error.toStdString();
        QQuickItem *card = stage.item();
        if (c.hovered)
            stage.mouseMove(stage.centreOf(card));
        stage.settle(300);
        const QImage image = stage.grab();
        // Empty space between the texts and the mark, and near the bottom edge
        // where the shadow lies closest under the fill.
        const QRectF box(card->mapToScene(QPointF(0, 0)), card->size());
        for (const QPoint at : {QPoint(int(box.center().x() + 60), int(box.center().y())),
                                QPoint(int(box.center().x()), int(box.bottom() - 5))}) {
            EXPECT_TRUE(near(image.pixelColor(at), c.fill, 2)) << describe(image.pixelColor(at));
        }
    }
}

// Below a card its shadow fades smoothly to the ground: many distinct steps,
// never lighter then darker again, and no flat band.
TEST_F(ComponentLooksTest, ShadowsFallOffSoftly)
{
    struct Case {
        const char *qml;
        int reach; // how far below the shape the shadow is still visible
    };
    const Case cases[] = {
        {R"(Card { width: 300; height: 60 })", 12},
        {R"(PrimaryButton { text: "Continue" })", 6},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.qml);
        ComponentStage stage({420, 160});
        QString error;
        ASSERT_TRUE(stage.load(QString::fromUtf8(c.qml), &error)) << error.toStdString();
        stage.settle(100);
        const QImage image = stage.grab();
        const QRectF box(stage.item()->mapToScene(QPointF(0, 0)), stage.item()->size());
        const int x = int(box.center().x());
        QList<int> column;
        for (int y = int(box.bottom()) + 1; y < int(box.bottom()) + 30 && y < image.height(); ++y)
            column << image.pixelColor(x, y).lightness();

        // Visible close to the shape, gone far from it.
        EXPECT_LT(column.first(), 253);
        EXPECT_EQ(column.last(), 255);
        int distinct = 1, longestRun = 1, run = 1;
        for (qsizetype i = 1; i < column.size(); ++i) {
            EXPECT_GE(column[i], column[i - 1]) << "darker again at " << i;
            if (column[i] == column[i - 1] && column[i] < 255)
                longestRun = std::max(longestRun, ++run);
            else
                run = 1;
            distinct += column[i] != column[i - 1];
        }
        EXPECT_GE(distinct, c.reach / 2);
        EXPECT_LE(longestRun, 3);
    }
}

// A shadow follows its shape and its look: after it grows, its falloff lies
// under the new bottom edge, and a new colour shows at once.
TEST_F(ComponentLooksTest, ShadowsFollowTheirShapeAndLook)
{
    ComponentStage stage({420, 260});
    QString error;
    ASSERT_TRUE(stage.load(QStringLiteral("SoftShadow { x: 60; y: 20; width: 300; height: 60; blur: 8; "
                                          "color: Qt.rgba(0, 0, 0, 0.4) }"),
                           &error))
        << error.toStdString();
    stage.settle(100);
    QQuickItem *shadow = stage.item();
    const auto below = [&](const QImage &image, int distance) {
        const QRectF box(shadow->mapToScene(QPointF(0, 0)), shadow->size());
        return image.pixelColor(int(box.center().x()), int(box.bottom()) + distance);
    };
    QImage image = stage.grab();
    EXPECT_LT(below(image, 2).lightness(), 250);
    EXPECT_EQ(below(image, 60).lightness(), 255);

    shadow->setHeight(140);
    stage.settle(100);
    image = stage.grab();
    EXPECT_LT(below(image, 2).lightness(), 250);
    EXPECT_EQ(below(image, 20).lightness(), 255);
    // Where the old bottom edge was, the shape itself now lies.
    EXPECT_LT(image.pixelColor(210, 20 + 62).lightness(), below(image, 2).lightness());

    shadow->setProperty("color", QColor(200, 0, 0, 120));
    stage.settle(100);
    image = stage.grab();
    const QColor tinted = below(image, 2);
    EXPECT_GT(tinted.red(), tinted.green() + 10) << describe(tinted);
}

// Back and Continue have different sizes; their labels share one baseline.
TEST_F(ComponentLooksTest, ActionBarLabelsShareABaseline)
{
    ComponentStage stage({520, 120});
    QString error;
    ASSERT_TRUE(stage.load(QStringLiteral(R"(ActionBar { width: 460
        leading: SecondaryButton { objectName: "back"; text: "Back" }
        PrimaryButton { objectName: "continue"; text: "Continue" } })"),
                           &error))
        << error.toStdString();
    stage.settle(100);
    const QImage image = stage.grab();
    QQuickItem *back = stage.item()->findChild<QQuickItem *>(QStringLiteral("back"));
    QQuickItem *next = stage.item()->findChild<QQuickItem *>(QStringLiteral("continue"));
    ASSERT_TRUE(back && next);

    // The lowest row of label pixels: dark ink on the white button, white on
    // the green one (neither label has a descender).
    auto lowestLabelRow = [&](QQuickItem *button, bool (*isLabel)(QColor)) {
        const QRectF box(button->mapToScene(QPointF(0, 0)), button->size());
        int lowest = -1;
        for (int y = int(box.top()) + 3; y < int(box.bottom()) - 3; ++y) {
            for (int x = int(box.left()) + 6; x < int(box.right()) - 6; ++x) {
                if (isLabel(image.pixelColor(x, y)))
                    lowest = y;
            }
        }
        return lowest;
    };
    const int backBaseline = lowestLabelRow(back, [](QColor c) { return c.lightness() < 110; });
    const int nextBaseline = lowestLabelRow(next, [](QColor c) { return c.lightness() > 235; });
    ASSERT_GT(backBaseline, 0);
    EXPECT_EQ(backBaseline, nextBaseline);
    // And both sit in the bar's middle.
    EXPECT_NEAR(back->mapToScene(QPointF(0, back->height() / 2)).y(),
                next->mapToScene(QPointF(0, next->height() / 2)).y(), 3);
}

// A text action under a text starts where the text starts.
TEST_F(ComponentLooksTest, TextActionLinesUpWithTheTextAbove)
{
    ComponentStage stage({420, 160});
    QString error;
    ASSERT_TRUE(stage.load(QStringLiteral(R"(Column { spacing: 8
        Text { objectName: "above"; text: "Bold"; font: NimbrelFont.heading }
        TextActionButton { objectName: "link"; text: "Bold" } })"),
                           &error))
        << error.toStdString();
    stage.settle(100);
    const QImage image = stage.grab();
    auto leftmostInk = [&](const char *name) {
        auto *item = stage.item()->findChild<QQuickItem *>(QLatin1String(name));
        const QRectF box(item->mapToScene(QPointF(0, 0)), item->size());
        int left = image.width();
        for (int y = int(box.top()); y < int(box.bottom()); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixelColor(x, y).lightness() < 200) {
                    left = std::min(left, x);
                    break;
                }
            }
        }
        return left;
    };
    EXPECT_NEAR(leftmostInk("link"), leftmostInk("above"), 1);
}

// A staggered entrance inside something hidden at first plays when that
// shows, not when it was made (the sidebar is made before it slides in).
TEST_F(ComponentLooksTest, RevealPlaysWhenItComesOnScreen)
{
    DesktopSettings::instance()->setReduceMotion(false);
    ComponentStage stage;
    QString error;
    ASSERT_TRUE(stage.load(QStringLiteral(R"(Item { width: 100; height: 100; visible: false
        Reveal { objectName: "reveal"; order: 2; Rectangle { width: 10; height: 10 } } })"),
                           &error))
        << error.toStdString();
    QObject *reveal = stage.item()->findChild<QObject *>(QStringLiteral("reveal"));
    ASSERT_NE(reveal, nullptr);
    stage.settle(500);
    EXPECT_FALSE(reveal->property("shown").toBool());

    stage.item()->setVisible(true);
    stage.settle(30);
    EXPECT_FALSE(reveal->property("shown").toBool()) << "waits its turn";
    stage.settle(300);
    EXPECT_TRUE(reveal->property("shown").toBool());
    DesktopSettings::instance()->setReduceMotion(true);
}
