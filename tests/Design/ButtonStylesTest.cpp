#include "App/Settings/AppSettings.h"
#include "ComponentStage.h"
#include "Platform/DesktopSettings.h"

#include <gtest/gtest.h>

#include <QQuickItem>

#include <cstdlib>

namespace {

// The buttons are drawn on white; colours are compared with a little slack
// for antialiasing and rounding.
bool near(QColor actual, QColor expected, int slack = 4)
{
    return std::abs(actual.red() - expected.red()) <= slack && std::abs(actual.green() - expected.green()) <= slack
           && std::abs(actual.blue() - expected.blue()) <= slack;
}

std::string describe(QColor c)
{
    return c.name().toStdString();
}

QColor over(QColor colour, double opacity, QColor ground = Qt::white)
{
    auto mix = [&](int a, int b) { return int(a * opacity + b * (1 - opacity) + 0.5); };
    return QColor(mix(colour.red(), ground.red()), mix(colour.green(), ground.green()), mix(colour.blue(), ground.blue()));
}

const QColor green(15, 138, 95);
const QColor softGreen(230, 245, 239);

struct Rendered {
    QImage image;
    QRectF box; // the button in window pixels, before any press scaling
};

enum class State { normal, hovered, pressed, disabledHovered };

Rendered render(const QString &qml, State state)
{
    ComponentStage stage({260, 90});
    QString error;
    EXPECT_TRUE(stage.load(qml, &error)) << error.toStdString();
    QQuickItem *button = stage.item();
    if (state == State::disabledHovered)
        button->setEnabled(false);
    const QPointF centre = stage.centreOf(button);
    stage.settle(50);
    if (state != State::normal)
        stage.mouseMove(centre);
    if (state == State::pressed)
        stage.mousePress(centre);
    stage.settle(400);
    Rendered out{stage.grab(), QRectF(button->position(), button->size())};
    if (state == State::pressed)
        stage.mouseRelease(centre);
    return out;
}

// A point on the background between the left edge and the label.
QColor fillAt(const Rendered &r)
{
    return r.image.pixelColor(QPoint(int(r.box.left() + 8), int(r.box.center().y())));
}

// First column from the left, along the middle row, where the button's own
// shape begins (`isShape` tells it from the ground and any shadow).
int leftEdge(const Rendered &r, bool (*isShape)(QColor))
{
    const int y = int(r.box.center().y());
    for (int x = 0; x < r.image.width(); ++x) {
        if (isShape(r.image.pixelColor(x, y)))
            return x;
    }
    return -1;
}

struct ButtonStylesTest : ::testing::Test {
    void SetUp() override
    {
        DesktopSettings::instance()->setReduceMotion(true);
        AppSettings::instance()->setShowKeyboardShortcuts(false);
    }
};

const QString primary = QStringLiteral(R"(PrimaryButton { text: "Rename & sort" })");
const QString secondary = QStringLiteral(R"(SecondaryButton { text: "Back" })");

}

TEST_F(ButtonStylesTest, PrimaryFillFollowsPressHoverAndEnabled)
{
    const Rendered normal = render(primary, State::normal);
    const Rendered hovered = render(primary, State::hovered);
    const Rendered pressed = render(primary, State::pressed);
    const Rendered disabled = render(primary, State::disabledHovered);

    EXPECT_TRUE(near(fillAt(normal), green)) << describe(fillAt(normal));
    // Hover and press lighten the green, press more than hover.
    const int normalRed = fillAt(normal).red();
    EXPECT_GT(fillAt(hovered).red(), normalRed + 2) << describe(fillAt(hovered));
    EXPECT_GT(fillAt(pressed).red(), fillAt(hovered).red() + 4) << describe(fillAt(pressed));
    // Disabled: a pale pill that the pointer does not change.
    EXPECT_TRUE(near(fillAt(disabled), over(green, 0.35))) << describe(fillAt(disabled));
}

TEST_F(ButtonStylesTest, PressedButtonsShrinkAboutTheirCentre)
{
    struct Case {
        QString qml;
        bool (*isShape)(QColor);
    };
    // The primary's fill is green even pressed, its shadow far paler; the
    // secondary has no shadow, so its hairline is the first thing off white.
    const Case cases[] = {
        {primary, [](QColor c) { return near(c, green, 50); }},
        {secondary, [](QColor c) { return !near(c, Qt::white, 8); }},
    };
    for (const auto &c : cases) {
        const Rendered normal = render(c.qml, State::normal);
        const Rendered pressed = render(c.qml, State::pressed);
        const double expectedShift = normal.box.width() * 0.015;
        EXPECT_NEAR(leftEdge(pressed, c.isShape) - leftEdge(normal, c.isShape), expectedShift, 1.5)
            << c.qml.toStdString();
    }
}

TEST_F(ButtonStylesTest, OnlyAnEnabledPrimaryCastsAShadow)
{
    const Rendered normal = render(primary, State::normal);
    const Rendered disabled = render(primary, State::disabledHovered);
    const QPoint below(int(normal.box.center().x()), int(normal.box.bottom() + 3));
    EXPECT_FALSE(near(normal.image.pixelColor(below), Qt::white, 2)) << describe(normal.image.pixelColor(below));
    EXPECT_TRUE(near(disabled.image.pixelColor(below), Qt::white, 1)) << describe(disabled.image.pixelColor(below));
}

TEST_F(ButtonStylesTest, SecondaryTurnsSoftGreenUnderThePointerUnlessDisabled)
{
    struct Case {
        State state;
        QColor fill;
    };
    const Case cases[] = {
        {State::normal, Qt::white},
        {State::hovered, softGreen},
        {State::disabledHovered, Qt::white},
    };
    for (const auto &c : cases) {
        const Rendered r = render(secondary, c.state);
        EXPECT_TRUE(near(fillAt(r), c.fill)) << int(c.state) << " " << describe(fillAt(r));
        // The hairline stays on every state.
        const QColor edge = r.image.pixelColor(QPoint(int(r.box.center().x()), int(r.box.top())));
        EXPECT_FALSE(near(edge, c.fill, 3)) << int(c.state) << " " << describe(edge);
    }
}

TEST_F(ButtonStylesTest, TextActionIsUnderlinedOnlyUnderThePointer)
{
    // "Show these files" has no descenders: ink low in the box is the underline.
    const QString qml = QStringLiteral(R"(TextActionButton { text: "Show these files" })");
    auto inkNearBottom = [](const Rendered &r) {
        int count = 0;
        for (int y = int(r.box.center().y() + r.box.height() * 0.2); y < int(r.box.bottom()); ++y) {
            for (int x = int(r.box.left()); x < int(r.box.right()); ++x)
                count += !near(r.image.pixelColor(x, y), Qt::white, 40);
        }
        return count;
    };
    const int plain = inkNearBottom(render(qml, State::normal));
    const int hovered = inkNearBottom(render(qml, State::hovered));
    EXPECT_GT(hovered, plain + 40) << plain << " vs " << hovered;
}
