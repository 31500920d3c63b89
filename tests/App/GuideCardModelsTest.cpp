/*
 * Runs the models behind the guide cards against fake desktop services, and checks both what a
 * card says and what reached the service. A press on a card goes through Reminders or
 * SystemActions to a fake scheduler, calendar, launcher or screenshot setting. Reminder answers
 * wait in a manual executor until the test drains it, and cards of one guide then show the same
 * stored record. Screenshot changes show at once, without a drain. The last tests cover the link
 * into the cleanup, the browser card and the search for old downloads.
 */
#include "App/Shell/AppModels.h"
#include "App/Learn/GuideCardModels.h"
#include "App/Learn/HabitModels.h"
#include "Platform/Clock.h"
#include "Platform/DesktopWords.h"

#include "FakeFileRevealer.h"
#include "HabitFakes.h"
#include "SessionFixtures.h"
#include "SessionManualExecutor.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QSettings>
#include <QTemporaryDir>

namespace {

// The reminders and system actions on fake desktop services.
struct HabitCardTest : ::testing::Test {
    QTemporaryDir dir;
    // Queued work runs only at drain(), so a test can look at a card while its request is still
    // under way.
    SessionManualExecutor executor;
    // A Friday noon in UTC, so the reminders see the same moment whatever day and zone the tests
    // run in.
    FixedClock clock{QDateTime(QDate(2026, 12, 18), QTime(12, 0), QTimeZone::utc()), QTimeZone::utc()};
    // The fakes are shared: the tests keep a handle on the very objects that reminders and actions
    // use, to set answers and read calls.
    std::shared_ptr<FakeReminderScheduler> notifications = std::make_shared<FakeReminderScheduler>();
    std::shared_ptr<FakeCalendarStore> calendar = std::make_shared<FakeCalendarStore>();
    std::shared_ptr<FakeAppLauncher> launcher = std::make_shared<FakeAppLauncher>();
    std::shared_ptr<FakeScreenshotSettings> screenshots = std::make_shared<FakeScreenshotSettings>();
    // Members are built in the order they are declared and destroyed in reverse. The folder,
    // executor, clock and fakes must therefore stay above reminders and actions, which take them
    // here.
    Reminders reminders{dir.filePath("reminders.json"), {notifications, calendar, launcher, &executor, &clock}};
    SystemActions actions{screenshots, launcher, &executor};

    void SetUp() override
    {
        // Settings outlive a single test. A previous screenshot location left by one test would
        // otherwise make the next one start with a changed folder.
        QSettings().clear();
        // What the launcher reports as installed: the calendar, the two settings pages and the
        // screenshot app that the tests expect to open. The browser test replaces this list with
        // its own.
        launcher->installed = {QStringLiteral("default:text/calendar"),
                               QStringLiteral("gnome-control-center notifications"),
                               QStringLiteral("gnome-control-center online-accounts"),
                               QStringLiteral("org.gnome.Screenshot.desktop")};
    }
};

// Weekdays count from Sunday as 1, so 6 is Friday, here at 16:00.
QString friday() { return Reminders::summary({6, 16, 0, ReminderSchedule::Cadence::weekly}); }

}

TEST_F(HabitCardTest, AReminderCardProposesItsGuidesScheduleUntilOneIsSetUp)
{
    // Both guides propose Friday at 16:00; only the intro tells the weekly rhythm from the monthly
    // one.
    for (const char *guide : {"weekly", "ageing"}) {
        ReminderCardModel card;
        card.setReminders(&reminders);
        card.setGuide(QString::fromLatin1(guide));
        SCOPED_TRACE(guide);
        EXPECT_EQ(card.title(), "Make it a habit");
        EXPECT_TRUE(card.showEditor());
        EXPECT_FALSE(card.hasRecord());
        EXPECT_EQ(card.weekday(), 6);
        EXPECT_EQ(card.hour(), 16);
        EXPECT_EQ(card.minute(), 0);
        EXPECT_EQ(card.intro(), QString::fromLatin1(guide) == "weekly"
                                    ? "Pick a day and time. Nimbrel reminds you every week."
                                    : "Pick a day and time. Nimbrel reminds you once a month, on the first one.");
    }
    EXPECT_EQ(ReminderCardModel::dayNames().first(), "Sunday");
    EXPECT_EQ(ReminderCardModel::minuteLabels().at(5), "05");
    EXPECT_EQ(ReminderCardModel::hourLabels().size(), 24);
}

TEST_F(HabitCardTest, EveryOutcomeOfASetUpIsExplained)
{
    using Outcome = ReminderCardModel::Outcome;
    // Each row follows one service answer to the card's outcome, note and button. A refusal offers
    // the settings page that can undo it, a different page for each method. A missing service has
    // no such page, so its note stands alone.
    const struct {
        const char *name;
        const char *method;
        ServiceAnswer answer;
        Outcome outcome;
        QString note; // empty: built from the summary below
        bool settingsButton;
        const char *settingsPage;
    } cases[] = {
        {"notification ok", "notification", ServiceAnswer::ok(), Outcome::Ok, {}, false, nullptr},
        {"calendar ok", "calendar", ServiceAnswer::ok(QStringLiteral("event-1")), Outcome::Ok, {}, false, nullptr},
        {"notifications refused", "notification", ServiceAnswer::fail(ServiceAnswer::Status::denied, {}), Outcome::Denied,
         DesktopWords::notificationsDenied(), true, "gnome-control-center notifications"},
        {"calendar refused", "calendar", ServiceAnswer::fail(ServiceAnswer::Status::denied, {}), Outcome::Denied,
         DesktopWords::calendarDenied(), true, "gnome-control-center online-accounts"},
        {"no notification service", "notification",
         ServiceAnswer::fail(ServiceAnswer::Status::unavailable, DesktopWords::noNotificationServer()), Outcome::Failed,
         DesktopWords::notificationsUnavailable(DesktopWords::noNotificationServer()), false, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // All rows share one Reminders, so a record left by an earlier successful row must go
        // first. With it, the new card would show the record instead of the editor.
        reminders.turnOff(QStringLiteral("weekly"));
        executor.drain();
        // Both services get the same answer; the row's method decides which of them is asked.
        notifications->answer = c.answer;
        calendar->answer = c.answer;
        launcher->launched.clear();

        ReminderCardModel card;
        card.setReminders(&reminders);
        card.setGuide(QStringLiteral("weekly"));
        // Monday 9:30 differs from the proposed Friday 16:00. After a failure the checks can then
        // tell a kept choice from a return to the proposal.
        card.setWeekday(2);
        card.setTime(9, 30);
        card.add(QString::fromLatin1(c.method));
        // The card is busy from the press itself until the answer has been drained, not only once
        // the work starts.
        EXPECT_TRUE(card.busy());
        // A second press while the first runs asks nothing more.
        card.add(QString::fromLatin1(c.method));
        executor.drain();
        EXPECT_FALSE(card.busy());
        EXPECT_EQ(card.outcome(), c.outcome);
        const QString monday = Reminders::summary({2, 9, 30, ReminderSchedule::Cadence::weekly});
        const QString note = !c.note.isEmpty() ? c.note
            : QString::fromLatin1(c.method) == "calendar" ? "Added to your Calendar, " + monday + "."
                                                         : "Done. Nimbrel will remind you " + monday + ".";
        EXPECT_EQ(card.noteText(), note);
        EXPECT_EQ(card.showSettingsButton(), c.settingsButton);
        const bool ok = c.outcome == Outcome::Ok;
        EXPECT_EQ(card.hasRecord(), ok);
        // A failure keeps the editor open with the user's day and time.
        EXPECT_EQ(card.showEditor(), !ok);
        EXPECT_EQ(card.weekday(), 2);
        if (ok) {
            // The stored record must carry the edited schedule too, not just the card's own text.
            const auto record = reminders.record(GuideID::weekly);
            EXPECT_EQ(record->schedule, (ReminderSchedule{2, 9, 30, ReminderSchedule::Cadence::weekly}));
            EXPECT_EQ(card.title(), "Reminder is on");
            // The ending follows the record's method: a calendar event reads "in your Calendar", a
            // scheduled one "Nimbrel notification".
            EXPECT_EQ(card.reminderLine(), "Reminder: " + monday + " \u00B7 "
                                               + (record->method == ReminderRecord::Method::calendar
                                                      ? "in your Calendar" : "Nimbrel notification"));
            EXPECT_EQ(notifications->calls + int(calendar->events.size()) > 0, true);
        }
        // Rows without a page skip the launch check.
        if (c.settingsPage) {
            card.openSettings();
            EXPECT_EQ(launcher->launched, QStringList{QString::fromLatin1(c.settingsPage)});
        }
    }
}

TEST_F(HabitCardTest, TheMonthlyCardAsksForAMonthlyReminderAndTitlesItsEvent)
{
    ReminderCardModel card;
    card.setReminders(&reminders);
    // The test sets no cadence: the guide alone makes the reminder monthly and gives the event its
    // title and notes.
    card.setGuide(QStringLiteral("ageing"));
    card.add(QStringLiteral("calendar"));
    executor.drain();
    // Stops the test here when no event was made, since first() needs a list that is not empty.
    ASSERT_EQ(calendar->events.size(), 1);
    const CalendarEvent event = calendar->events.first();
    EXPECT_EQ(event.title, "Look through old downloads (Nimbrel)");
    EXPECT_EQ(event.notes, "Downloads from last month are probably done with. Have a quick look.");
    EXPECT_EQ(event.schedule.cadence, ReminderSchedule::Cadence::monthly);
    EXPECT_TRUE(card.calendarRecord());
}

TEST_F(HabitCardTest, ChangingKeepingAndTurningOff)
{
    ReminderCardModel card;
    card.setReminders(&reminders);
    card.setGuide(QStringLiteral("weekly"));
    card.add(QStringLiteral("notification"));
    executor.drain();
    ASSERT_TRUE(card.hasRecord());
    EXPECT_EQ(card.noteText(), "Done. Nimbrel will remind you " + friday() + ".");

    // Change, then keep: the record stays, the note is gone.
    card.change();
    EXPECT_TRUE(card.showEditor());
    // Opening the editor clears the outcome of the earlier set-up, and its note with it.
    EXPECT_EQ(card.outcome(), ReminderCardModel::Outcome::Nothing);
    card.setWeekday(3);
    card.keep();
    EXPECT_FALSE(card.showEditor());
    // keep() closes the editor without storing the edit: the card was set to 3, the record still
    // says 6.
    EXPECT_EQ(reminders.record(GuideID::weekly)->schedule.weekday, 6);
    // Coming on screen again drops the edit that was never set up.
    card.appear();
    EXPECT_EQ(card.weekday(), 6);

    // A notification reminder goes quietly.
    card.turnOff();
    executor.drain();
    EXPECT_FALSE(card.hasRecord());
    EXPECT_TRUE(card.showEditor());
    EXPECT_EQ(card.outcome(), ReminderCardModel::Outcome::Nothing);
    // The scheduler's own entry must go as well as the record, or the reminder would still fire.
    EXPECT_TRUE(notifications->pending.isEmpty());

    // A calendar event stays in the calendar: the card says so and opens it.
    card.add(QStringLiteral("calendar"));
    executor.drain();
    ASSERT_TRUE(card.calendarRecord());
    launcher->launched.clear();
    card.turnOff();
    // Failed does not mean that the record survived. It is gone, as checked below, but the event
    // is left for the user to delete, and this outcome comes with the note that says so.
    EXPECT_EQ(card.outcome(), ReminderCardModel::Outcome::Failed);
    EXPECT_EQ(card.noteText(), "Nimbrel has forgotten this reminder. To remove the event itself, delete it in Calendar.");
    EXPECT_EQ(launcher->launched, QStringList{QStringLiteral("default:text/calendar")});
    EXPECT_FALSE(card.hasRecord());
}

TEST_F(HabitCardTest, TwoCardsOfOneGuideShowTheSameRecord)
{
    ReminderCardModel learn;
    ReminderCardModel settings;
    // The cards know nothing of each other. What they share is the Reminders object and the guide,
    // so a change made through one shows in the other without a further call, in both directions.
    for (ReminderCardModel *card : {&learn, &settings}) {
        card->setReminders(&reminders);
        card->setGuide(QStringLiteral("weekly"));
    }
    learn.add(QStringLiteral("notification"));
    executor.drain();
    EXPECT_TRUE(settings.hasRecord());
    EXPECT_EQ(settings.reminderLine(), learn.reminderLine());
    // Only the card that asked shows the outcome.
    EXPECT_EQ(settings.outcome(), ReminderCardModel::Outcome::Nothing);
    settings.turnOff();
    executor.drain();
    EXPECT_FALSE(learn.hasRecord());
}

TEST_F(HabitCardTest, TheScreenshotCardOffersWhatFitsTheCurrentSetting)
{
    const QString suggested = ScreenshotCardModel::suggestedFolder();
    const QString other = dir.filePath(QStringLiteral("Shots"));
    // No location stands for the system default. A folder set by hand counts as set and takes the
    // same title as the suggested one, yet the card still offers its suggestion.
    const struct {
        const char *name;
        std::optional<QString> location;
        bool remembered;
        bool isSet;
        bool suggestion;
        const char *title;
    } cases[] = {
        {"system default", std::nullopt, false, false, true, "Let Nimbrel set it up"},
        {"the suggested folder, set by the app", suggested, true, true, false, "You\u2019re all set"},
        {"another folder, set by hand", other, false, true, true, "You\u2019re all set"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        screenshots->value = c.location;
        QSettings settings;
        // Removed before each row, so that a row marked as not remembered does not inherit the key
        // from the row before it. wasChanged() must follow this key, not the location.
        settings.remove(QLatin1String(SystemActions::previousLocationKey));
        if (c.remembered)
            settings.setValue(QLatin1String(SystemActions::previousLocationKey), QString());
        // Made anew after the location and the key are in place, so the card starts from this
        // row's state.
        ScreenshotCardModel card;
        card.setActions(&actions);
        EXPECT_EQ(card.isSet(), c.isSet);
        EXPECT_EQ(card.showSuggestion(), c.suggestion);
        EXPECT_EQ(card.wasChanged(), c.remembered);
        EXPECT_EQ(card.title(), c.title);
        EXPECT_EQ(card.message(), "");
    }
    screenshots->value = suggested;
    ScreenshotCardModel card;
    card.setActions(&actions);
    // A folder inside the home directory is shown with a tilde; one outside it is written out in
    // full, as the next test shows.
    EXPECT_EQ(card.locationLine(), "Screenshots go to ~/Pictures/Screenshots.");
    // Paths are compared in normalized form: the "/./" and the closing slash make no difference.
    EXPECT_TRUE(ScreenshotCardModel::isSuggested(QDir::homePath() + "/Pictures/./Screenshots/"));
    EXPECT_FALSE(ScreenshotCardModel::isSuggested(QString()));
}

TEST_F(HabitCardTest, TheScreenshotCardChangesRestoresAndReportsARefusal)
{
    QSettings().clear();
    ScreenshotCardModel card;
    card.setActions(&actions);
    ASSERT_FALSE(card.isSet());

    // Neither Pictures nor Shots exists in the temporary folder yet; useFolder() has to create
    // both.
    const QString chosen = dir.filePath(QStringLiteral("Pictures/Shots"));
    card.useFolder(chosen);
    EXPECT_TRUE(card.isSet());
    EXPECT_TRUE(QDir(chosen).exists());
    // The message names only the last part of the path, the location line the whole of it.
    EXPECT_EQ(card.message(), "Done. New screenshots go to Shots.");
    EXPECT_FALSE(card.failed());
    EXPECT_TRUE(card.wasChanged());
    EXPECT_EQ(card.locationLine(), "Screenshots go to " + QDir::cleanPath(chosen) + ".");

    // The system refuses: the warning names why, the card shows what is set.
    screenshots->accept = false;
    // The refused folder must not show up anywhere: the location line below still names the one
    // chosen before.
    card.useFolder(dir.filePath(QStringLiteral("Elsewhere")));
    EXPECT_TRUE(card.failed());
    EXPECT_EQ(card.message(), "The system didn't take the change (The system didn\u2019t accept the new setting). "
                              "The steps below do the same by hand.");
    EXPECT_EQ(card.locationLine(), "Screenshots go to " + QDir::cleanPath(chosen) + ".");

    screenshots->accept = true;
    // Goes back to the state before the first change, which was no location at all. That is why
    // the card is no longer set, and the remembered value is dropped with it.
    card.restore();
    EXPECT_FALSE(card.failed());
    EXPECT_EQ(card.message(), "Back to how it was.");
    EXPECT_FALSE(card.isSet());
    EXPECT_FALSE(card.wasChanged());

    // A cancelled folder dialog changes nothing and keeps the note.
    Onboarding onboarding(dir.filePath(QStringLiteral("onboarding.json")), true);
    HabitModels habits(&reminders, &onboarding, &actions, nullptr);
    auto shared = std::make_shared<SessionFakePicker>();
    // The card is never handed the picker. Its chooseFolder() reaches the one set here, so this
    // has to come first.
    habits.setFolderPicker(shared);
    // The picker has no answer queued, which counts as a cancel. It still records where it was
    // opened: the home directory's Pictures folder.
    card.chooseFolder();
    EXPECT_EQ(card.message(), "Back to how it was.");
    EXPECT_EQ(shared->startedAt, QStringList{QDir::homePath() + "/Pictures"});
    // One queued answer stands for one folder picked; from here the change takes the same course
    // as useFolder().
    shared->answers = {{dir.filePath(QStringLiteral("Caps"))}};
    card.chooseFolder();
    EXPECT_EQ(card.message(), "Done. New screenshots go to Caps.");

    card.openScreenshotApp();
    EXPECT_TRUE(launcher->launched.contains(QStringLiteral("org.gnome.Screenshot.desktop")));
}

TEST_F(HabitCardTest, ATidyLinkLeadsWhereTheCleanupStands)
{
    SessionHarness harness;
    Session &session = harness.start();
    AppShell shell;
    TidyLinkModel start;
    TidyLinkModel builder;
    // Both links follow the same session and shell. They differ only in kind, which is set on the
    // second one below.
    for (TidyLinkModel *link : {&start, &builder}) {
        link->setSession(&session);
        link->setShell(&shell);
    }
    builder.setKind(QStringLiteral("builder"));

    // The builder link has words of its own only in Quiz and Setup, and only once there is a scan.
    // Elsewhere it reads like the plain link.
    const struct {
        Session::Step step;
        bool withScan;
        const char *start;
        const char *builder;
    } cases[] = {
        {Session::Step::Welcome, false, "Start a cleanup", "Start a cleanup"},
        {Session::Step::Quiz, false, "Back to your cleanup", "Back to your cleanup"},
        {Session::Step::Quiz, true, "Back to your cleanup", "Open \u201CMake my own\u201D in Tidy"},
        {Session::Step::Setup, true, "Back to your cleanup", "Open \u201CMake my own\u201D in Tidy"},
        {Session::Step::Organize, true, "Back to your cleanup", "Back to your cleanup"},
        {Session::Step::Done, true, "Back to your cleanup", "Back to your cleanup"},
    };
    QTemporaryDir folder;
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.step));
        // The summary stays for the rows that follow, so the scan runs once, at the first row that
        // needs it. Rows without a scan must therefore come before all rows with one.
        if (c.withScan && !session.hasSummary()) {
            session.scan({folder.path()});
            harness.executor->drain();
            ASSERT_TRUE(session.hasSummary());
        }
        // Set after the scan, so that a step the scan itself leads to does not replace the row's.
        session.setStep(c.step);
        EXPECT_EQ(start.label(), c.start);
        EXPECT_EQ(builder.label(), c.builder);
    }

    // Following it switches to Tidy; from the welcome step it opens the picker.
    auto picker = std::make_shared<SessionFakePicker>();
    session.setFolderPicker(picker);
    session.setStep(Session::Step::Welcome);
    // Starts away from the cleanup, so the check on the space below proves that go() switched it.
    shell.setSpace(Space::learn);
    start.go();
    // The picker may open only after go() has returned, so the test runs events until it does.
    EXPECT_TRUE(sessionPumpUntil([&] { return !picker->startedAt.isEmpty(); }));
    EXPECT_EQ(shell.space(), Space::cleanup);
    EXPECT_EQ(picker->startedAt.size(), 1);
    // Cancelled: still on the welcome step.
    EXPECT_EQ(session.step(), Session::Step::Welcome);
}

TEST_F(HabitCardTest, TheBrowserCardOffersInstalledBrowsersAndSaysWhatItCopied)
{
    // Only the ESR build of Firefox is installed, under a desktop name of its own.
    launcher->installed = {QStringLiteral("firefox-esr.desktop")};
    BrowserCardModel card;
    card.setActions(&actions);
    const QVariantList browsers = card.browsers();
    // The size is asserted because the lines below index the list.
    ASSERT_EQ(browsers.size(), 1);
    EXPECT_EQ(browsers[0].toMap()["name"], "Firefox");
    EXPECT_EQ(browsers[0].toMap()["settingsAddress"], "about:preferences");
    // Asked for by its usual name, the browser is started under the name that is really installed.
    card.open(QStringLiteral("firefox.desktop"));
    EXPECT_EQ(launcher->launched, QStringList{QStringLiteral("firefox-esr.desktop")});

    EXPECT_EQ(card.note(), "");
    card.copy(QStringLiteral("chrome://settings/downloads"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "chrome://settings/downloads");
    card.copyDownloadsPath();
    const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), downloads);
    // The note quotes the path that was copied and tells how to paste it into a folder dialog.
    EXPECT_EQ(card.note(), "Copied \u201C" + downloads + "\u201D. In a folder picker, press Ctrl+L and paste it.");

    launcher->installed.clear();
    // The list follows the launcher: a browser that is gone drops out of the same card.
    EXPECT_TRUE(card.browsers().isEmpty());
}

TEST_F(HabitCardTest, OldDownloadsAreCountedAndSelectedNeverMoved)
{
    AppModels models(nullptr);
    auto revealer = std::make_shared<FakeFileRevealer>();
    // The old downloads card gets no revealer of its own; it reaches this one through the
    // application's models.
    models.setFileRevealer(revealer);
    QTemporaryDir downloads;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const auto write = [&](const QString &name, int daysOld) {
        QFile file(downloads.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
        // Written out before the time is set. Data still in the buffer would reach the disk on
        // closing and give the file a fresh modification time.
        file.flush();
        file.setFileTime(now.addDays(-daysOld), QFileDevice::FileModificationTime);
    };

    OldDownloadsCardModel card;
    EXPECT_EQ(card.note(), "");
    write(QStringLiteral("fresh.pdf"), 2);
    // The search is given the same moment that the file ages are counted back from, so a slow run
    // cannot shift a file across the limit.
    card.findIn(downloads.path(), now);
    EXPECT_EQ(card.note(), "Nothing in Downloads is older than 30 days. Nice.");
    EXPECT_TRUE(revealer->revealed.isEmpty());

    write(QStringLiteral("old invoice.pdf"), 40);
    card.findIn(downloads.path(), now);
    // The verb changes along with the noun: "1 item is", "2 items are".
    EXPECT_EQ(card.note(), "1 item is selected in the file manager.");
    EXPECT_EQ(revealer->revealed, QStringList{downloads.filePath(QStringLiteral("old invoice.pdf"))});

    // 31 days is just past the limit of 30. The search starts over each time, so the invoice is
    // found again and the count is 2.
    write(QStringLiteral("setup.deb"), 31);
    // The fake collects paths over several calls; cleared, it holds just those of the next search.
    revealer->revealed.clear();
    card.findIn(downloads.path(), now);
    EXPECT_EQ(card.note(), "2 items are selected in the file manager.");
    EXPECT_EQ(revealer->revealed.size(), 2);
    EXPECT_TRUE(QFile::exists(downloads.filePath(QStringLiteral("setup.deb"))));
}
