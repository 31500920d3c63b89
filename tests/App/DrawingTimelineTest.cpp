#include "App/Onboarding/DrawingTimeline.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using Kind = DrawingTimeline::Kind;

TEST(DrawingTimeline, eachDrawingChangesAtItsMoments)
{
    struct Case
    {
        Kind kind;
        qint64 ms;
        int step;
    };
    const Case cases[] = {
        // Hero: tiles show at once, drift at 0.15 s, settle at 1.65 s.
        {Kind::HeroSettle, 0, 1}, {Kind::HeroSettle, 149, 1}, {Kind::HeroSettle, 150, 2},
        {Kind::HeroSettle, 1649, 2}, {Kind::HeroSettle, 1650, 3}, {Kind::HeroSettle, 60000, 3},
        // Names: shown at once, dimmed at 1.7 s.
        {Kind::MessyNames, 0, 1}, {Kind::MessyNames, 1699, 1}, {Kind::MessyNames, 1700, 2},
        // One name after another: 0.2, 0.62, 1.04, 1.46, 1.88 s.
        {Kind::WhyKnowHow, 199, 0}, {Kind::WhyKnowHow, 200, 1}, {Kind::WhyKnowHow, 620, 2},
        {Kind::WhyKnowHow, 1459, 3}, {Kind::WhyKnowHow, 1460, 4}, {Kind::WhyKnowHow, 1880, 5},
        {Kind::WhyStructure, 0, 1}, {Kind::WhyFine, 0, 1}, {Kind::WhyFine, -5, 0},
        // The week: Monday at 0.5 s, each day 1.5 s later, the end at 8 s.
        {Kind::Trailer, 499, 0}, {Kind::Trailer, 500, 1}, {Kind::Trailer, 2000, 2},
        {Kind::Trailer, 6499, 4}, {Kind::Trailer, 6500, 5}, {Kind::Trailer, 8000, 6},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.kind) << " at " << c.ms);
        EXPECT_EQ(DrawingTimeline::stepAt(c.kind, c.ms, false), c.step);
        // Reduce motion shows the end at once.
        EXPECT_EQ(DrawingTimeline::stepAt(c.kind, c.ms, true), int(DrawingTimeline::moments(c.kind).size()));
    }
}

TEST(DrawingTimeline, aTimelineFollowsTheSteppedClockFromWhenItStarts)
{
    DrawingClock *clock = DrawingClock::instance();
    clock->setManual(true);
    clock->advance(10000); // time before the drawing shows does not count

    DrawingTimeline week;
    week.setKind(Kind::Trailer);
    QSignalSpy steps(&week, &DrawingTimeline::stepChanged);
    EXPECT_EQ(week.step(), 0);
    clock->advance(600);
    EXPECT_EQ(week.step(), 0) << "nothing moves before the drawing shows";

    week.start();
    QList<int> seen;
    for (int ms = 0; ms <= 9000; ms += 100) {
        seen.append(week.step());
        clock->advance(100);
    }
    EXPECT_EQ(seen.first(), 0);
    EXPECT_EQ(seen.at(5), 1) << "Monday half a second in";
    EXPECT_EQ(seen.at(20), 2);
    EXPECT_EQ(seen.last(), 6);
    EXPECT_TRUE(week.finished());
    EXPECT_EQ(steps.count(), 6) << "each beat once, in order";

    // Shown anew, it starts again from the beginning.
    week.start();
    EXPECT_EQ(week.step(), 0);
    EXPECT_FALSE(week.finished());

    DrawingTimeline still;
    still.setKind(Kind::HeroSettle);
    still.setReduceMotion(true);
    still.start();
    EXPECT_EQ(still.step(), 3);

    // Reduce motion turned on while a drawing runs ends it there and then.
    DrawingTimeline running;
    running.setKind(Kind::HeroSettle);
    running.start();
    ASSERT_FALSE(running.finished());
    running.setReduceMotion(true);
    EXPECT_EQ(running.step(), 3);
    EXPECT_TRUE(running.finished());
    clock->setManual(false);
}
