/*
 * Opens the main window over faked desktop services, brings it to one screen after another and
 * compares the accessibility tree found there with a list of expected elements. The fixture owns
 * the models and the window. A test moves the session, the onboarding or the models, lets the
 * stage settle, asks as a screen reader would, and then reads the tree. open() has to come before
 * scan(), toSetup(), find() and the presses, since they work on the stage it creates. Two of the
 * tests use the same fixture to measure layout instead: a popover's bounds, and the alignment of
 * tabs and check boxes.
 */
#include "App/Shell/AppModels.h"
#include "App/Learn/HabitModels.h"
#include "App/Settings/SettingsModel.h"
#include "ComponentStage.h"
#include "Platform/DesktopSettings.h"

#include "AccessibleTree.h"
#include "FakeFileRevealer.h"
#include "HabitFakes.h"
#include "SessionFixtures.h"
#include "ViewTestSupport.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>

#include <algorithm>
#include <functional>

// Every screen as a screen reader meets it, in the real window: the texts a
// sighted user reads are in the tree, every control has a name, and a
// drawing is one element with nothing of its own inside.
namespace {

using Stage = Onboarding::Stage;
using Role = QAccessible::Role;

// What a screen reader is told of one element: its role, name, value and hint.
QString describe(QAccessibleInterface *element)
{
    // The role is printed as its number and the C++ or QML class name comes last, empty for an
    // element without an object. The four texts go in through one arg() call, so a name that
    // itself contains something like %3 is not filled in a second time.
    return QStringLiteral("%1 \"%2\" value \"%3\" hint \"%4\" %5")
        .arg(int(element->role()))
        .arg(element->text(QAccessible::Name), element->text(QAccessible::Value),
             element->text(QAccessible::Description), element->object() ? element->object()->metaObject()->className() : "");
}

// Decides which elements must have a name. The role alone is enough, so a button that offers no
// action is still held to the rule, and an element of another role counts as soon as it can be
// pressed or toggled.
bool pressable(QAccessibleInterface *element)
{
    static const QList<Role> controls = {Role::Button,   Role::CheckBox,   Role::RadioButton, Role::PageTab,
                                         Role::MenuItem, Role::ComboBox,   Role::ButtonMenu,  Role::EditableText,
                                         Role::ListItem, Role::ButtonDropDown};
    if (controls.contains(element->role()))
        return true;
    // actionInterface() is null for an element without actions, which then counts as having an
    // empty list.
    const QStringList actions = element->actionInterface() ? element->actionInterface()->actionNames() : QStringList();
    return actions.contains(QAccessibleActionInterface::pressAction())
           || actions.contains(QAccessibleActionInterface::toggleAction());
}

// One element a screen must show: its role and name, and a hint when given.
struct Expected {
    Role role;
    QString name;
    // Left empty, the hint is not compared, and an element with the right role and name matches
    // whatever its hint is.
    QString hint = {};
};

// Member order matters here. The harness comes before the objects whose files lie in its data
// folder, the executor and the clock come before the objects that take their addresses, and
// destruction runs the other way round.
struct AccessibilityTreeTest : ::testing::Test {
    QTemporaryDir root;
    SessionHarness harness;
    // Points at the session started from the harness in SetUp(); the fixture does not delete it.
    Session *session = nullptr;
    SessionManualExecutor habitExecutor;
    // Reminders sees the same noon of 18 December 2026 in UTC on every run, so nothing it works
    // out from this clock depends on the day the test runs.
    FixedClock clock{QDateTime(QDate(2026, 12, 18), QTime(12, 0), QTimeZone::utc()), QTimeZone::utc()};
    Reminders reminders{harness.data.filePath("reminders.json"),
                        {std::make_shared<FakeReminderScheduler>(), std::make_shared<FakeCalendarStore>(),
                         std::make_shared<FakeAppLauncher>(), &habitExecutor, &clock}};
    SystemActions actions{std::make_shared<FakeScreenshotSettings>(), std::make_shared<FakeAppLauncher>(),
                          &habitExecutor};
    Onboarding onboarding{harness.data.filePath("onboarding.json"), true};
    AppModels models{nullptr};
    HabitModels habits{&reminders, &onboarding, &actions, nullptr};
    // Empty until open() runs. Being declared after the models, the window would be destroyed
    // before them even without the reset in TearDown().
    std::unique_ptr<ComponentStage> stage;
    // Read while the fixture is constructed, which is before SetUp() points HOME at the temporary
    // folder.
    QByteArray realHome = qgetenv("HOME");

    // The desktop's bridge switches accessibility on for every control once
    // a screen reader asks, and controls then fill in what they say of
    // themselves (Qt Quick's own words can replace the app's). The offscreen
    // platform has no bridge, so the test asks as each screen comes.
    static void screenReaderAsks()
    {
        QAccessible::setActive(true);
        // Lets updates queued by the switch run before the caller reads the tree.
        QCoreApplication::processEvents();
    }
    void SetUp() override
    {
        // The suggested screenshot folder is the home folder's.
        qputenv("HOME", QFile::encodeName(root.path()));
        // Settings stored by an earlier test would otherwise carry over into this one.
        QSettings().clear();
        DesktopSettings::instance()->setReduceMotion(true);
        // The tests start with the first run behind them; the story test sets the stages it wants
        // itself, after this.
        onboarding.finish();
        habits.follow(models);
        session = &harness.start(nullptr);
        models.setSession(session);
        models.setFileRevealer(std::make_shared<FakeFileRevealer>());
    }
    void TearDown() override
    {
        // The window goes first, so no screen is still bound to the models when their session is
        // taken away.
        stage.reset();
        models.setSession(nullptr);
        // The temporary folder is deleted with the fixture, so HOME must not go on pointing there
        // for later tests.
        qputenv("HOME", realHome);
    }
    void open()
    {
        // The new stage is built before the assignment releases an old one. A test that opens
        // several windows in turn therefore resets the stage itself in between, or two would exist
        // for a moment.
        stage = std::make_unique<ComponentStage>(QSize(1080, 720));
        ASSERT_TRUE(openMainWindow(*stage, 200));
        screenReaderAsks();
    }
    QQuickItem *find(const char *name) const
    {
        // Gives null while no such item is shown, which the wait for the undo button relies on.
        return findShown(stage->window()->contentItem(), QLatin1String(name));
    }
    static QList<QAccessibleInterface *> elementsOf(QWindow *window)
    {
        // The interfaces belong to Qt and go away with their objects. Such a list is meant for
        // immediate use and is collected again after anything that changes the screen.
        QList<QAccessibleInterface *> all;
        collectOnScreen(QAccessible::queryAccessibleInterface(window), all);
        return all;
    }
    void press(QQuickItem *item)
    {
        // A fatal gtest failure returns only from the function it happens in, so the macro is what
        // stops this helper from settling after a press that failed.
        ASSERT_NO_FATAL_FAILURE(pressAccessibly(item));
        stage->settle(300);
    }
    // For controls reached by their spoken name instead of an object name. The first element with
    // exactly this name and an action interface is pressed, whatever its role.
    void pressNamed(const QString &name)
    {
        for (QAccessibleInterface *element : elementsOf(stage->window())) {
            if (element->text(QAccessible::Name) == name && element->actionInterface()) {
                element->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
                stage->settle(300);
                // The press may have destroyed elements further along the list, so the loop must
                // not go on.
                return;
            }
        }
        ADD_FAILURE() << "nothing to press named " << name.toStdString();
    }

    // The checks every screen passes: the expected elements are there, every
    // control and heading has a name, and drawings hold nothing.
    void checkScreen(QWindow *window, const QList<Expected> &expected)
    {
        // One snapshot serves both the comparison and the printed tree, so a failure shows exactly
        // what was compared.
        const QList<QAccessibleInterface *> all = elementsOf(window);
        QStringList tree;
        for (QAccessibleInterface *element : all)
            tree << describe(element);
        // Printed only when a check below fails.
        SCOPED_TRACE("the tree:\n" + tree.join(u'\n').toStdString());
        for (const Expected &e : expected) {
            // Role and name must match exactly. Order is not checked and further elements on the
            // screen do no harm, so a list of expected elements names what must be there, not the
            // whole screen.
            const bool found = std::any_of(all.begin(), all.end(), [&](QAccessibleInterface *element) {
                return element->role() == e.role && element->text(QAccessible::Name) == e.name
                       && (e.hint.isEmpty() || element->text(QAccessible::Description) == e.hint);
            });
            EXPECT_TRUE(found) << "missing " << int(e.role) << " \"" << e.name.toStdString() << "\" hint \""
                               << e.hint.toStdString() << '"';
        }
        for (QAccessibleInterface *element : all) {
            // Headings, dialogs and plain texts cannot be pressed as a rule, yet without a name a
            // screen reader has nothing to read for them. A name made of spaces is trimmed and
            // counts as empty.
            const bool needsName = pressable(element) || element->role() == Role::Heading
                                   || element->role() == Role::Dialog || element->role() == Role::StaticText;
            if (needsName) {
                EXPECT_FALSE(element->text(QAccessible::Name).trimmed().isEmpty()) << describe(element).toStdString();
            }
            // The walk starts at the drawing and must bring back nothing: a label or shape inside
            // it that reached the tree would be read out separately.
            if (element->role() == Role::Graphic) {
                QList<QAccessibleInterface *> inside;
                collectOnScreen(element, inside);
                EXPECT_TRUE(inside.isEmpty()) << describe(element).toStdString() << " shows "
                                              << describe(inside.value(0, element)).toStdString();
            }
        }
    }

    // The seven files are chosen for the summary the scan test expects: one screenshot, one photo
    // (IMG_0001.JPG), one installer (the .deb) and four documents, which are the two .txt and the
    // two .docx files. Adding or renaming one changes those counts.
    QString writeDownloads()
    {
        // HOME is this same root while a test runs, which is why the folder is expected to read as
        // ~/Downloads.
        const QString folder = root.filePath(QStringLiteral("Downloads"));
        const QDateTime march(QDate(2026, 3, 1), QTime(10, 0), Qt::UTC);
        for (const char *name : {"Screenshot 2026-03-01 at 10.00.00.png", "IMG_0001.JPG", "Untitled.txt",
                                 "report final (1).docx", "report final final.docx", "setup-2.10.deb",
                                 "notes.txt"})
            sessionWriteFile(folder + QLatin1Char('/') + QString::fromUtf8(name), name, march);
        return folder;
    }
    void scan(const QString &folder)
    {
        session->scan({folder});
        // Both halves are needed. Not scanning is also true before a scan has begun, and a summary
        // could be left from an earlier one.
        ASSERT_TRUE(sessionPumpUntil([&] { return !session->isScanning() && session->summary().has_value(); }));
        stage->settle(400);
        screenReaderAsks();
    }
    // Both tests that use this call scan() first. The answers say the person thinks in dates and
    // the date system is then chosen outright, which is what the texts expected on the setup
    // screen speak of.
    void toSetup()
    {
        session->setAnswers(sessionAllAnswers(Thinking::Dates));
        session->setUseCustomStructure(false);
        session->setChosenSystem(FolderSystemKind::DateBased);
        session->setStep(Session::Step::Setup);
        stage->settle(400);
        screenReaderAsks();
    }
};

}

// The Tidy flow from the welcome to the own structure, the file list and
// History's search and undo question.
TEST_F(AccessibilityTreeTest, TidyAndHistoryScreensReadEveryTextAndNameEveryControl)
{
    const QString folder = writeDownloads();
    open();
    {
        SCOPED_TRACE("welcome");
        checkScreen(stage->window(), {{Role::Heading, "Welcome back"}});
    }

    scan(folder);
    {
        SCOPED_TRACE("scan result");
        checkScreen(stage->window(),
                    {{Role::Heading, "Scan complete"},
                     // The count is part of what is read: the bridge to the desktop's
                     // screen readers passes names and hints, not value texts.
                     {Role::Button, "Documents, 4 documents", "Lists these files"},
                     {Role::Button, "Photos, 1 photo", "Lists these files"},
                     {Role::StaticText, "Downloads, 7 files. ~/Downloads. 1 screenshot · 1 photo · "
                                        "4 documents · 1 installer. Tidy score 61 · A little cluttered"}});
    }
    // The count in the row's name is what the screen reader hears; pressing the row opens the list
    // of those files as a dialog.
    press(find("kindRow_document"));
    {
        SCOPED_TRACE("file list");
        checkScreen(stage->window(), {{Role::Dialog, "Documents"}});
    }
    pressNamed(QStringLiteral("Close"));

    toSetup();
    {
        SCOPED_TRACE("setup");
        // The last text pairs the screenshot from writeDownloads() with its new name: the date
        // moves to the front and the time is dropped.
        checkScreen(stage->window(),
                    {{Role::StaticText, "Suggested for you"},
                     {Role::Heading, "By date"},
                     {Role::Heading, "Why this fits you"},
                     {Role::StaticText, "You think in dates, so files are organised by when they happened."},
                     {Role::Heading, "Your folders"},
                     {Role::StaticText, "2026"},
                     {Role::StaticText, "2026-11-MADEIRA, A trip gets its own folder"},
                     {Role::Heading, "Naming style"},
                     {Role::StaticText, "Screenshot 2026-03-01 at 10.00.00.png \u2192 2026-03-01_Screenshot.png"}});
    }

    // With the stored structure cleared, choosing the own structure begins without an earlier one.
    session->setCustomStructure(std::nullopt);
    session->chooseCustomStructure();
    stage->settle(400);
    screenReaderAsks();
    press(find("kinds1"));
    {
        SCOPED_TRACE("own structure with the kinds menu open");
        // A kind that already belongs to another folder names that folder in brackets, as Invoice
        // names does here. The layout test at the end looks for such a bracket to be sure it has a
        // long title.
        checkScreen(stage->window(), {{Role::CheckBox, "Documents"},
                                      {Role::CheckBox, "Invoice names (now in Invoices)"},
                                      {Role::CheckBox, "Everything else goes here"},
                                      {Role::CheckBox, "A year folder inside each"},
                                      {Role::CheckBox, "Date"}});
    }
    // Closes the kinds menu, so it does not lie over the screens that follow.
    stage->keyClick(Qt::Key_Escape);
    stage->settle(200);

    // A cleanup applied, then History with its search and undo question.
    session->setUseCustomStructure(false);
    // Both background passes have to end before the plan is applied, so that it is not applied
    // while they are still at work on the files.
    session->startOrganize();
    ASSERT_TRUE(sessionPumpUntil([&] { return !session->isFindingDuplicates() && !session->isReadingText(); }));
    session->applyPlan();
    // Not working would also be true before the work starts, so the result has to be there as
    // well.
    ASSERT_TRUE(sessionPumpUntil([&] { return !session->isWorking() && session->applyResult().has_value(); }));
    models.chooseSpace(QStringLiteral("history"));
    QQuickItem *undo = nullptr;
    // Looks the button up again at each poll and stores it in undo, so the pointer pressed later
    // comes from the latest look and not from a card that has since been replaced.
    const auto undoShown = [&] { return (undo = find("undoButton")) != nullptr && undo->isEnabled(); };
    ASSERT_TRUE(sessionPumpUntil(undoShown));
    stage->settle(500);
    screenReaderAsks();
    // Cards still made in the background can move it out of view for a moment.
    ASSERT_TRUE(sessionPumpUntil(undoShown));
    press(undo);
    // The question is made on first use, over the next frames.
    ASSERT_TRUE(sessionPumpUntil([&] {
        // Null until the dialog has been made. Existing is not enough either, since it can be
        // there and still closed, hence the check of its opened property.
        const QObject *question = stage->window()->findChild<QObject *>(QStringLiteral("undoConfirmDialog"));
        return question && question->property("opened").toBool();
    }));
    stage->settle(200);
    {
        SCOPED_TRACE("history");
        checkScreen(stage->window(),
                    {{Role::EditableText, "Search history by old or new file name", "Keyboard shortcut: Control F"},
                     {Role::Dialog, "Undo the cleanup of Downloads?"}});
    }
}

// The first-run story, screen by screen, and the naming sheet.
TEST_F(AccessibilityTreeTest, StoryScreensReadEveryTextAndNameEveryControl)
{
    const struct {
        Stage stage;
        // Handed to setWalkIndex() for each row. It tells the five walkthrough rows apart, 0 to 4;
        // the stages before them use 0 and the celebration keeps the last page.
        int page;
        QList<Expected> expected;
    } screens[] = {
        {Stage::whyStructure, 0, {{Role::Heading, "Nobody decided where things go."}}},
        {Stage::whyKnowHow, 0, {{Role::Heading, "Nobody showed us how."}}},
        {Stage::whyFine, 0, {{Role::Heading, "\u201CIt\u2019ll be fine.\u201D"}}},
        {Stage::keepIt, 0, {{Role::Heading, "Okay. And how do we keep it this way?"}}},
        {Stage::trailer, 0, {{Role::Heading, "A week, after today."}}},
        {Stage::walkthrough, 0, {{Role::Heading, "Give screenshots a home"}}},
        {Stage::walkthrough, 1, {{Role::Heading, "Choose where downloads go"}}},
        {Stage::walkthrough, 2, {{Role::Heading, "Name things date first"}}},
        {Stage::walkthrough, 3, {{Role::Heading, "A five-minute tidy, once a week"}}},
        {Stage::walkthrough, 4, {{Role::Heading, "Let old downloads go, once a month"}}},
        {Stage::celebrate, 4, {{Role::Heading, "Your computer is set up to stay tidy."}}},
    };
    for (const auto &screen : screens) {
        SCOPED_TRACE(QStringLiteral("stage %1 page %2").arg(int(screen.stage)).arg(screen.page).toStdString());
        // Stage and page are set while no window exists, so the new window is built directly on
        // this screen and not taken there from another.
        onboarding.setStage(screen.stage);
        onboarding.setWalkIndex(screen.page);
        open();
        // The drawings run their timelines to the end.
        stage->settle(1500);
        // open() has already asked once, but what came up while the drawings ran has not been
        // asked yet.
        screenReaderAsks();
        checkScreen(stage->window(), screen.expected);
        // Page 2 is the one about putting the date first, and its button opens the naming sheet.
        if (screen.stage == Stage::walkthrough && screen.page == 2) {
            press(find("whyYearFirst"));
            SCOPED_TRACE("naming sheet");
            checkScreen(stage->window(), {{Role::Dialog, "How a good name works"},
                                          {Role::Heading, "How a good name works"}});
        }
        // Closes this window before the next round changes the stage, so it never reacts to that
        // change.
        stage.reset();
    }
}

// The options of the settings' folder-system picker and of a habit card's
// day, hour and minute pickers are named by what they show.
TEST_F(AccessibilityTreeTest, PickerOptionsAreNamed)
{
    open();
    models.openSettings();
    stage->settle(300);
    // The settings are a window of their own, found as a child object of the main one. Their
    // controls are therefore searched under this window's content and not through find().
    auto *settings = stage->window()->findChild<QQuickWindow *>(QStringLiteral("settingsWindow"));
    ASSERT_NE(settings, nullptr);
    QObject *tabs = settings->findChild<QObject *>(QStringLiteral("settingsModel"));
    const struct {
        SettingsModel::Tab tab;
        const char *picker;
        // Just the beginning of each list is compared, so later options can change without
        // touching the test.
        QStringList firstOptions;
    } pickers[] = {
        {SettingsModel::Tab::Cleanups, "settingsSystemPicker", {"Suggest one for me", "Projects and clients", "Life areas"}},
        {SettingsModel::Tab::Habits, "reminderDay", {"Sunday", "Monday", "Tuesday"}},
        {SettingsModel::Tab::Habits, "reminderHour", {"00", "01", "02"}},
        {SettingsModel::Tab::Habits, "reminderMinute", {"00", "01", "02"}},
    };
    for (const auto &p : pickers) {
        SCOPED_TRACE(p.picker);
        // The picker is looked up after the switch because it has to be on screen to be found. The
        // three habit pickers share one tab, so setting it again changes nothing for the second
        // and third.
        tabs->setProperty("tab", QVariant::fromValue(p.tab));
        stage->settle(300);
        QQuickItem *picker = findShown(settings->contentItem(), QLatin1String(p.picker));
        ASSERT_NE(picker, nullptr);
        auto *popup = picker->property("popup").value<QObject *>();
        QMetaObject::invokeMethod(popup, "open");
        stage->settle(300);
        ASSERT_TRUE(popup->property("opened").toBool());
        screenReaderAsks();
        auto *list = popup->property("contentItem").value<QQuickItem *>();
        ASSERT_NE(list, nullptr);
        QStringList names;
        // The popup's content is a list view, and the view keeps its options under a content item
        // of its own, which is why contentItem is followed twice.
        const QList<QQuickItem *> options = list->property("contentItem").value<QQuickItem *>()->childItems();
        for (QQuickItem *option : options) {
            if (QAccessibleInterface *element = QAccessible::queryAccessibleInterface(option))
                names << element->text(QAccessible::Name);
        }
        // The list view may build just the options near the visible part, so the count is a lower
        // bound. It also has to hold before the names are cut to the expected length below.
        ASSERT_GE(names.size(), p.firstOptions.size());
        EXPECT_EQ(names.mid(0, p.firstOptions.size()), p.firstOptions);
        QMetaObject::invokeMethod(popup, "close");
        stage->settle(200);
    }
}

// The keyboard-hints popover of the 600-wide settings window opens inside
// the window, and its texts wrap inside the popover.
TEST_F(AccessibilityTreeTest, TheSettingsHintsPopoverStaysInsideTheWindowAndWraps)
{
    open();
    models.openSettings();
    stage->settle(300);
    auto *settings = stage->window()->findChild<QQuickWindow *>(QStringLiteral("settingsWindow"));
    ASSERT_NE(settings, nullptr);
    QQuickItem *button = findShown(settings->contentItem(), QStringLiteral("settingsHintsInfoButton"));
    press(button);
    auto *popover = settings->findChild<QObject *>(QStringLiteral("settingsHintsPopover"));
    ASSERT_NE(popover, nullptr);
    ASSERT_TRUE(popover->property("opened").toBool());
    // The background is the frame that is drawn and the content item holds the texts, so the first
    // is compared with the window and the second with the frame.
    auto *body = popover->property("background").value<QQuickItem *>();
    auto *content = popover->property("contentItem").value<QQuickItem *>();
    ASSERT_TRUE(body && content);
    const QRectF window(0, 0, settings->width(), settings->height());
    // Scene coordinates start at the window's top left corner, so this rectangle can be compared
    // directly with the window's own.
    const QRectF drawn = body->mapRectToScene(QRectF(0, 0, body->width(), body->height()));
    EXPECT_TRUE(window.contains(drawn)) << "popover at " << drawn.x() << "," << drawn.y() << " " << drawn.width()
                                        << "x" << drawn.height() << " in a " << window.width() << "-wide window";
    int texts = 0;
    for (QQuickItem *line : content->childItems()) {
        if (!line->inherits("QQuickText"))
            continue;
        ++texts;
        const QRectF shown = line->mapRectToScene(QRectF(0, 0, line->width(), line->height()));
        EXPECT_TRUE(drawn.contains(shown)) << line->property("text").toString().toStdString();
        // A text longer than the popover is wide takes more lines.
        const qreal contentWidth = line->property("contentWidth").toReal();
        // contentWidth is how wide the text is drawn, which can exceed the width of its item when
        // it does not wrap. The half pixel allows for rounding.
        EXPECT_LE(contentWidth, line->width() + 0.5) << line->property("text").toString().toStdString();
    }
    // Without this count the loop would also pass if it had found no text at all.
    EXPECT_EQ(texts, 3);
    const QQuickItem *paragraph = content->childItems().value(1);
    ASSERT_NE(paragraph, nullptr);
    // The second child is the long text, and more than one line shows that it really wraps. An
    // item without a lineCount would give 0 and fail here.
    EXPECT_GT(paragraph->property("lineCount").toInt(), 1);
}

// The five system tabs share the row equally, and the boxes of the kinds
// menu stand in one column however long each kind's title is.
TEST_F(AccessibilityTreeTest, SetupTabsShareTheRowAndKindBoxesLineUp)
{
    open();
    scan(writeDownloads());
    toSetup();
    // With and without the key caps, which make the titles' needs differ
    // more: equal widths, the row ending inside its card.
    for (bool caps : {false, true}) {
        SCOPED_TRACE(caps ? "key caps shown" : "no key caps");
        models.settings()->setShowKeyboardShortcuts(caps);
        stage->settle(300);
        QList<QQuickItem *> tabs;
        for (const char *tab : {"tab_projectClient", "tab_lifeAreas", "tab_dateBased", "tab_fileType", "tab_custom"}) {
            tabs << find(tab);
            // Checked as soon as it is added, because the loop below uses each tab without asking
            // again.
            ASSERT_NE(tabs.last(), nullptr) << tab;
        }
        const QQuickItem *row = tabs.first()->parentItem();
        for (QQuickItem *tab : tabs) {
            EXPECT_NEAR(tab->width(), tabs.first()->width(), 1.0) << tab->objectName().toStdString();
            // A tab's x is relative to the row, so its x plus its width is where it ends within
            // the row.
            EXPECT_LE(tab->x() + tab->width(), row->width() + 0.5) << tab->objectName().toStdString();
            // The title's drawn text ends before its key cap, and the cap
            // inside the tab's padding.
            auto *title = tab->findChild<QQuickItem *>(QStringLiteral("tabTitle"));
            auto *key = tab->findChild<QQuickItem *>(QStringLiteral("tabKey"));
            ASSERT_TRUE(title && key) << tab->objectName().toStdString();
            // Uses the width of the drawn text, since the title's item may be wider than its
            // words. Both this and the key's start are mapped into the tab, so they can be
            // compared.
            const qreal titleEnd = title->mapToItem(tab, QPointF(title->property("contentWidth").toReal(), 0)).x();
            const qreal keyStart = key->mapToItem(tab, QPointF(0, 0)).x();
            const bool capShown = caps && key->isVisible();
            if (capShown) {
                EXPECT_LE(titleEnd, keyStart + 0.5) << tab->objectName().toStdString();
            }
            // The further of the two ends counts, the title's or the shown cap's; with no cap the
            // 0 leaves the title's. In a tab 200 wide the content has to end by 190.5.
            EXPECT_LE(std::max(titleEnd, capShown ? keyStart + key->width() : 0.0), tab->width() - 9.5)
                << tab->objectName().toStdString();
        }
    }
    models.settings()->setShowKeyboardShortcuts(false);

    session->setCustomStructure(std::nullopt);
    session->chooseCustomStructure();
    stage->settle(400);
    screenReaderAsks();
    press(find("kinds1"));
    // The menu's rows, wherever the window's overlay holds them.
    QList<qreal> boxes;
    QStringList titles;
    // A std::function because the walk calls itself. It notes the box and the title together, so
    // the same index in both lists means the same row.
    const std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
        if (item->objectName().startsWith(QLatin1String("kind_")) && item->isVisible()) {
            auto *box = item->property("indicator").value<QQuickItem *>();
            // The position in the scene, because positions relative to each row would be equal
            // even if the rows themselves were out of line.
            boxes << box->mapToScene(QPointF(0, 0)).x();
            titles << item->property("text").toString();
        }
        for (QQuickItem *child : item->childItems())
            walk(child);
    };
    walk(stage->window()->contentItem());
    // Guards the comparison below, which would pass with no rows found.
    ASSERT_GE(boxes.size(), 5);
    ASSERT_TRUE(std::any_of(titles.begin(), titles.end(), [](const QString &t) { return t.contains(u'('); }))
        << "a long title, to show the boxes stay in line";
    for (int i = 0; i < boxes.size(); ++i)
        EXPECT_NEAR(boxes[i], boxes.first(), 0.5) << titles[i].toStdString();
}
