/*
 * Exercises OnboardingStory both through static decision functions fed from tables and as an
 * object joined to an Onboarding, a Session and an AppShell. The onboarding stage and the session
 * step together decide the screen; moves on the story change the stage, which is saved as JSON.
 * StoryWorld builds this set-up on a temporary folder, with a fake picker and an executor that is
 * drained by hand, so scans and applies run on real files at known points. The last test ties the
 * trailer captions to DrawingTimeline.
 */
#include "App/Onboarding/DrawingTimeline.h"
#include "App/Onboarding/OnboardingStory.h"

#include "SessionFixtures.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Stage = Onboarding::Stage;
using Step = Session::Step;
using Screen = OnboardingStory::Screen;

namespace {

QJsonObject readJson(const QString &path)
{
    // A file that cannot be opened gives an empty object. savedStage() then returns an empty
    // string, so a comparison with a stage name fails as an ordinary expectation.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
}

void writeJson(const QString &path, const QJsonObject &object)
{
    QFile file(path);
    // ASSERT_TRUE returns from this helper alone, which is why the helper must return void. The
    // calling test carries on with the failure recorded.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// A story over a real onboarding file and a real session on a private folder.
struct StoryWorld : SessionWorld
{
    // The order of these members matters: file is built from data, so the folder has to exist
    // first. story is declared after onboarding and shell, so it is destroyed before the objects
    // it was given pointers to.
    QTemporaryDir data;
    QString file = data.filePath(QStringLiteral("onboarding.json"));
    std::unique_ptr<Onboarding> onboarding;
    AppShell shell;
    OnboardingStory story;

    StoryWorld() { startAnswered(); }

    void open(Stage stage, bool replaying = false)
    {
        // Can be called before or after scanInbox(), since the story is handed the session at
        // whatever step it has reached. The second argument is false here, while the tests that
        // restart from a saved file pass true.
        onboarding = std::make_unique<Onboarding>(file, false);
        onboarding->setStage(stage);
        onboarding->setReplaying(replaying);
        story.setOnboarding(onboarding.get());
        story.setSession(s);
        story.setShell(&shell);
    }
    QString savedStage() const { return readJson(file).value(QStringLiteral("stage")).toString(); }

    // Picks the inbox, scans it and goes to the preview.
    QString inbox = path(QStringLiteral("Inbox"));
    void scanInbox()
    {
        const QDateTime march(QDate(2024, 3, 1), QTime(10, 0), Qt::UTC);
        // Both files get fixed times, 1 and 3 March 2024, so their dates do not depend on the day
        // the test runs.
        sessionWriteFile(inbox + QStringLiteral("/Screenshot 2024-03-01 at 10.00.00.png"), "a", march);
        sessionWriteFile(inbox + QStringLiteral("/Untitled.txt"), "c", march.addDays(2));
        auto picker = std::make_shared<SessionFakePicker>();
        // One answer holding one folder, so chooseFolders() picks the inbox. This picker replaces
        // the one a test set earlier; a test that wants to count later openings has to install its
        // own again after this call.
        picker->answers = {{inbox}};
        s->setFolderPicker(picker);
        s->chooseFolders();
        // Queued work runs when the executor is drained. The scan is finished here before
        // startOrganize() is called, and the second drain leaves the session at Step::Organize,
        // which several tests assert before they go on.
        h.executor->drain();
        s->startOrganize();
        h.executor->drain();
    }
    void applyAll()
    {
        // Needs a finished scanInbox(), which supplies the plan. The oldest queued job is finished
        // first and then whatever is left; with the files still in place the session ends at
        // Step::Done.
        s->applyPlan();
        h.executor->finishOldest();
        h.executor->drain();
    }
};

}

TEST(OnboardingStory, eachStageAndStepShowsItsScreen)
{
    struct Case
    {
        Stage stage;
        Step step;
        const char *id;
        Screen screen;
    };
    // In this table the step matters at the cleanup stage alone. Hero with Step::Organize is still
    // "hero", but cleanup with Step::Welcome falls back to "whyFine" until the session has moved
    // on.
    const Case cases[] = {
        {Stage::hero, Step::Welcome, "hero", Screen::Hero},
        {Stage::hero, Step::Organize, "hero", Screen::Hero},
        {Stage::whyStructure, Step::Welcome, "whyStructure", Screen::Why},
        {Stage::whyKnowHow, Step::Scan, "whyKnowHow", Screen::Why},
        {Stage::whyFine, Step::Done, "whyFine", Screen::Why},
        // The last why page stays while the folder panel is open or was cancelled.
        {Stage::cleanup, Step::Welcome, "whyFine", Screen::Why},
        {Stage::cleanup, Step::Scan, "cleanup", Screen::Cleanup},
        {Stage::cleanup, Step::Quiz, "cleanup", Screen::Cleanup},
        {Stage::cleanup, Step::Setup, "cleanup", Screen::Cleanup},
        {Stage::cleanup, Step::Organize, "cleanup", Screen::Cleanup},
        {Stage::cleanup, Step::Done, "cleanup", Screen::Cleanup},
        {Stage::keepIt, Step::Done, "keepIt", Screen::KeepIt},
        {Stage::trailer, Step::Welcome, "trailer", Screen::Trailer},
        {Stage::walkthrough, Step::Welcome, "walkthrough", Screen::Walkthrough},
        {Stage::celebrate, Step::Done, "celebrate", Screen::Celebrate},
        {Stage::done, Step::Welcome, "done", Screen::Nothing},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(rawValue(c.stage).toStdString() + " at step " + std::to_string(int(c.step)));
        EXPECT_EQ(OnboardingStory::screenID(c.stage, c.step), QString::fromLatin1(c.id));
        EXPECT_EQ(OnboardingStory::screen(c.stage, c.step), c.screen);
    }
}

TEST(OnboardingStory, theScreensMovesGoWhereTheyShouldAndAreSavedAtOnce)
{
    struct Case
    {
        Stage from;
        bool replaying;
        // A pointer to a member function lets one loop body run each move in the table on a fresh
        // StoryWorld.
        void (OnboardingStory::*move)();
        Stage to;
        bool replayingAfter;
    };
    // The same move can depend on the replay flag: close() at hero goes to done during a replay
    // and does nothing outside one. Moving on from whyFine with the session still at its welcome
    // step ends the replay too, so replaying goes from true to false while the stage becomes
    // cleanup.
    const Case cases[] = {
        {Stage::hero, false, &OnboardingStory::begin, Stage::whyStructure, false},
        {Stage::hero, true, &OnboardingStory::close, Stage::done, false},
        {Stage::whyStructure, false, &OnboardingStory::whyForward, Stage::whyKnowHow, false},
        {Stage::whyKnowHow, false, &OnboardingStory::whyForward, Stage::whyFine, false},
        {Stage::whyStructure, false, &OnboardingStory::whyBack, Stage::hero, false},
        {Stage::whyKnowHow, false, &OnboardingStory::whyBack, Stage::whyStructure, false},
        {Stage::whyFine, false, &OnboardingStory::whyBack, Stage::whyKnowHow, false},
        {Stage::cleanup, false, &OnboardingStory::whyBack, Stage::whyKnowHow, false},
        // The picker answers nothing here: the stage waits at cleanup.
        {Stage::whyFine, false, &OnboardingStory::whyForward, Stage::cleanup, false},
        {Stage::whyFine, true, &OnboardingStory::whyForward, Stage::cleanup, false},
        {Stage::keepIt, false, &OnboardingStory::letsLearn, Stage::trailer, false},
        {Stage::cleanup, false, &OnboardingStory::letsLearn, Stage::trailer, false},
        {Stage::trailer, false, &OnboardingStory::toWalkthrough, Stage::walkthrough, false},
        {Stage::walkthrough, false, &OnboardingStory::walkthroughFinished, Stage::celebrate, false},
        {Stage::walkthrough, false, &OnboardingStory::walkthroughExited, Stage::trailer, false},
        {Stage::celebrate, false, &OnboardingStory::celebrateBack, Stage::walkthrough, false},
        {Stage::celebrate, false, &OnboardingStory::showMySpace, Stage::done, false},
        // Moves that do not belong to the stage on show change nothing.
        {Stage::hero, false, &OnboardingStory::close, Stage::hero, false},
        {Stage::hero, false, &OnboardingStory::toWalkthrough, Stage::hero, false},
        {Stage::trailer, false, &OnboardingStory::celebrateBack, Stage::trailer, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("from " + rawValue(c.from).toStdString() + (c.replaying ? " replaying" : ""));
        StoryWorld w;
        // This picker has no answers, so whyForward() from whyFine picks no folder and the session
        // stays at Step::Welcome, as the last check of the loop expects.
        w.s->setFolderPicker(std::make_shared<SessionFakePicker>());
        w.open(c.from, c.replaying);
        // Clears whatever open() may have written. A file found after the move must then come from
        // the move itself, and a missing file shows that nothing was saved.
        QFile::remove(w.file);
        (w.story.*c.move)();
        EXPECT_EQ(w.onboarding->stage(), c.to);
        EXPECT_EQ(w.onboarding->replaying(), c.replayingAfter);
        if (c.to != c.from)
            EXPECT_EQ(w.savedStage(), rawValue(c.to));
        else
            EXPECT_FALSE(QFile::exists(w.file)) << "nothing moved, nothing saved";
        EXPECT_EQ(w.s->step(), Step::Welcome);
    }
}

TEST(OnboardingStory, theLastWhyPagesPrimaryButtonFollowsReplayAndTheCleanup)
{
    struct Case
    {
        int index;
        bool replaying;
        Step step;
        OnboardingStory::WhyPrimary primary;
    };
    using P = OnboardingStory::WhyPrimary;
    // Index 2 is the last why page. BackToCleanup needs that page, a replay and a step past
    // Welcome together: {2, false, Organize} still offers ChooseFolders, and {0, true, Organize}
    // is a plain Continue.
    const Case cases[] = {
        {0, true, Step::Organize, P::Continue},
        {1, false, Step::Welcome, P::Continue},
        {2, false, Step::Welcome, P::ChooseFolders},
        {2, false, Step::Organize, P::ChooseFolders},
        {2, true, Step::Welcome, P::ChooseFolders},
        {2, true, Step::Organize, P::BackToCleanup},
        {2, true, Step::Done, P::BackToCleanup},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(OnboardingStory::whyPrimary(c.index, c.replaying, c.step), c.primary);
    }
}

TEST(OnboardingStory, replayWithACleanupUnderWayGoesBackToItWithoutThePanel)
{
    StoryWorld w;
    w.scanInbox();
    ASSERT_EQ(w.s->step(), Step::Organize);
    auto picker = std::make_shared<SessionFakePicker>();
    // Installed after scanInbox(), which used a picker of its own. startedAt is therefore empty
    // unless whyForward() opens the panel, and the test expects it to stay empty.
    w.s->setFolderPicker(picker);
    w.open(Stage::whyFine, true);
    EXPECT_TRUE(w.story.showBackToNimbrel());
    EXPECT_EQ(w.story.whyPrimaryTitle(), QStringLiteral("Back to your cleanup"));
    w.story.whyForward();
    EXPECT_EQ(w.onboarding->stage(), Stage::done);
    EXPECT_FALSE(w.onboarding->replaying());
    EXPECT_FALSE(w.onboarding->showSpaceIntro()) << "the end of a replay does not introduce the spaces";
    EXPECT_TRUE(picker->startedAt.isEmpty());
    EXPECT_EQ(w.s->step(), Step::Organize);
}

TEST(OnboardingStory, choosingFoldersOpensThePanelAndTheCleanupSlidesInOnceAFolderIsPicked)
{
    StoryWorld w;
    w.open(Stage::whyFine);
    auto cancelled = std::make_shared<SessionFakePicker>();
    w.s->setFolderPicker(cancelled);
    w.story.whyForward();
    EXPECT_EQ(cancelled->startedAt.size(), 1);
    // The stage moves to cleanup even though no folder was picked. The session is still at
    // Step::Welcome, so the screen shown remains the last why page.
    EXPECT_EQ(w.onboarding->stage(), Stage::cleanup);
    EXPECT_EQ(w.story.screenID(), QStringLiteral("whyFine"));
    // Again, and this time a folder is picked.
    w.story.whyForward();
    // The stage was already cleanup at the second call, so whyForward() has to open the panel from
    // there as well. Both openings are counted on the same picker, hence 2.
    EXPECT_EQ(cancelled->startedAt.size(), 2);
    // Picks the folder through the helper's own picker and not through the story. Once the session
    // leaves its welcome step, the screen changes with no further move on the story.
    w.scanInbox();
    EXPECT_EQ(w.story.screenID(), QStringLiteral("cleanup"));
    EXPECT_EQ(w.story.screen(), Screen::Cleanup);
}

TEST(OnboardingStory, onlyTheFirstApplyThatChangedSomethingInTheCleanupStageIsRecorded)
{
    struct Case
    {
        Stage stage;
        Step step;
        bool hasResult;
        int actions;
        bool already;
        bool records;
    };
    // The first row meets all the conditions: cleanup stage, Step::Done, a result, more than zero
    // actions and nothing recorded before. Each later row breaks one of them, except the third,
    // which has neither a result nor actions.
    const Case cases[] = {
        {Stage::cleanup, Step::Done, true, 3, false, true},
        {Stage::cleanup, Step::Done, true, 0, false, false},
        {Stage::cleanup, Step::Done, false, 0, false, false},
        {Stage::cleanup, Step::Done, true, 3, true, false},
        {Stage::cleanup, Step::Organize, true, 3, false, false},
        {Stage::done, Step::Done, true, 3, false, false},
        {Stage::whyFine, Step::Done, true, 3, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(rawValue(c.stage).toStdString() + " actions " + std::to_string(c.actions));
        EXPECT_EQ(OnboardingStory::recordsFirstCleanup(c.stage, c.step, c.hasResult, c.actions, c.already),
                  c.records);
    }
}

TEST(OnboardingStory, aRealFirstCleanupIsRecordedAndSavedButTheStageStays)
{
    StoryWorld w;
    w.open(Stage::cleanup);
    w.scanInbox();
    // Guards the rest of the test: with an empty plan the apply would change nothing, and the
    // cleanup would rightly go unrecorded.
    ASSERT_GE(w.s->plannedCount(), 1);
    w.applyAll();
    ASSERT_EQ(w.s->step(), Step::Done);
    EXPECT_TRUE(w.onboarding->cleanupApplied());
    EXPECT_EQ(w.onboarding->stage(), Stage::cleanup);
    EXPECT_TRUE(readJson(w.file).value(QStringLiteral("cleanupApplied")).toBool());
    EXPECT_FALSE(QFile::exists(w.inbox + QStringLiteral("/Untitled.txt"))) << "the cleanup ran on disk";

    // Quitting now resumes on the keep-it screen.
    Onboarding restarted(w.file, true);
    // The file still says cleanup, but with cleanupApplied true. Loading it turns that pair into
    // keepIt, so the finished cleanup is not asked for again.
    EXPECT_EQ(restarted.stage(), Stage::keepIt);
}

TEST(OnboardingStory, anApplyThatChangedNothingIsNotRecorded)
{
    StoryWorld w;
    w.open(Stage::cleanup);
    w.scanInbox();
    // Renaming the folder between scan and apply leaves the plan pointing at paths that no longer
    // exist. The apply still yields a result, but no change was made, so nothing is recorded and
    // no onboarding file is written.
    ASSERT_TRUE(QDir().rename(w.inbox, w.inbox + QStringLiteral("-moved")));
    w.applyAll();
    EXPECT_TRUE(w.s->applyResult().has_value());
    EXPECT_FALSE(w.onboarding->cleanupApplied());
    EXPECT_FALSE(QFile::exists(w.file));
}

TEST(OnboardingStory, aRestartResumesOnTheRightScreen)
{
    struct Case
    {
        const char *stage;
        bool cleanupApplied;
        bool replaying;
        const char *screen;
    };
    // The saved stage comes back unchanged except in two cases: cleanup with cleanupApplied true
    // becomes keepIt, and a file marked as replaying becomes done whatever its stage was. Plain
    // cleanup is loaded as it stands, and the screen comes from the session's welcome step.
    const Case cases[] = {
        {"hero", false, false, "hero"},
        {"whyStructure", false, false, "whyStructure"},
        {"whyKnowHow", false, false, "whyKnowHow"},
        {"whyFine", false, false, "whyFine"},
        // The session starts at its welcome step: the last why page again.
        {"cleanup", false, false, "whyFine"},
        {"cleanup", true, false, "keepIt"},
        {"keepIt", true, false, "keepIt"},
        {"trailer", true, false, "trailer"},
        {"walkthrough", true, false, "walkthrough"},
        {"celebrate", true, false, "celebrate"},
        {"done", true, false, "done"},
        // An interrupted replay is not resumed.
        {"whyKnowHow", true, true, "done"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stage);
        StoryWorld w;
        // The file has to be written before the Onboarding below is built, because the saved state
        // is read when it is constructed.
        writeJson(w.file, QJsonObject{{"stage", c.stage},
                                      {"habits", QJsonArray()},
                                      {"walkIndex", 0},
                                      {"cleanupApplied", c.cleanupApplied},
                                      {"showSpaceIntro", false},
                                      {"replaying", c.replaying}});
        Onboarding restarted(w.file, true);
        w.story.setOnboarding(&restarted);
        w.story.setSession(w.s);
        EXPECT_EQ(w.story.screenID(), QString::fromLatin1(c.screen));
    }
}

TEST(OnboardingStory, showMySpaceReturnsAFinishedCleanupToItsWelcomeAndOpensTidy)
{
    StoryWorld w;
    w.open(Stage::celebrate);
    w.scanInbox();
    w.applyAll();
    ASSERT_EQ(w.s->step(), Step::Done);
    // Puts the shell in another space first, so that finding it in Space::cleanup afterwards shows
    // that showMySpace() switched it.
    w.shell.setSpace(Space::learn);
    w.story.showMySpace();
    EXPECT_EQ(w.s->step(), Step::Welcome);
    EXPECT_EQ(w.shell.space(), Space::cleanup);
    EXPECT_EQ(w.onboarding->stage(), Stage::done);
    EXPECT_TRUE(w.onboarding->showSpaceIntro());

    // A flow at any other step is left alone.
    StoryWorld other;
    // A second world, scanned but not applied, holds its session at Step::Organize. showMySpace()
    // resets a session at Step::Done, and a plan that is still waiting must survive the call.
    other.open(Stage::celebrate);
    other.scanInbox();
    ASSERT_EQ(other.s->step(), Step::Organize);
    other.story.showMySpace();
    EXPECT_EQ(other.s->step(), Step::Organize);
}

TEST(OnboardingStory, theCelebrateSummaryAndRowsFollowTheHabits)
{
    struct Case
    {
        int done;
        const char *summary;
    };
    // The wording has three forms: the plural "habits are" for 0, 2 and 4, the singular "habit is"
    // for 1, and a sentence without a count once all 5 are done.
    const Case cases[] = {
        {0, "0 of 5 habits are set up. The rest wait in Learn whenever you’re ready."},
        {1, "1 of 5 habits is set up. The rest wait in Learn whenever you’re ready."},
        {2, "2 of 5 habits are set up. The rest wait in Learn whenever you’re ready."},
        {4, "4 of 5 habits are set up. The rest wait in Learn whenever you’re ready."},
        {5, "Every habit is in place. Nimbrel will nudge you when it’s time."},
    };
    for (const Case &c : cases)
        EXPECT_EQ(OnboardingStory::celebrateSummary(c.done), QString::fromUtf8(c.summary));

    StoryWorld w;
    w.open(Stage::celebrate);
    w.onboarding->setHabitState(Onboarding::Habit::screenshots, Onboarding::HabitState::done);
    // A habit put off for later does not count as done. With one done and one later the summary is
    // the one for 1, and the row at index 1 reports done as false.
    w.onboarding->setHabitState(Onboarding::Habit::downloads, Onboarding::HabitState::later);
    EXPECT_EQ(w.story.celebrateSummary(), QString::fromUtf8(cases[1].summary));
    const QVariantList rows = w.story.habitRows();
    ASSERT_EQ(rows.size(), 5);
    // The rows come in this fixed order whatever state the habits are in, so i == 0 below is the
    // screenshots habit marked done above.
    const char *titles[] = {"Screenshots folder", "Downloads location", "Date-first names", "Weekly tidy",
                            "Monthly look at Downloads"};
    for (int i = 0; i < 5; ++i) {
        const QVariantMap row = rows[i].toMap();
        EXPECT_EQ(row.value("title").toString(), QString::fromLatin1(titles[i]));
        EXPECT_EQ(row.value("done").toBool(), i == 0) << titles[i];
    }
}

TEST(OnboardingStory, theTrailerWeekStepsBeatByBeatOnTheTestClock)
{
    struct Case
    {
        int ms;
        int beat;
        const char *caption;
    };
    // The first beat starts at 500 ms and each following one 1500 ms later, with both sides of
    // several borders in the table. At 3500 ms, (3500 - 500) / 1500 gives beat 2, Wednesday. Beat
    // -1 before the start and beat 5 from 8000 ms on have no caption.
    const Case cases[] = {
        {0, -1, ""},
        {499, -1, ""},
        {500, 0, "Monday: a screenshot goes straight to its own folder."},
        {1999, 0, "Monday: a screenshot goes straight to its own folder."},
        {2000, 1, "Tuesday: an invoice gets a clear name, date first."},
        {3500, 2, "Wednesday: the installer did its job. Into Archive."},
        {5000, 3, "Thursday: a photo is named by its day, not its camera."},
        {6500, 4, "Friday: five minutes, and the week is tidy."},
        {7999, 4, "Friday: five minutes, and the week is tidy."},
        {8000, 5, ""},
        {60000, 5, ""},
    };
    // The screen's beat is its drawing timeline's step less one.
    const auto beatAt = [](int ms, bool reduceMotion) {
        // The timeline counts its steps from 0, so its step 0 becomes beat -1, the still picture
        // before Monday, and step 6 becomes beat 5, the end.
        return DrawingTimeline::stepAt(DrawingTimeline::Kind::Trailer, ms, reduceMotion) - 1;
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ms);
        const int beat = beatAt(c.ms, false);
        EXPECT_EQ(beat, c.beat);
        EXPECT_EQ(OnboardingStory::trailerCaption(beat), QString::fromUtf8(c.caption));
        // Checked at each time in the table, including 0 ms, because with reduced motion the
        // elapsed time must make no difference.
        EXPECT_EQ(beatAt(c.ms, true), 5) << "reduce motion shows the end at once";
    }
}
