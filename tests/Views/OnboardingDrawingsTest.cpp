/*
 * These tests load each onboarding drawing from a QML snippet onto an offscreen stage and check
 * where its parts end up. Two kinds of time are kept apart: advance() moves the manual drawing
 * clock, which steps a timeline, while stage.settle() lets bindings and fades catch up. The clock
 * and the desktop settings are shared instances, so the fixture sets both before a test loads
 * anything and puts them back afterwards.
 */
#include "App/Onboarding/DrawingTimeline.h"
#include "ComponentStage.h"
#include "Platform/DesktopSettings.h"
#include "ViewTestSupport.h"

#include <QQuickItem>

#include <gtest/gtest.h>

namespace {

// Each drawing alone on the offscreen stage, its timeline on a stepped clock.
struct Drawings : ::testing::Test
{
    ComponentStage stage{QSize(1240, 720)};
    DrawingClock *clock = DrawingClock::instance();

    void SetUp() override
    {
        // Both are set before any load, so a timeline starts on the stepped clock and plays
        // through instead of jumping to its end.
        clock->setManual(true);
        DesktopSettings::instance()->setReduceMotion(false);
    }
    // Both instances outlive the fixture, so a setting left on would carry over into the next
    // test.
    void TearDown() override
    {
        clock->setManual(false);
        DesktopSettings::instance()->setReduceMotion(false);
    }
    void load(const QString &qml)
    {
        QString error;
        // A fatal assertion leaves only this function, so the calling test goes on after a failed
        // load.
        ASSERT_TRUE(stage.load(qml, &error)) << error.toStdString();
        stage.settle(30);
    }
    QQuickItem *find(const QString &name) const { return findItem(stage.item(), name); }
    // Where a hero tile is going (its place eases there).
    QPointF centre(const QString &name) const
    {
        QQuickItem *item = find(name);
        // Reading the destination rather than the position lets a test compare at once, without
        // waiting for the easing. A missing item gives (-1, -1), which no expected place uses.
        return item ? item->property("home").toPointF() : QPointF(-1, -1);
    }
    int step(const char *art) const
    {
        QQuickItem *item = find(QLatin1String(art));
        auto *timeline = item ? item->property("timeline").value<DrawingTimeline *>() : nullptr;
        // A missing item or timeline gives -1; the expected steps start at 1, so it cannot pass
        // for one.
        return timeline ? timeline->step() : -1;
    }
    void advance(int ms)
    {
        clock->advance(ms);
        stage.settle(20);
    }
};

}

TEST_F(Drawings, theCanvasShrinksToFitAndNeverGrows)
{
    struct Case
    {
        int width;
        qreal scale;
        qreal x;
        qreal height;
    };
    // The numbers follow scale = min(1, width / 620), x = (width - 620 * scale) / 2 and height =
    // 270 * scale. At 1240 the spare 620 is split into 310 on each side; at 310 the scale is 0.5
    // and the height 135.
    const Case cases[] = {{1240, 1, 310, 270}, {620, 1, 0, 270}, {310, 0.5, 0, 135}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.width);
        load(QStringLiteral("FittedCanvas { objectName: \"canvas\"; width: %1; designSize: Qt.size(620, 270) }")
                 .arg(c.width));
        QQuickItem *drawing = find(QStringLiteral("fittedDrawing"));
        ASSERT_NE(drawing, nullptr);
        EXPECT_DOUBLE_EQ(drawing->scale(), c.scale);
        EXPECT_DOUBLE_EQ(drawing->x(), c.x);
        EXPECT_DOUBLE_EQ(stage.item()->implicitHeight(), c.height);
    }
    // A tile is 1.18 times as high as it is wide.
    load(QStringLiteral("FileTile { size: 40; symbol: \"doc\" }"));
    EXPECT_DOUBLE_EQ(stage.item()->width(), 40);
    EXPECT_DOUBLE_EQ(stage.item()->height(), 47.2);
}

TEST_F(Drawings, theHeroFilesSettleIntoThreePilesOnTheirTimeline)
{
    load(QStringLiteral("HeroSettleArt { objectName: \"hero\"; width: 620 }"));
    EXPECT_EQ(step("hero"), 1) << "the tiles show where they lie";
    EXPECT_EQ(centre(QStringLiteral("heroTile0")), QPointF(76, 44)) << "at the start, before the drift";
    advance(150);
    EXPECT_EQ(step("hero"), 2);
    EXPECT_EQ(centre(QStringLiteral("heroTile0")), QPointF(64, 56)) << "drifted";
    advance(1500);
    EXPECT_EQ(step("hero"), 3);
    // Photos 4, Documents 5, Archive 3, each pile growing upwards.
    EXPECT_EQ(centre(QStringLiteral("heroTile0")), QPointF(146, 156));
    // Tile numbers do not follow the piles. The heights fit 9 points a tile up from 156: the
    // fourth photo is at 156 - 27 = 129, the fifth document at 156 - 36 = 120 and the third
    // archive tile at 156 - 18 = 138.
    EXPECT_EQ(centre(QStringLiteral("heroTile9")), QPointF(154, 129));
    EXPECT_EQ(centre(QStringLiteral("heroTile11")), QPointF(306, 120)) << "the topmost Documents tile";
    EXPECT_EQ(centre(QStringLiteral("heroTile10")), QPointF(466, 138));
}

TEST_F(Drawings, reduceMotionShowsEachDrawingsEndAtOnce)
{
    // This must come before the load. The clock is never advanced here, so the last step can only
    // come from the setting.
    DesktopSettings::instance()->setReduceMotion(true);
    load(QStringLiteral("HeroSettleArt { objectName: \"hero\"; width: 620 }"));
    EXPECT_EQ(step("hero"), 3);
    EXPECT_EQ(centre(QStringLiteral("heroTile11")), QPointF(306, 120));

    load(QStringLiteral("WhyKnowHowArt { objectName: \"why\"; width: 560 }"));
    EXPECT_EQ(step("why"), 5);
    stage.settle(400);
    EXPECT_DOUBLE_EQ(find(QStringLiteral("whyQuestion"))->opacity(), 1);
    EXPECT_DOUBLE_EQ(find(QStringLiteral("whyName4"))->rotation(), -6);

    load(QStringLiteral("Item { width: 1000; height: 700; MessyNames { objectName: \"names\"; anchors.fill: parent } }"));
    stage.settle(50);
    QQuickItem *names = find(QStringLiteral("names"));
    ASSERT_NE(names, nullptr);
    int shown = 0;
    for (QQuickItem *name : names->childItems()) {
        if (name->objectName() == QLatin1String("messyName") && name->isVisible()) {
            ++shown;
            EXPECT_GT(name->opacity(), 0.1) << "at full table opacity, not dimmed";
        }
    }
    EXPECT_EQ(shown, 12);
}

TEST_F(Drawings, messyNamesKeepOutOfTheFooterBand)
{
    // The footer leaves 536 or 636 points for names, and the lower window shows two fewer. Only
    // visible names are counted, since hidden ones are still child items.
    for (const auto &[height, drawn] : {std::pair{600, 10}, std::pair{700, 12}}) {
        load(QStringLiteral("Item { width: 1000; height: %1; MessyNames { objectName: \"names\"; anchors.fill: parent; footerHeight: 64 } }")
                 .arg(height));
        int shown = 0;
        for (QQuickItem *name : find(QStringLiteral("names"))->childItems())
            shown += name->objectName() == QLatin1String("messyName") && name->isVisible();
        EXPECT_EQ(shown, drawn) << height;
    }
}

TEST_F(Drawings, theReportNamesComeOneByOne)
{
    load(QStringLiteral("WhyKnowHowArt { objectName: \"why\"; width: 560 }"));
    // These are gaps, not absolute times: the steps are checked at 200, 620, 1040, 1460 and 1880
    // ms.
    const int moments[] = {200, 420, 420, 420, 420};
    for (int n = 1; n <= 5; ++n) {
        advance(moments[n - 1]);
        EXPECT_EQ(step("why"), n);
    }
    stage.settle(400);
    EXPECT_DOUBLE_EQ(find(QStringLiteral("whyQuestion"))->opacity(), 1);
}

TEST_F(Drawings, theWeekFilesEachArrivalAboveItsFolder)
{
    struct Case
    {
        int beat;
        QPointF invoice;
        QPointF photo;
        qreal photoOpacity;
    };
    // An arrival waits unseen at y 52, appears at y 84 on its own beat and later rests at x 320.
    // The photo stops at 132, 8 points above the invoice at 140. Beat 4 is left out because the
    // loop expects a silent bell.
    const Case cases[] = {
        {-1, {310, 52}, {310, 52}, 0},
        {1, {310, 84}, {310, 52}, 0},
        {3, {320, 140}, {310, 84}, 1},
        {5, {320, 140}, {320, 132}, 1},
        // Out of range shows the nearest end.
        {9, {320, 140}, {320, 132}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.beat);
        load(QStringLiteral("LearnTrailerArt { width: 620; beat: %1 }").arg(c.beat));
        // Unlike centre(), the checks below read actual positions, so the movement has to finish
        // first.
        stage.settle(700);
        QQuickItem *invoice = find(QStringLiteral("trailerArrival1"));
        QQuickItem *photo = find(QStringLiteral("trailerArrival3"));
        ASSERT_TRUE(invoice && photo);
        EXPECT_EQ(invoice->position(), c.invoice);
        EXPECT_EQ(photo->position(), c.photo);
        EXPECT_DOUBLE_EQ(photo->opacity(), c.photoOpacity);
        EXPECT_DOUBLE_EQ(find(QStringLiteral("trailerBell"))->opacity(), 0) << "the bell rings on Friday only";
    }
    load(QStringLiteral("LearnTrailerArt { width: 620; beat: 4 }"));
    stage.settle(400);
    EXPECT_DOUBLE_EQ(find(QStringLiteral("trailerBell"))->opacity(), 1);
}
