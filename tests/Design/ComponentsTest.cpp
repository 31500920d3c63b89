/*
 * Loads short QML snippets onto a stage and checks the properties, child items and accessible
 * names the components end up with, rather than their pixels. Each test gets its own fixture and
 * stage, and a test may load several snippets in turn, reading each item before the next one
 * replaces it. The two settings switched in SetUp belong to shared singletons that outlive a test,
 * so they are put back to known values before each one.
 */
#include "App/Settings/AppSettings.h"
#include "ComponentStage.h"
#include "Platform/DesktopSettings.h"

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>

namespace {

struct ComponentsTest : ::testing::Test {
    ComponentStage stage{{640, 200}};

    void SetUp() override
    {
        // With motion reduced, final values can be read straight after loading, without settling
        // first.
        DesktopSettings::instance()->setReduceMotion(true);
        AppSettings::instance()->setShowKeyboardShortcuts(false);
    }
    // Rows lay out on the next frame.
    void toggleHints(bool on)
    {
        AppSettings::instance()->setShowKeyboardShortcuts(on);
        stage.settle(30);
    }
    QQuickItem *load(const char *qml)
    {
        QString error;
        // ASSERT_TRUE returns without a value, which a function returning a pointer can't do, so a
        // failed load is recorded here and the test carries on.
        EXPECT_TRUE(stage.load(QString::fromUtf8(qml), &error)) << error.toStdString();
        return stage.item();
    }
};

// What a screen reader hears for an item.
QString accessibleName(const QObject *item)
{
    // Qt keeps the attached Accessible object as a child of the item, and its class is private, so
    // it is found by its class name. An item without one gives an empty string.
    for (const QObject *child : item->children()) {
        if (QByteArray(child->metaObject()->className()).contains("Accessible"))
            return child->property("name").toString();
    }
    return {};
}

}

TEST_F(ComponentsTest, ReduceMotionShowsFinalStatesAtOnce)
{
    QQuickItem *number = load("AnimatedNumber { value: 1234 }");
    EXPECT_EQ(number->property("text").toString(), QStringLiteral("1,234"));

    QQuickItem *burst = load("CheckBurst { size: 40 }");
    EXPECT_DOUBLE_EQ(burst->property("trim").toDouble(), 1.0);
    EXPECT_DOUBLE_EQ(burst->property("ringOpacity").toDouble(), 0.0);

    QQuickItem *reveal = load("Reveal { order: 4; width: 100; height: 20; Rectangle { width: 100; height: 20 } }");
    EXPECT_TRUE(reveal->property("settled").toBool());
}

TEST_F(ComponentsTest, MeterBarClampsItsFractionAndKeepsASliver)
{
    struct Case {
        const char *qml;
        double shown;
    };
    const Case cases[] = {
        {"MeterBar { width: 400; fraction: 1.7 }", 1.0},
        {"MeterBar { width: 400; fraction: -0.3 }", 0.0},
        {"MeterBar { width: 400; fraction: 0.25 }", 0.25},
    };
    for (const auto &c : cases) {
        QQuickItem *meter = load(c.qml);
        EXPECT_DOUBLE_EQ(meter->property("shown").toDouble(), c.shown) << c.qml;
        // The fill is found by position, so it must stay the meter's second child. At -0.3 the
        // fraction shown is 0, yet the fill is still 400 × 0.001 = 0.4 wide.
        const QQuickItem *fill = meter->childItems().at(1);
        EXPECT_DOUBLE_EQ(fill->width(), 400 * std::max(0.001, c.shown)) << c.qml;
    }
}

TEST_F(ComponentsTest, ProgressIsReadAsStepsAndDoneCount)
{
    // The index counts from zero and the spoken step from one.
    EXPECT_EQ(accessibleName(load("ProgressDots { count: 4; index: 1 }")), QStringLiteral("Step 2 of 4"));
    EXPECT_EQ(accessibleName(load("ProgressDots { count: 4; index: 4 }")), QStringLiteral("Step 5 of 4"));
    // The total comes from the number of marks, and Later does not count as done.
    EXPECT_EQ(accessibleName(load(R"(StepProgressBar { index: 2
        marks: [WalkthroughModel.Done, WalkthroughModel.Later, WalkthroughModel.Open, WalkthroughModel.Open] })")),
              QStringLiteral("Step 3 of 4, 1 done"));
}

TEST_F(ComponentsTest, EyebrowIsAlwaysCapitals)
{
    EXPECT_EQ(load(R"(Eyebrow { label: "Step one" })")->property("text").toString(), QStringLiteral("STEP ONE"));
}

// A hidden cap takes no space; the setting or a forcing ancestor shows it.
TEST_F(ComponentsTest, KeyCapsWidenButtonsOnlyWhenShown)
{
    QQuickItem *withKey = load(R"(PrimaryButton { text: "Continue"; shortcut: "Return" })");
    const double bare = withKey->implicitWidth();
    toggleHints(true);
    EXPECT_GT(withKey->implicitWidth(), bare + 18);
    toggleHints(false);
    EXPECT_DOUBLE_EQ(withKey->implicitWidth(), bare);

    QQuickItem *noKey = load(R"(PrimaryButton { text: "Continue" })");
    const double plain = noKey->implicitWidth();
    toggleHints(true);
    EXPECT_DOUBLE_EQ(noKey->implicitWidth(), plain);
    toggleHints(false);

    // The setting is off again here, so only the ancestor's property can bring the cap in.
    QQuickItem *forced = load(R"(Item {
        property bool alwaysShowShortcutHints: true
        implicitWidth: button.implicitWidth
        PrimaryButton { id: button; text: "Continue"; shortcut: "Return" }
    })");
    EXPECT_GT(forced->implicitWidth(), bare + 18);
}

// A spinner draws a frame as it steps on, not as often as the window can:
// drawn on the CPU, a frame after every frame kept a core busy while it showed.
TEST_F(ComponentsTest, ASpinnerDrawsAFrameAStep)
{
    QQuickItem *spinner = load("Spinner { running: true }");
    int frames = 0;
    QObject::connect(stage.window(), &QQuickWindow::frameSwapped, spinner, [&] { ++frames; });
    QSignalSpy steps(spinner, SIGNAL(stepChanged()));
    // Each wait ends at the next step or after five seconds, so a spinner that stands still fails
    // the count below instead of hanging the test.
    while (steps.count() < 6 && steps.wait(5000)) {
    }
    ASSERT_GE(steps.count(), 6);
    EXPECT_LE(frames, 2 * steps.count());
}
