/*
 * Checks how each session step appears in the progress bar: whether the bar shows, the position
 * and the spoken name.
 */
#include "App/Tidy/FlowSteps.h"

#include <gtest/gtest.h>

TEST(FlowStepsTest, PositionsAndSpokenNamesOfEachStep)
{
    using Step = Session::Step;
    struct Case {
        Step step;
        bool bar;
        int position;
        const char *spoken;
    };
    // Welcome borrows the position and spoken name of Scan but hides the bar, so six steps share
    // five titles. Positions count from 0 and spoken numbers from 1: Organize is at 3 and reads
    // "Step 4 of 5".
    const Case cases[] = {
        {Step::Welcome, false, 0, "Step 1 of 5: Scan"},
        {Step::Scan, true, 0, "Step 1 of 5: Scan"},
        {Step::Quiz, true, 1, "Step 2 of 5: Questions"},
        {Step::Setup, true, 2, "Step 3 of 5: Your system"},
        {Step::Organize, true, 3, "Step 4 of 5: Preview"},
        {Step::Done, true, 4, "Step 5 of 5: Done"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(FlowSteps::showsBar(c.step), c.bar) << int(c.step);
        EXPECT_EQ(FlowSteps::position(c.step), c.position) << int(c.step);
        EXPECT_EQ(FlowSteps::accessibleName(c.step), QString::fromUtf8(c.spoken));
    }
    EXPECT_EQ(FlowSteps::titles(), (QStringList{QStringLiteral("Scan"), QStringLiteral("Questions"),
                                                QStringLiteral("Your system"), QStringLiteral("Preview"),
                                                QStringLiteral("Done")}));
}
