/*
 * Drives the Learn space through the real main window and checks what it shows, what it speaks to
 * a screen reader, and what it asks of the desktop. The fixture points the home folder at a
 * temporary directory and puts fakes in place of the screenshot setting, app launcher, calendar
 * and file manager, which the tests then read back. A test usually sets the shell, onboarding or
 * fakes first and then calls open(), so the window comes up in that state. From there it acts by
 * mouse, key or accessible press, lets the window settle, and looks items up by object name. The
 * last test loads two drawings on stages of their own, without the main window.
 */
#include "App/Shell/AppModels.h"
#include "App/Learn/HabitModels.h"
#include "ComponentStage.h"
#include "Platform/Clock.h"
#include "Platform/DesktopSettings.h"
#include "State/Session.h"

#include "FakeFileRevealer.h"
#include "HabitFakes.h"
#include "SessionFixtures.h"
#include "SessionManualExecutor.h"
#include "ViewTestSupport.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QQuickItem>
#include <QQuickWindow>
#include <QClipboard>
#include <QGuiApplication>
#include <QSettings>
#include <QTemporaryDir>

namespace {

// The main window on the Learn space, with the habit models on fake desktop services.
struct LearnViewTest : ::testing::Test {
    // Comes first because the reminders and onboarding below build their file paths from it as
    // they are constructed. It is also destroyed last, so the folder outlives everything that
    // keeps a file in it.
    QTemporaryDir dir;
    // Reminders and actions hold its address, so it must stay above both. The calendar tests call
    // drain() to run the queued work before they look at the events.
    SessionManualExecutor executor;
    FixedClock clock{QDateTime(QDate(2026, 12, 18), QTime(12, 0), QTimeZone::utc()), QTimeZone::utc()};
    std::shared_ptr<FakeScreenshotSettings> screenshots = std::make_shared<FakeScreenshotSettings>();
    std::shared_ptr<FakeAppLauncher> launcher = std::make_shared<FakeAppLauncher>();
    std::shared_ptr<FakeCalendarStore> calendar = std::make_shared<FakeCalendarStore>();
    // The calendar and launcher are shared with the test, which reads from them what a press in
    // the window did. Executor and clock are passed as plain pointers and stay owned by the
    // fixture.
    Reminders reminders{dir.filePath("reminders.json"),
                        {std::make_shared<FakeReminderScheduler>(), calendar, launcher,
                         &executor, &clock}};
    SystemActions actions{screenshots, launcher, &executor};
    std::shared_ptr<FakeFileRevealer> revealer = std::make_shared<FakeFileRevealer>();
    // Read while the fixture is constructed, which is before SetUp replaces the variable. Reading
    // it any later would save the temporary folder instead.
    QByteArray realHome = qgetenv("HOME");
    Onboarding onboarding{dir.filePath("onboarding.json"), true};
    AppModels models{nullptr};
    HabitModels habits{&reminders, &onboarding, &actions, nullptr};
    // Declared last, so it is destroyed first: the window goes before the models and fakes
    // declared above it.
    ComponentStage stage{{1080, 720}};

    void SetUp() override
    {
        // Downloads and Pictures are the home folder's.
        qputenv("HOME", QFile::encodeName(dir.path()));
        // Settings are stored outside the temporary folder's lifetime rules, so values left by an
        // earlier test are wiped before the window reads them.
        QSettings().clear();
        models.setFileRevealer(revealer);
        // The settings object is shared by the whole process. With reduced motion the pages need
        // not wait for staged animations; the egg test turns it off for itself.
        DesktopSettings::instance()->setReduceMotion(true);
        habits.follow(models);
        models.shell()->setSpace(Space::learn);
    }
    // The environment belongs to the process, so without this the tests that follow would look for
    // their home in a deleted folder.
    void TearDown() override { qputenv("HOME", realHome); }
    // Kept out of SetUp so that a test can choose the guide, the walkthrough page or the installed
    // apps before the first frame.
    void open()
    {
        ASSERT_TRUE(openMainWindow(stage));
    }
    // Finds shown items, so a null result means "not on screen" and the tests use it that way: a
    // button that has hidden itself counts as gone. Look items up again after each page change
    // instead of keeping the pointer.
    QQuickItem *find(const QString &name) const { return findShown(stage.window()->contentItem(), name); }
    QString textOf(const QString &name) const
    {
        QQuickItem *item = find(name);
        return item ? item->property("text").toString() : QStringLiteral("<none>");
    }
    // Sends real mouse events, which leave the clicked button with keyboard focus. The Return key
    // test depends on that focus; where it doesn't matter the tests use press().
    void click(const QString &name)
    {
        QQuickItem *item = find(name);
        ASSERT_NE(item, nullptr) << name.toStdString();
        const QPointF at = stage.centreOf(item);
        stage.mouseMove(at);
        stage.mousePress(at);
        stage.mouseRelease(at);
        stage.settle(100);
    }
    // Downloads/old.zip, last changed 45 days ago.
    void writeOldDownload()
    {
        QDir().mkpath(dir.filePath("Downloads"));
        QFile old(dir.filePath("Downloads/old.zip"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("x");
        // The byte must reach the disk before the time is set. Left in the buffer, it would be
        // written on close and make the file look changed just now.
        old.flush();
        // Counted back from the machine's real time, not from the fixture's fixed clock.
        old.setFileTime(QDateTime::currentDateTimeUtc().addDays(-45), QFileDevice::FileModificationTime);
        old.close();
    }
    // Presses a control the way a screen reader does.
    void press(const QString &name)
    {
        QQuickItem *item = find(name);
        ASSERT_NE(item, nullptr) << name.toStdString();
        // A fatal failure inside the helper would otherwise return from the helper alone, and this
        // function would carry on as if the press had worked.
        ASSERT_NO_FATAL_FAILURE(pressAccessibly(item));
        stage.settle(100);
    }
};

}

TEST_F(LearnViewTest, GuideRowsOpenTheirPagesAndThePagesLeadOnAndBack)
{
    open();
    for (GuideID id : allGuideIDs) {
        QQuickItem *row = find(QStringLiteral("guideRow_") + rawValue(id));
        ASSERT_NE(row, nullptr) << rawValue(id).toStdString();
    }
    EXPECT_EQ(QAccessible::queryAccessibleInterface(find("guideRow_screenshots"))->text(QAccessible::Name),
              "Give screenshots their own folder. Stop screenshots landing loose in Pictures. Takes a minute. About "
              "1 minutes.");

    press("guideRow_screenshots");
    EXPECT_EQ(models.shell()->openGuide(), GuideID::screenshots);
    // The guide's page replaces the list, so any row of the list will do to show that it has gone.
    EXPECT_EQ(find("guideRow_downloads"), nullptr);
    EXPECT_EQ(textOf("guideTitle"), "Give screenshots their own folder");
    EXPECT_EQ(textOf("guideMinutes"), "1 minute");
    EXPECT_NE(find("guideTip"), nullptr);

    // Step by step through the catalogue with "Next".
    const struct {
        // The page reached after one more press, so the entries must stay in catalogue order. The
        // walk begins on screenshots: the first press lands on naming, the fourth on ageing.
        GuideID after;
        const char *title;
        bool hasTip;
    } walk[] = {
        {GuideID::naming, "Name files date first", true},
        {GuideID::goodName, "How a good name works", false},
        {GuideID::weekly, "A five-minute weekly tidy", false},
        {GuideID::ageing, "Let Downloads age out, by hand", false},
    };
    for (const auto &step : walk) {
        press("nextGuideButton");
        EXPECT_EQ(models.shell()->openGuide(), step.after);
        EXPECT_EQ(textOf("guideTitle"), step.title);
        // Compared as a yes or no, so a tip that turns up on a page without one fails just as a
        // missing tip does.
        EXPECT_EQ(find("guideTip") != nullptr, step.hasTip) << step.title;
    }
    // The last guide leads nowhere; Escape goes back to the list.
    EXPECT_EQ(find("nextGuideButton"), nullptr);
    stage.keyClick(Qt::Key_Escape);
    stage.settle(100);
    EXPECT_FALSE(models.shell()->openGuide().has_value());
    EXPECT_NE(find("guideRow_ageing"), nullptr);
}

TEST_F(LearnViewTest, StepsShowTheirBoldSpansAndAreSpokenWithTheirNumber)
{
    models.shell()->setOpenGuide(GuideID::downloads);
    open();
    // Both lists are filled in the order the items are visited, so the same index means the same
    // step in each: entry 1 is spoken without tags and shown with its bold spans.
    QList<QQuickItem *> all = itemsUnder(stage.window()->contentItem());
    QStringList spoken;
    QStringList shown;
    for (QQuickItem *item : all) {
        if (item->objectName() == QLatin1String("guideStep"))
            spoken << QAccessible::queryAccessibleInterface(item)->text(QAccessible::Name);
        if (item->objectName() == QLatin1String("guideStepText"))
            shown << item->property("text").toString();
    }
    // Eleven steps over all sections, with the numbers starting again in each. The first section
    // has three, so entry 1 is spoken as "Step 2" and entry 3 as "Step 1".
    ASSERT_EQ(spoken.size(), 11);
    EXPECT_EQ(spoken[1], "Step 2. In General, scroll to Files and Applications.");
    EXPECT_EQ(spoken[3], "Step 1. Click the three-dot menu at the top right, then Settings.");
    EXPECT_EQ(shown[1], "In <b>General</b>, scroll to <b>Files and Applications</b>.");
}

TEST_F(LearnViewTest, SetupCardCatchesUpWithTheDesktopAndReplayOnlyRestartsTheWelcome)
{
    // Set before the window opens, so the card's first count already includes it: one of five.
    onboarding.setHabit("downloads", "done");
    open();
    EXPECT_EQ(textOf("setupTitle"), "Your setup: 1 of 5 done");

    // A screenshot folder set elsewhere counts once the list shows again.
    screenshots->value = dir.filePath("Shots");
    // The fake's value was assigned directly, with no word to the models. Opening a guide and
    // coming back is what makes the card read the desktop again.
    press("guideRow_naming");
    press("allGuidesButton");
    EXPECT_EQ(textOf("setupTitle"), "Your setup: 2 of 5 done");

    press("replayWelcomeButton");
    // The replay shows in the onboarding state alone. Learn itself stays on its list, with no
    // guide open and no walkthrough of its own.
    EXPECT_EQ(onboarding.stage(), Onboarding::Stage::hero);
    EXPECT_TRUE(onboarding.replaying());
    EXPECT_FALSE(models.shell()->openGuide().has_value());
    EXPECT_FALSE(models.shell()->learnWalkthrough());
}

TEST_F(LearnViewTest, TheSetupCardRunsTheWalkthroughInsideLearn)
{
    // The pages run screenshots, downloads, naming, weekly, monthly, as 0 to 4. With downloads
    // done, the first open habit is still page 0.
    onboarding.setHabit("downloads", "done");
    open();
    EXPECT_EQ(textOf("setupButton"), "Continue");

    // It starts at the first habit not done, and its first back button leads to Learn.
    press("setupButton");
    EXPECT_TRUE(models.shell()->learnWalkthrough());
    EXPECT_EQ(find("guideRow_downloads"), nullptr);
    EXPECT_EQ(textOf("walkthroughTitle"), "Give screenshots a home");
    EXPECT_EQ(textOf("walkthroughBack"), "Learn");

    // Walk past screenshots, tick naming on its page, and leave from the first page.
    press("walkthroughNext");
    // From page 0 the two presses pass downloads, which is already done, and stop at naming, page
    // 2. Two steps back then return to page 0, where the back button reads "Learn" again.
    press("walkthroughNext");
    EXPECT_EQ(textOf("walkthroughTitle"), "Name things date first");
    press("doneToggle");
    press("walkthroughBack");
    press("walkthroughBack");
    EXPECT_EQ(textOf("walkthroughBack"), "Learn");
    press("walkthroughBack");
    EXPECT_FALSE(models.shell()->learnWalkthrough());
    // Downloads and naming make two. Screenshots was passed with Next and is stored as "later",
    // which doesn't count as done.
    EXPECT_EQ(textOf("setupTitle"), "Your setup: 2 of 5 done");
    EXPECT_EQ(onboarding.habitsMap().value("screenshots").toString(), "later");
    // The app's event loop deletes the walkthrough left behind; here no loop runs.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Again from the first open habit, this time from a guide left open, to Finish.
    models.shell()->setOpenGuide(GuideID::weekly);
    // Raised over an open guide, the walkthrough covers it without closing it, so Finish brings
    // the weekly guide back.
    models.shell()->setLearnWalkthrough(true);
    // Needed because the flag is set directly here, without the setup button that would pick the
    // first open habit.
    onboarding.setWalkIndex(onboarding.firstOpenIndex());
    stage.settle(100);
    EXPECT_EQ(textOf("walkthroughTitle"), "Give screenshots a home");
    // Four presses lead from page 0 to page 4, where the button turns into "Finish". The index
    // stays at 4 after finishing, and the undone last habit becomes "later".
    for (int page = 0; page < 4; ++page)
        press("walkthroughNext");
    EXPECT_EQ(textOf("walkthroughNext"), "Finish");
    stage.keyClick(Qt::Key_Return);
    stage.settle(100);
    EXPECT_FALSE(models.shell()->learnWalkthrough());
    EXPECT_EQ(textOf("guideTitle"), "A five-minute weekly tidy");
    EXPECT_EQ(onboarding.walkIndex(), 4);
    EXPECT_EQ(onboarding.habitsMap().value("monthly").toString(), "later");
    press("allGuidesButton");
    EXPECT_EQ(textOf("setupTitle"), "Your setup: 2 of 5 done");
}

TEST_F(LearnViewTest, ReturnPressesNextOrFinishAfterAPageButtonWasClicked)
{
    // Page 1 is downloads. From there Return leads to naming and weekly, pages 2 and 3, and the
    // press on Next to the last page, 4.
    onboarding.setWalkIndex(1);
    models.shell()->setLearnWalkthrough(true);
    open();
    ASSERT_EQ(textOf("walkthroughTitle"), "Choose where downloads go");

    // A button clicked on the page keeps focus, yet Return moves on.
    click("showBrowserSteps");
    EXPECT_NE(find("browserSteps"), nullptr);
    stage.keyClick(Qt::Key_Return);
    stage.settle(100);
    EXPECT_EQ(textOf("walkthroughTitle"), "Name things date first");

    // The steps' button is hidden now and takes no key.
    stage.keyClick(Qt::Key_Return);
    stage.settle(100);
    EXPECT_EQ(textOf("walkthroughTitle"), "A five-minute tidy, once a week");
    press("walkthroughNext");

    // The last page: the calendar button hides once the reminder is set, and
    // Return finishes instead of adding a second event.
    click("remindByCalendar");
    // The click queues the work; the event is in the fake calendar once this has run, and the
    // button hides after that.
    executor.drain();
    stage.settle(100);
    EXPECT_EQ(calendar->events.size(), 1);
    EXPECT_EQ(find("remindByCalendar"), nullptr);
    stage.keyClick(Qt::Key_Return);
    stage.settle(100);
    // Drained once more before counting. A second event asked for by the Return key would
    // otherwise still be waiting in the queue and go unnoticed.
    executor.drain();
    EXPECT_EQ(calendar->events.size(), 1);
    EXPECT_FALSE(models.shell()->learnWalkthrough());

    // On a guide page too, the hidden button takes no key.
    models.shell()->setOpenGuide(GuideID::weekly);
    stage.settle(100);
    click("remindByCalendar");
    executor.drain();
    stage.settle(100);
    ASSERT_EQ(find("remindByCalendar"), nullptr);
    // Taken after the guide's own reminder was set, since the calendar already held an event from
    // the walkthrough. Return and Space, which can both press a focused button, must leave these
    // keys as they are.
    const auto events = calendar->events.keys();
    stage.keyClick(Qt::Key_Return);
    stage.keyClick(Qt::Key_Space);
    stage.settle(100);
    executor.drain();
    EXPECT_EQ(calendar->events.keys(), events);
}

TEST_F(LearnViewTest, AnOpenGuideThatIsNoGuideShowsTheList)
{
    open();
    // Goes in as raw text, past the guide type, so the shell can hold a name that matches no
    // guide. The page must then fall back to the list instead of staying blank.
    models.shell()->setOpenGuideRaw("nonsense");
    stage.settle(100);
    EXPECT_NE(find("guideRow_downloads"), nullptr);
}

TEST_F(LearnViewTest, EachGuidePageShowsItsCards)
{
    const struct {
        GuideID guide;
        QStringList shown;
    } cases[] = {
        {GuideID::downloads, {"browserCard"}},
        {GuideID::screenshots, {"screenshotCard"}},
        {GuideID::naming, {"builderLinkCard"}},
        {GuideID::goodName, {}},
        {GuideID::weekly, {"reminderCard_weekly", "startTidyCard"}},
        {GuideID::ageing, {"oldDownloadsCard", "reminderCard_ageing"}},
    };
    // Every guide is checked against all seven cards, so one that strays onto another guide's page
    // fails too. The positions are collected in this order, so cards that share a page must be
    // listed from top to bottom.
    const QStringList cards = {"browserCard", "screenshotCard", "builderLinkCard", "reminderCard_weekly",
                               "startTidyCard", "oldDownloadsCard", "reminderCard_ageing"};
    models.shell()->setOpenGuide(GuideID::downloads);
    open();
    for (const auto &c : cases) {
        SCOPED_TRACE(rawValue(c.guide).toStdString());
        models.shell()->setOpenGuide(c.guide);
        stage.settle(100);
        // With no card or a single one the sorted check passes by itself; it has something to
        // compare on the weekly and ageing pages, which show two each.
        QList<qreal> tops;
        for (const QString &card : cards) {
            QQuickItem *item = find(card);
            EXPECT_EQ(item != nullptr, c.shown.contains(card)) << card.toStdString();
            if (item)
                tops << item->mapToScene({0, 0}).y();
        }
        // In the order the guide lists them, above the written steps.
        EXPECT_TRUE(std::is_sorted(tops.begin(), tops.end()));
    }
}

TEST_F(LearnViewTest, TheBrowserCardOpensAndCopies)
{
    // Two browsers are installed before the page opens. Chromium is not among them, so it must get
    // no button.
    launcher->installed = {QStringLiteral("firefox.desktop"), QStringLiteral("google-chrome.desktop")};
    models.shell()->setOpenGuide(GuideID::downloads);
    open();
    EXPECT_EQ(find("openBrowser_chromium.desktop"), nullptr);
    press("openBrowser_firefox.desktop");
    EXPECT_EQ(launcher->launched, QStringList{QStringLiteral("firefox.desktop")});
    EXPECT_EQ(find("browserNote"), nullptr);
    press("copyAddress_google-chrome.desktopButton");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "chrome://settings/downloads");
    press("copyDownloadsPathButton");
    // The path lies inside the temporary folder because SetUp moved the home folder there.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), dir.filePath("Downloads"));
    QQuickItem *note = find("browserNote");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->property("text").toString(),
              "Copied \u201C" + dir.filePath("Downloads") + "\u201D. In a folder picker, press Ctrl+L and paste it.");
}

TEST_F(LearnViewTest, OldDownloadsAreSelectedInTheFileManager)
{
    writeOldDownload();
    models.shell()->setOpenGuide(GuideID::ageing);
    open();
    press("findOldDownloads");
    EXPECT_EQ(find("oldDownloadsNote")->property("text").toString(), "1 item is selected in the file manager.");
    // Compared as a whole list, so exactly one path was shown, and it is the file itself, not its
    // folder.
    EXPECT_EQ(revealer->revealed, QStringList{dir.filePath("Downloads/old.zip")});
}

// When no file manager answers, the window says so until the user closes the note.
TEST_F(LearnViewTest, AShowThatNoFileManagerAnsweredIsSaid)
{
    writeOldDownload();
    revealer->fails = true;
    models.shell()->setOpenGuide(GuideID::ageing);
    open();
    EXPECT_EQ(find("showProblemNote"), nullptr);
    press("findOldDownloads");
    ASSERT_NE(find("showProblemNote"), nullptr);
    const QString said = "Couldn\u2019t show \u201Cold.zip\u201D: no file manager answered.";
    EXPECT_EQ(QAccessible::queryAccessibleInterface(find("showProblemText"))->text(QAccessible::Name), said);
    press("showProblemClose");
    EXPECT_EQ(find("showProblemNote"), nullptr);
    // Closing the note clears the text in the models as well, not just the item in the window.
    EXPECT_EQ(models.showProblem(), QString());
}

TEST_F(LearnViewTest, TheScreenshotCardChangesTheFolderAndPutsItBack)
{
    models.shell()->setOpenGuide(GuideID::screenshots);
    open();
    EXPECT_EQ(find("screenshotCard")->property("title").toString(), "Let Nimbrel set it up");
    EXPECT_EQ(find("screenshotRestore"), nullptr);
    press("screenshotSuggested");
    EXPECT_EQ(screenshots->value, dir.filePath("Pictures/Screenshots"));
    // The temporary home starts without a Pictures folder, so choosing the suggestion has to
    // create the folders as well as change the setting.
    EXPECT_TRUE(QDir(dir.filePath("Pictures/Screenshots")).exists());
    EXPECT_EQ(find("screenshotCard")->property("title").toString(), "You\u2019re all set");
    EXPECT_EQ(find("screenshotLocation")->property("text").toString(), "Screenshots go to ~/Pictures/Screenshots.");
    EXPECT_EQ(find("noteText")->property("text").toString(), "Done. New screenshots go to Pictures \u203A Screenshots.");

    // Behind "Change it": no suggestion any more, and the way back.
    press("screenshotChangeIt");
    EXPECT_EQ(find("screenshotSuggested"), nullptr);
    press("screenshotRestore");
    // No folder was set at the start, so putting it back means an empty setting again, not a path
    // to some default folder.
    EXPECT_FALSE(screenshots->value.has_value());
    EXPECT_EQ(find("screenshotCard")->property("title").toString(), "Let Nimbrel set it up");
    EXPECT_EQ(find("noteText")->property("text").toString(), "Back to how it was.");
    EXPECT_EQ(find("screenshotRestore"), nullptr);
}

TEST_F(LearnViewTest, LinksLeadToTidyAndToTheGoodNameGuide)
{
    models.shell()->setOpenGuide(GuideID::naming);
    open();
    EXPECT_EQ(find("tidyLink_builder")->property("text").toString(), "Start a cleanup");
    press("goodNameLink");
    EXPECT_EQ(models.shell()->openGuide(), GuideID::goodName);

    models.shell()->setOpenGuide(GuideID::weekly);
    stage.settle(100);
    press("tidyLink_start");
    EXPECT_EQ(models.shell()->space(), Space::cleanup);
}

TEST_F(LearnViewTest, StartACleanupSwitchesToTidyAndOpensTheFolderPicker)
{
    // The weekly guide's link and the naming guide's "Make it yours" card.
    const struct {
        GuideID guide;
        const char *link;
    } cases[] = {{GuideID::weekly, "tidyLink_start"}, {GuideID::naming, "tidyLink_builder"}};
    auto picker = std::make_shared<SessionModalPicker>();
    models.session()->setFolderPicker(picker);
    // The condition is that the guide has left the screen. The space must therefore switch while
    // the dialog is still up, not once it has closed.
    picker->closeWhen = [this] { return find("guideTitle") == nullptr; };
    open();
    for (const auto &link : cases) {
        SCOPED_TRACE(link.link);
        // The picker is shared by both cases, so each compares with the count from before its own
        // press.
        const qsizetype opened = picker->startedAt.size();
        // The case before ended in Tidy, so Learn has to be chosen again before its guide can
        // show.
        models.shell()->setSpace(Space::learn);
        models.shell()->setOpenGuide(link.guide);
        stage.settle(100);
        ASSERT_EQ(textOf(link.link), "Start a cleanup");
        press(link.link);
        EXPECT_EQ(picker->startedAt.size(), opened + 1);
        EXPECT_EQ(models.shell()->space(), Space::cleanup);
        // Cancelled: Tidy stays on its welcome step.
        EXPECT_EQ(models.session()->step(), Session::Step::Welcome);
        EXPECT_NE(find("welcomeTitle"), nullptr);
    }
}

TEST_F(LearnViewTest, TheGoodNamePageExplainsNamesAndItsTryItTextFollowsTheCleanup)
{
    models.shell()->setOpenGuide(GuideID::goodName);
    open();
    ASSERT_NE(find("namingExplainer"), nullptr);
    // This guide has the explainer in place of the written sections and the tip that other guides
    // show.
    EXPECT_EQ(find("guideSection"), nullptr);
    EXPECT_EQ(find("guideTip"), nullptr);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(find("nameAnatomy"))->text(QAccessible::Name),
              "2026-11-12_Telekom_Invoice.pdf: year, month, day, who, then what.");
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(find("yearFirstList"))->text(QAccessible::Name).endsWith("In time order."));
    // Reduce motion: the drawing is complete once it has faded in.
    QQuickItem *egg = find("eggIllustration");
    ASSERT_NE(egg, nullptr);
    // It fades in over 0.3 s; a loaded machine may take longer to draw it.
    for (int i = 0; i < 200 && egg->opacity() < 1.0; ++i)
        stage.settle(20);
    EXPECT_DOUBLE_EQ(egg->opacity(), 1.0);
    // The drawing keeps a height of 0.7 times its width. The page's layout decides the width here,
    // so half a pixel of rounding is allowed.
    EXPECT_NEAR(egg->height(), egg->width() * 0.7, 0.5);
    QList<QQuickItem *> all = itemsUnder(egg);
    int callouts = 0;
    for (QQuickItem *item : all) {
        if (item->objectName() == QLatin1String("eggCallout")) {
            ++callouts;
            EXPECT_DOUBLE_EQ(item->opacity(), 1.0);
        }
    }
    EXPECT_EQ(callouts, 3);

    EXPECT_EQ(textOf("tryItText"), "Scan a folder and answer three questions, then pick \u201CMake my own\u201D to put the "
                                   "pieces in your own order.");
    EXPECT_EQ(find("tidyLink_builder")->property("text").toString(), "Start a cleanup");
    // A scan and all three answers: the page follows without being reopened.
    Session *session = models.session();
    session->scan({dir.path()});
    // The scan ends while the window's events are being handled, so this waits in short turns and
    // stops as soon as there is a summary. The assertion after it catches a scan that never
    // finished.
    for (int i = 0; i < 500 && !session->hasSummary(); ++i)
        stage.settle(10);
    ASSERT_TRUE(session->hasSummary());
    // The link changes from starting a cleanup to opening the builder once there are scan results
    // and answers to all three questions, with the session on its setup step.
    session->setAnswers({Purpose::Work, Thinking::Dates, Finding::Search});
    session->setStep(Session::Step::Setup);
    stage.settle(50);
    EXPECT_EQ(textOf("tryItText"), "Put the pieces in your own order and see the name change as you go.");
    EXPECT_EQ(find("tidyLink_builder")->property("text").toString(), "Open \u201CMake my own\u201D in Tidy");
    press("nextGuideButton");
    EXPECT_EQ(models.shell()->openGuide(), GuideID::weekly);
}

TEST_F(LearnViewTest, TheEggRevealsItsPartsOneAfterAnotherAndANarrowNameScrolls)
{
    // Turned off before the drawing loads, as with reduced motion the callouts would not come in
    // one by one. The setting is shared, so it is turned on again below.
    DesktopSettings::instance()->setReduceMotion(false);
    ComponentStage drawing({620, 460});
    QString error;
    ASSERT_TRUE(drawing.load(QStringLiteral("EggCodeIllustration { width: 600 }"), &error)) << error.toStdString();
    QList<QQuickItem *> all = itemsUnder(drawing.item());
    QList<QQuickItem *> callouts;
    for (QQuickItem *item : all) {
        if (item->objectName() == QLatin1String("eggCallout"))
            callouts << item;
    }
    ASSERT_EQ(callouts.size(), 3);
    // The egg and its stamp show at once; the callouts come after.
    EXPECT_DOUBLE_EQ(drawing.item()->opacity(), 1.0);
    // Read right after loading, before the stage settles, while the reveal is still under way. The
    // last callout is the one to watch: once it is fully shown, the others must be too.
    EXPECT_LT(callouts.last()->opacity(), 1.0);
    for (int i = 0; i < 150 && callouts.last()->opacity() < 1.0; ++i)
        drawing.settle(20);
    for (QQuickItem *callout : callouts) {
        EXPECT_DOUBLE_EQ(callout->opacity(), 1.0);
        EXPECT_DOUBLE_EQ(callout->y(), 300.0);
    }
    // Half the width: half the size, never more than the design.
    drawing.item()->setWidth(300);
    // 0.7 times the width again: 300 gives 210, and 900 gives 630.
    EXPECT_DOUBLE_EQ(drawing.item()->height(), 210.0);
    drawing.item()->setWidth(900);
    EXPECT_DOUBLE_EQ(drawing.item()->height(), 630.0);
    DesktopSettings::instance()->setReduceMotion(true);

    ComponentStage narrow({240, 120});
    ASSERT_TRUE(narrow.load(QStringLiteral("NameAnatomy { width: 200 }"), &error)) << error.toStdString();
    narrow.settle(50);
    auto *scroll = narrow.item()->findChild<QQuickItem *>(QStringLiteral("nameAnatomyScroll"));
    ASSERT_NE(scroll, nullptr);
    // The name needs more room than the 200 wide item gives it, and that overflow is what makes
    // the area scrollable.
    EXPECT_GT(scroll->property("contentWidth").toReal(), scroll->width());
    EXPECT_TRUE(scroll->property("interactive").toBool());
}
