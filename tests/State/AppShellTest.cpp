/*
 * Checks the names and order of the three spaces and the rules that decide whether the sidebar
 * shows. The sidebar rules are table-driven: each sequence runs its steps in order against one
 * fresh shell, compares the visible state after every step, and at the end compares the number of
 * signals with the number of real changes. Steps build on the state left by the ones before them,
 * so their order matters. The last test takes a single shell from its defaults through opening
 * guides, first by enum and then by raw string as the screens do.
 */
#include "State/AppShell.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <functional>
#include <vector>

TEST(Space, RawValuesTitlesAndKeysFollowTheSidebarOrder)
{
    struct Case {
        Space space;
        const char *raw;
        const char *title;
        int position;
    };
    // The raw value and the title differ for cleanup, which is shown as Tidy. Positions count from
    // 1, not 0.
    const Case cases[] = {
        {Space::cleanup, "cleanup", "Tidy", 1},
        {Space::history, "history", "History", 2},
        {Space::learn, "learn", "Learn", 3},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(rawValue(c.space), QString::fromUtf8(c.raw));
        EXPECT_EQ(fromRawValue<Space>(QString::fromUtf8(c.raw)), c.space);
        EXPECT_EQ(spaceTitle(c.space), QString::fromUtf8(c.title));
        EXPECT_EQ(spacePosition(c.space), c.position);
    }
    // A title is not a raw value: Tidy is what cleanup shows, but only "cleanup" maps back to it.
    EXPECT_FALSE(fromRawValue<Space>(u"Tidy").has_value());
    EXPECT_FALSE(fromRawValue<Space>(u"").has_value());
}

namespace {

// One event and the visibility expected once it has run. The text in what only labels a failure.
struct Step {
    const char *what;
    std::function<void(AppShell &)> act;
    bool sidebarVisible;
};

struct Sequence {
    const char *name;
    std::vector<Step> steps;
};

void setSpace(AppShell &shell, Space space) { shell.setSpace(space); }

}

// The sidebar rules as the user meets them: each step is an event and the
// sidebar state it must leave behind.
TEST(AppShell, SidebarFollowsFlowOverrideAndSpaceChanges)
{
    // Without an override the sidebar is hidden only while a flow is active and the space is
    // cleanup. A toggle flips what is shown, and moving to a different space drops that choice. In
    // the second sequence the flow hides the sidebar, the toggle shows it, History clears the
    // override, and Tidy hides it again because the flow is still active. Choosing the space
    // already on show is no move, so the override survives it.
    const std::vector<Sequence> sequences = {
        {"a cleanup starts and ends in Tidy",
         {{"start", [](AppShell &) {}, true},
          {"scan starts", [](AppShell &s) { s.setFlowActive(true); }, false},
          {"back to welcome", [](AppShell &s) { s.setFlowActive(false); }, true}}},
        {"override during a flow, then History and back to Tidy",
         {{"scan starts", [](AppShell &s) { s.setFlowActive(true); }, false},
          {"show or hide sidebar", [](AppShell &s) { s.toggleSidebar(); }, true},
          {"History", [](AppShell &s) { setSpace(s, Space::history); }, true},
          {"Tidy again", [](AppShell &s) { setSpace(s, Space::cleanup); }, false}}},
        {"a later step keeps the override",
         {{"scan starts", [](AppShell &s) { s.setFlowActive(true); }, false},
          {"override", [](AppShell &s) { s.toggleSidebar(); }, true},
          {"scan to quiz sets the flow again", [](AppShell &s) { s.setFlowActive(true); }, true},
          {"choosing the space on show", [](AppShell &s) { setSpace(s, Space::cleanup); }, true},
          {"flow ends", [](AppShell &s) { s.setFlowActive(false); }, true}}},
        {"hiding by hand outside a flow lasts until the space changes",
         {{"hide", [](AppShell &s) { s.toggleSidebar(); }, false},
          {"hide again shows it", [](AppShell &s) { s.toggleSidebar(); }, true},
          {"hide", [](AppShell &s) { s.toggleSidebar(); }, false},
          {"Learn", [](AppShell &s) { setSpace(s, Space::learn); }, true}}},
        {"History never hides the sidebar by itself",
         {{"History", [](AppShell &s) { setSpace(s, Space::history); }, true},
          {"flow starts elsewhere", [](AppShell &s) { s.setFlowActive(true); }, true},
          {"Tidy", [](AppShell &s) { setSpace(s, Space::cleanup); }, false}}},
        {"unknown space names change nothing",
         {{"flow", [](AppShell &s) { s.setFlowActive(true); }, false},
          {"override", [](AppShell &s) { s.toggleSidebar(); }, true},
          {"bogus", [](AppShell &s) { s.setSpaceRaw(QStringLiteral("settings")); }, true}}},
    };

    for (const auto &sequence : sequences) {
        // A new shell for each sequence, so no flow or override carries over from the one before.
        AppShell shell;
        QSignalSpy visibility(&shell, &AppShell::sidebarVisibleChanged);
        bool last = shell.sidebarVisible();
        int changes = 0;
        for (const auto &step : sequence.steps) {
            step.act(shell);
            EXPECT_EQ(shell.sidebarVisible(), step.sidebarVisible) << sequence.name << ": " << step.what;
            // The comparison adds 0 or 1. The second sequence goes true, false, true, true, false
            // from its starting state, which is three changes, so three signals are expected.
            changes += shell.sidebarVisible() != last;
            last = shell.sidebarVisible();
        }
        // Screens redraw on the signal: it fires exactly when the answer changes.
        EXPECT_EQ(visibility.count(), changes) << sequence.name;
    }
}

TEST(AppShell, StartsOnTidyAndShowGuideOpensLearnOnThatGuide)
{
    AppShell shell;
    EXPECT_EQ(shell.space(), Space::cleanup);
    EXPECT_FALSE(shell.isFlowActive());
    EXPECT_FALSE(shell.sidebarOverride().has_value());
    EXPECT_FALSE(shell.learnWalkthrough());
    EXPECT_FALSE(shell.openGuide().has_value());

    // Builds the state that showGuide has to clear: an override made during a flow, and an open
    // walkthrough.
    shell.setFlowActive(true);
    shell.toggleSidebar();
    shell.setLearnWalkthrough(true);
    shell.showGuide(GuideID::naming);

    EXPECT_EQ(shell.space(), Space::learn);
    EXPECT_EQ(shell.openGuide(), GuideID::naming);
    EXPECT_EQ(shell.openGuideRaw(), QStringLiteral("naming"));
    EXPECT_FALSE(shell.learnWalkthrough());
    // Leaving Tidy cleared the override.
    EXPECT_FALSE(shell.sidebarOverride().has_value());
    // The flow was never ended here. The sidebar shows because the space is no longer cleanup.
    EXPECT_TRUE(shell.sidebarVisible());

    // From the screens, by raw value: an unknown guide opens nothing.
    shell.setSpace(Space::history);
    shell.showGuide(QStringLiteral("nonsense"));
    EXPECT_EQ(shell.space(), Space::history);
    // A failed lookup leaves the earlier guide open as well as the space unchanged; it does not
    // clear either.
    EXPECT_EQ(shell.openGuide(), GuideID::naming);
    shell.showGuide(QStringLiteral("weekly"));
    EXPECT_EQ(shell.openGuide(), GuideID::weekly);
    // Unlike an unknown name given to showGuide, a null string here closes the open guide.
    shell.setOpenGuideRaw(QString());
    EXPECT_FALSE(shell.openGuide().has_value());
}
