/*
 * Walks the onboarding story in the main window with key presses and mouse clicks while a session
 * tidies files on disk. The state that outlives a restart sits in onboarding.json: open() throws
 * away the window, the habit models and the Onboarding object and builds new ones from that file,
 * while the session and AppModels stay alive across the call. The tests therefore check three
 * places that must agree: the screen on show, the stage held in memory and the stage read back
 * from the file. Session work runs on other threads, so the tests pump events until it ends before
 * they look at a result.
 */
#include "App/Shell/AppModels.h"
#include "App/Learn/HabitModels.h"
#include "App/Onboarding/OnboardingStory.h"
#include "ComponentStage.h"
#include "Platform/DesktopSettings.h"

#include "HabitFakes.h"
#include "SessionFixtures.h"
#include "ViewTestSupport.h"

#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

using Stage = Onboarding::Stage;
using Step = Session::Step;

namespace {

// The real main window over a clean data folder, a real session on the
// thread pool, and the desktop services faked.
struct OnboardingWindowTest : ::testing::Test
{
    // Serves as the home folder and also holds the Inbox the tests tidy, so it has to outlive the
    // session's file work.
    QTemporaryDir root;
    SessionHarness h;
    Session *session = nullptr;
    // Shared with the session, so a test can set the folders to be picked right before the key
    // press that opens the panel.
    std::shared_ptr<SessionFakePicker> picker = std::make_shared<SessionFakePicker>();
    SessionManualExecutor executor;
    FixedClock clock{QDateTime(QDate(2026, 12, 18), QTime(12, 0), QTimeZone::utc()), QTimeZone::utc()};
    std::shared_ptr<FakeScreenshotSettings> screenshots = std::make_shared<FakeScreenshotSettings>();
    // Takes the plain addresses of executor and clock. Both are declared above it, so they are
    // built earlier and destroyed later than this member; moving them below would leave it with
    // pointers to unbuilt objects.
    Reminders reminders{h.data.filePath("reminders.json"),
                        {std::make_shared<FakeReminderScheduler>(), std::make_shared<FakeCalendarStore>(),
                         std::make_shared<FakeAppLauncher>(), &executor, &clock}};
    SystemActions actions{screenshots, std::make_shared<FakeAppLauncher>(), &executor};
    AppModels models{nullptr};
    // These three are declared in order of dependence: HabitModels points at the Onboarding, and
    // the stage shows both. Members are destroyed in reverse, so the window goes first and the
    // Onboarding last.
    std::unique_ptr<Onboarding> onboarding;
    std::unique_ptr<HabitModels> habits;
    std::unique_ptr<ComponentStage> stage;

    // Read while the fixture is constructed, which is before SetUp() overwrites the variable.
    QByteArray realHome = qgetenv("HOME");

    QString onboardingFile() const { return h.data.filePath("onboarding.json"); }

    // Answers and system are set here, so a test can call startOrganize() straight after the scan
    // without passing through the quiz or setup screens.
    void SetUp() override
    {
        // The suggested screenshot folder is the home folder's.
        qputenv("HOME", QFile::encodeName(root.path()));
        DesktopSettings::instance()->setReduceMotion(true);
        session = &h.start(nullptr);
        session->setFolderPicker(picker);
        session->setAnswers(sessionAllAnswers(Thinking::Dates));
        session->setChosenSystem(FolderSystemKind::DateBased);
        models.setSession(session);
    }
    void TearDown() override { qputenv("HOME", realHome); }
    // Stands for a start of the app, and can be called again within a test. The window and habit
    // models must go before the assignment to onboarding destroys the old object, because
    // HabitModels keeps a bare pointer to it. The final ASSERT leaves this function but not the
    // calling test, so callers check the screen next.
    void open()
    {
        stage.reset();
        habits.reset();
        onboarding = std::make_unique<Onboarding>(onboardingFile(), false);
        habits = std::make_unique<HabitModels>(&reminders, onboarding.get(), &actions, nullptr);
        habits->follow(models);
        stage = std::make_unique<ComponentStage>(QSize(1080, 720));
        ASSERT_TRUE(openMainWindow(*stage));
    }
    // Null when the onboarding view is not on show, as after the story has ended.
    OnboardingStory *story() const
    {
        QQuickItem *view = find("onboardingView");
        return view ? view->property("story").value<OnboardingStory *>() : nullptr;
    }
    // Gives an empty string when there is no story, so a comparison fails with a readable message
    // instead of following a null pointer.
    QString screen() const { return story() ? story()->screenID() : QString(); }
    QQuickItem *find(const char *name) const { return findShown(stage->window()->contentItem(), QLatin1String(name)); }
    // Lets the window settle after the key, so that the screen change it causes has happened
    // before the next check.
    void key(int key)
    {
        stage->keyClick(key);
        stage->settle(60);
    }
};

}

// One long run in which later parts depend on what earlier ones saved: first run, cleanup, restart
// on the keep-it screen, walkthrough, celebration, second restart and replay.
TEST_F(OnboardingWindowTest, theStoryRunsFromTheHeroThroughAFirstCleanupToTheSpaces)
{
    const QString inbox = root.filePath(QStringLiteral("Inbox"));
    // The two files carry fixed dates, 1 March 2024 at 10:00 and, two days on, 3 March.
    const QDateTime march(QDate(2024, 3, 1), QTime(10, 0), Qt::UTC);
    sessionWriteFile(inbox + QStringLiteral("/Screenshot 2024-03-01 at 10.00.00.png"), "a", march);
    sessionWriteFile(inbox + QStringLiteral("/Untitled.txt"), "c", march.addDays(2));

    open();
    ASSERT_NE(story(), nullptr);
    EXPECT_FALSE(models.sidebarShown());
    EXPECT_EQ(screen(), QStringLiteral("hero"));
    EXPECT_EQ(find("heroClose"), nullptr) << "a first run cannot close the story";

    // Return goes forward and Escape goes back: hero, whyStructure, back to hero, then
    // whyStructure, whyKnowHow and whyFine.
    key(Qt::Key_Return);
    EXPECT_EQ(screen(), QStringLiteral("whyStructure"));
    key(Qt::Key_Escape);
    EXPECT_EQ(screen(), QStringLiteral("hero"));
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    EXPECT_EQ(screen(), QStringLiteral("whyKnowHow"));
    key(Qt::Key_Return);
    ASSERT_EQ(screen(), QStringLiteral("whyFine"));
    QQuickItem *primary = find("whyPrimary");
    ASSERT_NE(primary, nullptr);
    EXPECT_EQ(primary->property("text").toString(), QStringLiteral("Choose folders to tidy"));

    // The panel is cancelled: the page stays; then a folder is picked.
    key(Qt::Key_Return);
    // Stage and screen are separate things. The stage has already moved to cleanup, but whyFine
    // stays on show until the session has folders to work on.
    EXPECT_EQ(onboarding->stage(), Stage::cleanup);
    EXPECT_EQ(screen(), QStringLiteral("whyFine"));
    picker->answers = {{inbox}};
    key(Qt::Key_Return);
    // Waits for both conditions: a summary must exist and the scan must have ended before the plan
    // is started.
    ASSERT_TRUE(sessionPumpUntil([&] { return session->summary().has_value() && !session->isScanning(); }));
    EXPECT_EQ(screen(), QStringLiteral("cleanup"));

    // The cleanup flow's own screens carry it to the result (questions
    // answered up front, in SetUp): the preview, then apply.
    session->startOrganize();
    // Reaching the Organize step is not enough, since applyPlan() needs a plan with at least one
    // file in it.
    ASSERT_TRUE(sessionPumpUntil([&] { return session->step() == Step::Organize && session->plannedCount() > 0; }));
    session->applyPlan();
    ASSERT_TRUE(sessionPumpUntil([&] { return session->step() == Step::Done && !session->isWorking(); }))
        << session->applyMessage().value_or(QString()).toStdString();
    EXPECT_FALSE(QFile::exists(inbox + QStringLiteral("/Untitled.txt"))) << "the first cleanup ran on disk";
    EXPECT_TRUE(onboarding->cleanupApplied());
    EXPECT_EQ(screen(), QStringLiteral("cleanup"));
    stage->settle(200);
    EXPECT_NE(find("keepItCard"), nullptr) << "the result carries the compact keep-it message";
    EXPECT_NE(find("letsLearn"), nullptr);
    EXPECT_NE(find("openFolderSecondary"), nullptr);
    EXPECT_EQ(find("primaryAction"), nullptr);

    // Quit before leaving the result: the next start is on the keep-it screen.
    open();
    // The session still holds its finished cleanup in memory; what is new is the Onboarding, which
    // has read the applied cleanup back from the file.
    ASSERT_EQ(screen(), QStringLiteral("keepIt"));
    key(Qt::Key_Return);
    ASSERT_EQ(screen(), QStringLiteral("trailer"));
    // On the trailer Escape skips ahead to the walkthrough, unlike on the why pages, where it goes
    // back.
    key(Qt::Key_Escape);
    ASSERT_EQ(screen(), QStringLiteral("walkthrough"));

    // The walkthrough: the screenshot folder set up on its page counts; the
    // others are walked past and put off.
    auto text = [&](const char *name) {
        QQuickItem *item = find(name);
        return item ? item->property("text").toString() : QString();
    };
    EXPECT_EQ(text("walkthroughTitle"), QStringLiteral("Give screenshots a home"));
    // The two numbers move independently: the step is the page's position, while the count rises
    // with a habit set up. After the folder is accepted and the page left, this reads step 2 with
    // 1 done.
    EXPECT_EQ(text("walkthroughStep"), QStringLiteral("Step 1 of 5 · 0 done"));
    EXPECT_EQ(text("walkthroughBack"), QStringLiteral("Back"));
    EXPECT_EQ(find("setUpBadge"), nullptr);
    QQuickItem *useFolder = find("screenshotSuggested");
    ASSERT_NE(useFolder, nullptr);
    stage->mousePress(stage->centreOf(useFolder));
    stage->mouseRelease(stage->centreOf(useFolder));
    stage->settle(60);
    // The suggestion lies under root because SetUp() pointed HOME there before the window was
    // built.
    EXPECT_EQ(screenshots->value, root.filePath(QStringLiteral("Pictures/Screenshots")));
    EXPECT_NE(find("setUpBadge"), nullptr);
    // The card's controls keep the focus and answer Return themselves.
    QQuickItem *next = find("walkthroughNext");
    ASSERT_NE(next, nullptr);
    stage->mousePress(stage->centreOf(next));
    stage->mouseRelease(stage->centreOf(next));
    stage->settle(60);
    EXPECT_EQ(text("walkthroughTitle"), QStringLiteral("Choose where downloads go"));
    EXPECT_EQ(text("walkthroughStep"), QStringLiteral("Step 2 of 5 · 1 done"));
    ASSERT_NE(find("doneToggle"), nullptr);
    EXPECT_NE(find("browserCard"), nullptr);
    // Moves on without setting up the downloads habit, so the count of finished habits stays at 1
    // up to the closing summary.
    key(Qt::Key_Return);
    EXPECT_EQ(text("walkthroughTitle"), QStringLiteral("Name things date first"));

    // The sheet on why the year comes first: Return closes it, not the page.
    QQuickItem *why = find("whyYearFirst");
    ASSERT_NE(why, nullptr);
    stage->mousePress(stage->centreOf(why));
    stage->mouseRelease(stage->centreOf(why));
    stage->settle(60);
    ASSERT_NE(find("whyDateFirstDone"), nullptr);
    EXPECT_NE(find("namingExplainer"), nullptr);
    key(Qt::Key_Return);
    // Both checks are needed: the sheet is gone, and the unchanged title shows that the same key
    // press did not also turn the page.
    EXPECT_EQ(find("whyDateFirstDone"), nullptr);
    EXPECT_EQ(text("walkthroughTitle"), QStringLiteral("Name things date first"));

    // The link that opened the sheet keeps the focus and would answer
    // Return itself, so the rest is clicked.
    auto click = [&](const char *name) {
        QQuickItem *item = find(name);
        ASSERT_NE(item, nullptr) << name;
        stage->mousePress(stage->centreOf(item));
        stage->mouseRelease(stage->centreOf(item));
        stage->settle(60);
    };
    click("walkthroughNext");
    EXPECT_EQ(text("walkthroughTitle"), QStringLiteral("A five-minute tidy, once a week"));
    EXPECT_NE(find("reminderCard_weekly"), nullptr);
    click("walkthroughNext");
    EXPECT_NE(find("reminderCard_ageing"), nullptr);
    EXPECT_EQ(find("reminderCard_weekly"), nullptr);
    EXPECT_EQ(text("walkthroughNext"), QStringLiteral("Finish"));
    click("walkthroughNext");
    ASSERT_EQ(screen(), QStringLiteral("celebrate"));
    // The index counts from zero, so 4 is the last of five pages, and finishing does not move it
    // past the end.
    EXPECT_EQ(onboarding->walkIndex(), 4);
    EXPECT_EQ(onboarding->habits().at(Onboarding::Habit::screenshots), Onboarding::HabitState::done);
    EXPECT_EQ(onboarding->habits().at(Onboarding::Habit::naming), Onboarding::HabitState::later);
    QQuickItem *summary = find("celebrateSummary");
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary->property("text").toString(),
              QStringLiteral("1 of 5 habits is set up. The rest wait in Learn whenever you’re ready."));

    key(Qt::Key_Return);
    EXPECT_EQ(onboarding->stage(), Stage::done);
    EXPECT_TRUE(models.onboardingDone());
    EXPECT_TRUE(models.sidebarShown());
    EXPECT_EQ(models.shell()->space(), Space::cleanup);

    // After a restart the spaces show; a replay runs the story again and
    // leaves the first cleanup's record alone.
    open();
    EXPECT_TRUE(models.onboardingDone());
    onboarding->replay();
    stage->settle(60);
    EXPECT_EQ(screen(), QStringLiteral("hero"));
    ASSERT_NE(find("heroClose"), nullptr);
    key(Qt::Key_Escape);
    EXPECT_TRUE(models.onboardingDone());
    // A second object reads the file afresh, so these checks cover what was saved and not merely
    // what the replayed object remembers.
    Onboarding reread(onboardingFile(), false);
    EXPECT_TRUE(reread.cleanupApplied());
    EXPECT_EQ(reread.stage(), Stage::done);
}

// Covers leaving the result with Return, which leads straight to the trailer; the keep-it screen
// is where a restart from the result lands instead.
TEST_F(OnboardingWindowTest, theFirstCleanupsResultLeadsOnToTheTrailer)
{
    const QString inbox = root.filePath(QStringLiteral("Inbox"));
    const QDateTime march(QDate(2024, 3, 1), QTime(10, 0), Qt::UTC);
    sessionWriteFile(inbox + QStringLiteral("/Untitled.txt"), "c", march);

    {
        // Writes a file that is already at the cleanup stage, so open() begins on whyFine and the
        // hero and earlier pages are skipped. The block ends this object before open() creates its
        // own on the same file.
        Onboarding first(onboardingFile(), false);
        first.setStage(Stage::cleanup);
        first.save();
    }
    open();
    ASSERT_EQ(screen(), QStringLiteral("whyFine"));
    picker->answers = {{inbox}};
    key(Qt::Key_Return);
    ASSERT_TRUE(sessionPumpUntil([&] { return session->summary().has_value() && !session->isScanning(); }));
    session->startOrganize();
    ASSERT_TRUE(sessionPumpUntil([&] { return session->step() == Step::Organize && session->plannedCount() > 0; }));
    session->applyPlan();
    ASSERT_TRUE(sessionPumpUntil([&] { return session->step() == Step::Done && !session->isWorking(); }));
    stage->settle(200);
    ASSERT_NE(find("letsLearn"), nullptr);
    ASSERT_NE(find("keepItCard"), nullptr);

    key(Qt::Key_Return);
    EXPECT_EQ(onboarding->stage(), Stage::trailer);
    EXPECT_EQ(screen(), QStringLiteral("trailer"));
    EXPECT_EQ(Onboarding(onboardingFile(), false).stage(), Stage::trailer) << "the move is saved";
}
