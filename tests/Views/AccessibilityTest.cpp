/*
 * Drives the main window and single components through Qt's accessibility tree and compares what
 * it exposes with the models behind it. The fixture walks the tree afresh for each lookup, finds a
 * control by name and role, runs one of its actions and waits for the screen to settle. Tests then
 * read the element's state as well as the setting, shell or session, so a control that merely
 * looks right is not enough. The component tests load small QML snippets on their own stage, and
 * the last test follows one scan from the welcome screen to the setup.
 */
#include "AccessibleTree.h"
#include "App/Shell/AppModels.h"
#include "ComponentStage.h"
#include "FakeFileRevealer.h"
#include "SessionFixtures.h"
#include "ViewTestSupport.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

// The shell as a screen reader meets it: through Qt's accessibility
// interface, the one the desktop's screen readers use over AT-SPI. Controls
// are found and worked by their accessible names and actions only.
namespace {

// The stage is declared after the models, so it is destroyed before them.
struct AccessibilityTest : ::testing::Test {
    AppModels models{nullptr};
    ComponentStage stage{{1080, 720}};

    // Qt leaves accessibility inactive until an assistive tool asks for it, and no such tool runs
    // here, so it is switched on by hand before the first test.
    static void SetUpTestSuite() { QAccessible::setActive(true); }
    void SetUp() override
    {
        quietScreens(models);
    }
    void open()
    {
        ASSERT_TRUE(openMainWindow(stage));
    }
    QAccessibleInterface *root() const { return QAccessible::queryAccessibleInterface(stage.window()); }

    static void collect(QAccessibleInterface *from, QList<QAccessibleInterface *> &into) { collectOnScreen(from, into); }
    // Walks the tree anew on each call, because popovers, menus and steps add and remove elements.
    // A list taken earlier shows the screen as it was then.
    QList<QAccessibleInterface *> elements() const
    {
        QList<QAccessibleInterface *> all;
        collect(root(), all);
        return all;
    }
    // The role is needed because one name can appear twice: "This is your space" is both a group
    // and a text. Returns the first match in tree order, or null, which tests also use to check
    // that something is absent.
    QAccessibleInterface *named(const QString &name, QAccessible::Role role) const
    {
        for (QAccessibleInterface *element : elements()) {
            if (element->text(QAccessible::Name) == name && element->role() == role)
                return element;
        }
        return nullptr;
    }
    // Keeps tree order and duplicates, so a comparison with a full list also catches extra
    // elements.
    QStringList namesOf(QAccessible::Role role) const
    {
        QStringList names;
        for (QAccessibleInterface *element : elements()) {
            if (element->role() == role)
                names << element->text(QAccessible::Name);
        }
        return names;
    }
    // Requires that the element offers the action before running it, so a missing or greyed-out
    // control fails here. A failed ASSERT leaves this helper, not the test that called it.
    void act(QAccessibleInterface *element, const QString &action)
    {
        ASSERT_NE(element, nullptr);
        ASSERT_NE(element->actionInterface(), nullptr);
        ASSERT_TRUE(element->actionInterface()->actionNames().contains(action));
        element->actionInterface()->doAction(action);
        stage.settle(100);
    }
    // Each match adds one to the count. isVisible is also false when a parent is hidden, so caps
    // inside a hidden part don't count.
    int visibleSpaceCaps() const
    {
        int visible = 0;
        for (QQuickItem *item : itemsUnder(stage.window()->contentItem()))
            visible += item->objectName() == QLatin1String("spaceKeyCap") && item->isVisible();
        return visible;
    }
};

const QString press = QAccessibleActionInterface::pressAction();
const QString toggle = QAccessibleActionInterface::toggleAction();

}

// What a screen reader reads for each control of the shell.
TEST_F(AccessibilityTest, ShellControlsExposeNameRoleDescriptionAndState)
{
    // Puts the introduction on screen, which the table below expects as a group with its texts and
    // the "Got it" button.
    models.setShowSpaceIntro(true);
    open();
    struct Expected {
        const char *name;
        QAccessible::Role role;
        const char *description;
        bool selected = false;
        bool checkable = false;
    };
    // Rows that leave out the last two values expect false for both. Tidy is the one selected row
    // because it is the space shown at the start. Shortcuts are spelled out in words, such as
    // "Control slash", so that they can be spoken.
    const Expected table[] = {
        {"File", QAccessible::MenuItem, ""},
        {"View", QAccessible::MenuItem, ""},
        {"Spaces", QAccessible::MenuItem, ""},
        {"Help", QAccessible::MenuItem, ""},
        {"Nimbrel", QAccessible::StaticText, ""},
        {"Tidy", QAccessible::Button, "Keyboard shortcut: Control 1", true},
        {"History", QAccessible::Button, "Keyboard shortcut: Control 2"},
        {"Learn", QAccessible::Button, "Keyboard shortcut: Control 3"},
        {"Clean up a folder", QAccessible::StaticText, ""},
        {"Find or undo a cleanup", QAccessible::StaticText, ""},
        {"Keep it tidy", QAccessible::StaticText, ""},
        {"This is your space", QAccessible::Grouping, ""},
        {"This is your space", QAccessible::StaticText, ""},
        {"Come back whenever a folder needs a tidy, to find an old file name, or to pick up a habit you saved for later.",
         QAccessible::StaticText, ""},
        {"Got it", QAccessible::Button, ""},
        {"Show keyboard shortcuts", QAccessible::CheckBox, "Keyboard shortcut: Control slash", false, true},
        {"About keyboard shortcuts", QAccessible::Button, ""},
    };
    for (const auto &e : table) {
        SCOPED_TRACE(e.name);
        QAccessibleInterface *element = named(QString::fromUtf8(e.name), e.role);
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element->text(QAccessible::Description), QString::fromUtf8(e.description));
        EXPECT_EQ(bool(element->state().selected), e.selected);
        EXPECT_EQ(bool(element->state().checkable), e.checkable);
        EXPECT_FALSE(element->state().disabled);
    }
    // Decorations stay out: no key caps, symbols or the mark's tiles, and
    // the switch's own drawn label is not read twice.
    for (QAccessibleInterface *element : elements()) {
        const QString name = element->text(QAccessible::Name);
        EXPECT_FALSE(name.startsWith(QLatin1String("Ctrl+"))) << name.toStdString();
        EXPECT_NE(name, QStringLiteral("Keyboard hints"));
        EXPECT_NE(element->role(), QAccessible::Graphic) << name.toStdString();
    }
}

// A screen reader's press on a row chooses its space, exactly as a click.
TEST_F(AccessibilityTest, PressingARowChoosesItsSpace)
{
    open();
    const struct {
        const char *row;
        Space space;
    } rows[] = {{"History", Space::history}, {"Learn", Space::learn}, {"Tidy", Space::cleanup}};
    // Tidy is already chosen when the window opens, so it comes last. Pressed first, it would pass
    // even if the press did nothing.
    for (const auto &r : rows) {
        SCOPED_TRACE(r.row);
        QAccessibleInterface *row = named(QString::fromUtf8(r.row), QAccessible::Button);
        act(row, press);
        EXPECT_EQ(models.shell()->space(), r.space);
        EXPECT_TRUE(row->state().selected);
    }
}

// Toggle and press on the hints switch change and save the setting and
// show the caps, once per action.
TEST_F(AccessibilityTest, TheHintsSwitchAnswersToggleAndPress)
{
    open();
    QAccessibleInterface *hints = named(QStringLiteral("Show keyboard shortcuts"), QAccessible::CheckBox);
    // Each action starts from the value the previous one left. An action that fired twice would
    // flip the setting back and show up as unchanged.
    for (const QString &action : {toggle, press, toggle, press}) {
        SCOPED_TRACE(action.toStdString());
        const bool before = models.settings()->showKeyboardShortcuts();
        act(hints, action);
        EXPECT_EQ(models.settings()->showKeyboardShortcuts(), !before);
        // Read through a new QSettings, so the value must have been saved and not just changed in
        // the model.
        EXPECT_EQ(QSettings().value(QStringLiteral("showKeyboardShortcuts")).toBool(), !before);
        EXPECT_EQ(bool(hints->state().checked), !before);
        // One cap for each of the three space rows when the hints are on, none when they are off.
        EXPECT_EQ(visibleSpaceCaps(), before ? 0 : 3);
    }
}

// The info button opens the explanation, whose texts are read in order.
TEST_F(AccessibilityTest, TheInfoPopoverIsReadable)
{
    open();
    // A closed popover must be absent from the tree, or a screen reader would wander into text
    // that isn't shown.
    EXPECT_EQ(named(QStringLiteral("Prefer the keyboard?"), QAccessible::Grouping), nullptr);
    act(named(QStringLiteral("About keyboard shortcuts"), QAccessible::Button), press);
    QAccessibleInterface *popover = named(QStringLiteral("Prefer the keyboard?"), QAccessible::Grouping);
    ASSERT_NE(popover, nullptr);
    QStringList texts;
    // Takes the direct children by index, which is the order they are read in. The title comes
    // first, although the group already carries it as its name.
    for (int i = 0; i < popover->childCount(); ++i)
        texts << popover->child(i)->text(QAccessible::Name);
    EXPECT_EQ(texts, QStringList({QStringLiteral("Prefer the keyboard?"),
                                  QStringLiteral("If you’d rather use the keyboard than the mouse, this is the way to "
                                                 "go. Turn it on and Nimbrel shows the shortcut next to each action, "
                                                 "so you can tidy with fewer trips to the mouse."),
                                  QStringLiteral("You can also switch it with Ctrl+/ or View \u203A Show Keyboard "
                                                 "Shortcuts.")}));
    // Pressed again, it closes.
    act(named(QStringLiteral("About keyboard shortcuts"), QAccessible::Button), press);
    // Comes on top of the wait inside act, giving the popover time to leave the tree before the
    // lookup.
    stage.settle(200);
    EXPECT_EQ(named(QStringLiteral("Prefer the keyboard?"), QAccessible::Grouping), nullptr);
}

// Menu titles read clean; items name their keys and their checkable,
// checked and enabled states, and a press runs them.
TEST_F(AccessibilityTest, MenusExposeTitlesKeysAndStates)
{
    // An unfinished onboarding is what greys out the three spaces and the replay item in the table
    // below.
    models.setOnboardingDone(false);
    open();
    // The exact list also shows that the items of closed menus are not in the tree.
    EXPECT_EQ(namesOf(QAccessible::MenuItem), QStringList({QStringLiteral("File"), QStringLiteral("View"),
                                                           QStringLiteral("Spaces"), QStringLiteral("Help")}));
    struct Item {
        const char *name;
        const char *description;
        bool checkable;
        bool enabled;
        const char *keys;
    };
    // The description spells the shortcut out for speech, the keys give it as a key sequence:
    // "Control comma" goes with "Ctrl+,".
    const struct {
        const char *title;
        QList<Item> items;
    } menus[] = {
        {"File", {{"Settings\u2026", "Keyboard shortcut: Control comma", false, true, "Ctrl+,"}}},
        {"View",
         {{"Show or Hide Sidebar", "Keyboard shortcut: Control backslash", false, true, "Ctrl+\\"},
          {"Show Keyboard Shortcuts", "Keyboard shortcut: Control slash", true, true, "Ctrl+/"}}},
        // Greyed out during the onboarding, and said so.
        {"Spaces",
         {{"Tidy", "Keyboard shortcut: Control 1", false, false, "Ctrl+1"},
          {"History", "Keyboard shortcut: Control 2", false, false, "Ctrl+2"},
          {"Learn", "Keyboard shortcut: Control 3", false, false, "Ctrl+3"}}},
        {"Help", {{"Replay the Welcome", "", false, false, ""}}},
    };
    for (const auto &menu : menus) {
        SCOPED_TRACE(menu.title);
        act(named(QString::fromUtf8(menu.title), QAccessible::MenuItem), press);
        for (const auto &item : menu.items) {
            SCOPED_TRACE(item.name);
            QAccessibleInterface *element = nullptr;
            // Runs through to the end and keeps the last match, where named would return the
            // first.
            for (QAccessibleInterface *candidate : elements()) {
                if (candidate->text(QAccessible::Name) == QString::fromUtf8(item.name)
                    && candidate->role() == QAccessible::MenuItem)
                    element = candidate;
            }
            ASSERT_NE(element, nullptr);
            EXPECT_EQ(element->text(QAccessible::Description), QString::fromUtf8(item.description));
            EXPECT_EQ(bool(element->state().checkable), item.checkable);
            EXPECT_EQ(bool(element->state().disabled), !item.enabled);
            // A greyed-out item need not offer a press, so its key binding is not compared.
            if (item.enabled) {
                ASSERT_NE(element->actionInterface(), nullptr);
                const QStringList keys = element->actionInterface()->keyBindingsForAction(press);
                EXPECT_EQ(keys.join(QLatin1Char(' ')), QString::fromUtf8(item.keys));
            }
        }
        // A second press on the title closes the menu again, so its items don't mix with those of
        // the next one.
        act(named(QString::fromUtf8(menu.title), QAccessible::MenuItem), press);
    }

    // Pressing the checkable item flips the setting and its checked state.
    act(named(QStringLiteral("View"), QAccessible::MenuItem), press);
    QAccessibleInterface *hintsItem = named(QStringLiteral("Show Keyboard Shortcuts"), QAccessible::MenuItem);
    ASSERT_NE(hintsItem, nullptr);
    EXPECT_FALSE(hintsItem->state().checked);
    act(hintsItem, press);
    EXPECT_TRUE(models.settings()->showKeyboardShortcuts());
    act(named(QStringLiteral("View"), QAccessible::MenuItem), press);
    // Looked up again after the menu has been reopened, because the earlier pointer was taken from
    // the menu as it was before the press.
    hintsItem = named(QStringLiteral("Show Keyboard Shortcuts"), QAccessible::MenuItem);
    ASSERT_NE(hintsItem, nullptr);
    EXPECT_TRUE(hintsItem->state().checked);
}

// A choice card says which card is chosen, and a press chooses it.
TEST_F(AccessibilityTest, ChoiceCardsExposeTheSelection)
{
    // A stage of its own; the main window is not opened in this test.
    ComponentStage cards({640, 260});
    QString error;
    // Both cards compare their title with the one chosen property of the column, and a click
    // writes to it. Pressing "By date" therefore selects that card and clears "Projects" in one
    // step.
    ASSERT_TRUE(cards.load(QStringLiteral(R"(Column { spacing: 8; property string chosen: "Projects"
        ChoiceCard { width: 560; symbol: "folder"; title: "Projects"; detail: "One folder per project."; key: "1"
            isSelected: parent.chosen === title; onClicked: parent.chosen = title }
        ChoiceCard { width: 560; symbol: "calendar"; title: "By date"; detail: "Years and months."; key: "2"
            isSelected: parent.chosen === title; onClicked: parent.chosen = title } })"),
                           &error))
        << error.toStdString();
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(cards.window());
    // Matches by name alone, whatever the role, and walks the tree of this stage instead of the
    // main window's.
    auto card = [&](const QString &title) -> QAccessibleInterface * {
        QList<QAccessibleInterface *> all;
        collect(window, all);
        for (QAccessibleInterface *element : all) {
            if (element->text(QAccessible::Name) == title)
                return element;
        }
        return nullptr;
    };
    // Checked first because the lines below use both pointers without testing them.
    ASSERT_TRUE(card(QStringLiteral("Projects")) && card(QStringLiteral("By date")));
    EXPECT_TRUE(card(QStringLiteral("Projects"))->state().checked);
    EXPECT_TRUE(card(QStringLiteral("Projects"))->state().selected);
    EXPECT_FALSE(card(QStringLiteral("By date"))->state().checked);
    EXPECT_EQ(card(QStringLiteral("By date"))->text(QAccessible::Description), QStringLiteral("Keyboard shortcut: 2"));

    // Run directly, because act waits on the fixture's stage and these cards live on another one.
    card(QStringLiteral("By date"))->actionInterface()->doAction(press);
    cards.settle(100);
    EXPECT_EQ(cards.item()->property("chosen").toString(), QStringLiteral("By date"));
    EXPECT_TRUE(card(QStringLiteral("By date"))->state().checked);
    EXPECT_FALSE(card(QStringLiteral("Projects"))->state().checked);
}

// Buttons of every style: a greyed-out one is disabled for the screen reader
// too and ignores a press; an enabled one runs its click and names its key.
TEST_F(AccessibilityTest, ButtonsExposeEnabledStateAndKeys)
{
    // Each snippet is left open on purpose. The loop appends the enabled flag, the click handler
    // and both closing braces, so the first becomes PrimaryButton { text: "Go"; shortcut:
    // "Ctrl+Return"; enabled: true; onClicked: parent.clicks++ } inside an Item. "Escape" comes
    // back as "Esc", Qt's own short form.
    const struct {
        const char *qml;
        const char *keys;
    } buttons[] = {
        {R"(PrimaryButton { text: "Go"; shortcut: "Ctrl+Return")", "Ctrl+Return"},
        {R"(SecondaryButton { text: "Go"; shortcut: "Escape")", "Esc"},
        {R"(TextActionButton { text: "Go")", ""},
    };
    for (const auto &b : buttons) {
        for (bool enabled : {true, false}) {
            SCOPED_TRACE(std::string(b.qml) + (enabled ? " enabled" : " disabled"));
            // A new stage for each style and state, so clicks starts at 0 every time.
            ComponentStage one({300, 120});
            QString error;
            ASSERT_TRUE(one.load(QStringLiteral("Item { width: 200; height: 60; property int clicks: 0\n")
                                     + QString::fromUtf8(b.qml)
                                     + QStringLiteral("; enabled: %1; onClicked: parent.clicks++ } }")
                                           .arg(enabled ? "true" : "false"),
                                 &error))
                << error.toStdString();
            QList<QAccessibleInterface *> all;
            collect(QAccessible::queryAccessibleInterface(one.window()), all);
            QAccessibleInterface *button = nullptr;
            for (QAccessibleInterface *element : all) {
                if (element->text(QAccessible::Name) == QStringLiteral("Go"))
                    button = element;
            }
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->role(), QAccessible::Button);
            EXPECT_EQ(bool(button->state().disabled), !enabled);
            ASSERT_NE(button->actionInterface(), nullptr);
            EXPECT_EQ(button->actionInterface()->actionNames().contains(press), enabled);
            // Also run on the disabled button, to show that a press it doesn't offer has no
            // effect. act would stop at its check that the action is listed.
            button->actionInterface()->doAction(press);
            one.settle(50);
            EXPECT_EQ(one.item()->property("clicks").toInt(), enabled ? 1 : 0);
            if (enabled) {
                EXPECT_EQ(button->actionInterface()->keyBindingsForAction(press).join(QLatin1Char(' ')),
                          QString::fromUtf8(b.keys));
            }
        }
    }
}

// The pressable controls of the cleanup screens and the file list, as a
// screen reader meets them on a real scan: each names its role and state,
// a greyed-out one offers no press, and a press does what a click does.
TEST_F(AccessibilityTest, CleanupScreensControlsAnswerPressLikeAClick)
{
    QTemporaryDir home;
    SessionHarness harness;
    auto picker = std::make_shared<SessionFakePicker>();
    auto revealer = std::make_shared<FakeFileRevealer>();
    Session &session = harness.start(nullptr);
    session.setFolderPicker(picker);
    models.setSession(&session);
    models.setFileRevealer(revealer);
    models.setOnboardingDone(true);
    // The window lets go of the session before the session goes.
    struct Detach {
        // Declared after the harness and therefore destroyed before it, also when a failed ASSERT
        // leaves the test early.
        AppModels &models;
        ~Detach() { models.setSession(nullptr); }
    } detach{models};
    const QString folder = home.filePath(QStringLiteral("Downloads"));
    // Mixed kinds and untidy names, so that the result shows several kind rows and at least one
    // factor link.
    for (const char *name : {"Screenshot 2026-03-01 at 10.00.00.png", "Screenshot 2026-03-02 at 11.00.00.png",
                             "IMG_0001.JPG", "Untitled.txt", "report final (1).docx", "report final final.docx",
                             "setup-2.10.deb", "notes.txt"})
        sessionWriteFile(folder + QLatin1Char('/') + QString::fromUtf8(name));
    // The fake picker hands over this folder when "Tidy a folder" is pressed, so no system dialog
    // opens.
    picker->answers = {{folder}};
    open();
    // Waits up to ten seconds for the condition, then lets the screen settle in either case. The
    // result says whether the condition was met, so callers wrap it in an ASSERT.
    const auto settleUntil = [&](const std::function<bool()> &done) {
        const bool reached = QTest::qWaitFor(done, 10000);
        stage.settle(150);
        return reached;
    };

    // Welcome: the privacy button opens its popover, read as a group named
    // like its button, and closes it again.
    QObject *popover = stage.window()->findChild<QObject *>(QStringLiteral("privacyPopover"));
    ASSERT_NE(popover, nullptr);
    // The first press opens and the second closes. Button and group share a name, so the role
    // tells them apart.
    for (bool opened : {true, false}) {
        act(named(QStringLiteral("More about privacy"), QAccessible::Button), press);
        EXPECT_EQ(popover->property("opened").toBool(), opened);
        stage.settle(150);
        EXPECT_EQ(named(QStringLiteral("More about privacy"), QAccessible::Grouping) != nullptr, opened);
    }

    // Scan result: every control that lists files (kind rows, factor and tip
    // links) opens the sheet on its group; the sheet's controls answer too.
    act(named(QStringLiteral("Tidy a folder"), QAccessible::Button), press);
    // Not scanning is also true before a scan begins, so the summary must be there as well.
    ASSERT_TRUE(settleUntil([&] { return !session.isScanning() && session.summary().has_value(); }));
    QList<QAccessibleInterface *> listers;
    // Found by their shared description, because their names depend on what the scan turned up.
    for (QAccessibleInterface *element : elements()) {
        if (element->text(QAccessible::Description) == QStringLiteral("Lists these files"))
            listers << element;
    }
    // The kind rows read their count after the name ("2 photos").
    const int kindRows = int(session.summary()->totals.size());
    // Only kind rows carry a value text, which separates them from the factor and tip links. There
    // must be one for each entry in the totals.
    EXPECT_EQ(std::count_if(listers.begin(), listers.end(),
                            [](QAccessibleInterface *e) { return !e->text(QAccessible::Value).isEmpty(); }),
              kindRows);
    ASSERT_GT(listers.size(), kindRows) << "kind rows and at least one factor link";
    // The list was gathered before any sheet opened, so controls inside the sheets are not part of
    // it.
    for (int i = 0; i < listers.size(); ++i) {
        SCOPED_TRACE(listers[i]->text(QAccessible::Name).toStdString());
        EXPECT_EQ(listers[i]->role(), QAccessible::Button);
        act(listers[i], press);
        ASSERT_TRUE(session.listedFilter().has_value());
        // Revealing is tried once, on the first sheet. The role check matters, since the switch
        // "Show keyboard shortcuts" starts with the same word but is a check box.
        if (i == 0) {
            QAccessibleInterface *reveal = nullptr;
            for (QAccessibleInterface *element : elements()) {
                if (element->role() == QAccessible::Button
                    && element->text(QAccessible::Name).startsWith(QStringLiteral("Show ")))
                    reveal = element;
            }
            act(reveal, press);
            EXPECT_EQ(revealer->revealed.size(), 1);
        }
        // Closing must clear the filter, or the check after the next press would pass on the old
        // one.
        act(named(QStringLiteral("Close"), QAccessible::Button), press);
        EXPECT_FALSE(session.listedFilter().has_value());
    }

    // Guide links go to Learn with their guide; the flow stays where it was.
    QAccessibleInterface *guideLink = nullptr;
    for (QAccessibleInterface *element : elements()) {
        if (element->text(QAccessible::Description) == QStringLiteral("Opens the guide in Learn"))
            guideLink = element;
    }
    // act fails on a null pointer, so a result without a guide link is caught here.
    act(guideLink, press);
    EXPECT_EQ(models.shell()->space(), Space::learn);
    EXPECT_EQ(session.step(), Session::Step::Scan);
    // Returns through the model to the cleanup space, where the Continue button for the next step
    // is.
    models.shell()->setSpace(Space::cleanup);
    stage.settle(150);

    // Quiz: the cards are radio buttons; a press answers, Continue goes on.
    act(named(QStringLiteral("Continue"), QAccessible::Button), press);
    ASSERT_EQ(session.step(), Session::Step::Quiz);
    for (int question = 0; question < 3; ++question) {
        ASSERT_TRUE(settleUntil([&] { return session.quizIndex() == question; })) << question;
        // The index can change before the new question has settled on screen, and the cards of the
        // previous one might be collected instead.
        stage.settle(400);
        QList<QAccessibleInterface *> cards;
        for (QAccessibleInterface *element : elements()) {
            if (element->role() == QAccessible::RadioButton && !element->state().disabled)
                cards << element;
        }
        ASSERT_GE(cards.size(), 2) << question;
        // Any answer will do, so the last card is taken. Continue after the third question leads
        // to the setup.
        act(cards.last(), press);
        EXPECT_TRUE(cards.last()->state().checked) << question;
        act(named(QStringLiteral("Continue"), QAccessible::Button), press);
    }
    ASSERT_TRUE(settleUntil([&] { return session.step() == Session::Step::Setup; }));
    stage.settle(400);

    // Setup: the system tabs are selectable page tabs; a press selects one.
    QList<QAccessibleInterface *> tabs;
    for (QAccessibleInterface *element : elements()) {
        if (element->role() == QAccessible::PageTab)
            tabs << element;
    }
    ASSERT_EQ(tabs.size(), 5);
    for (QAccessibleInterface *tab : tabs)
        EXPECT_TRUE(tab->state().selectable);
    EXPECT_EQ(std::count_if(tabs.begin(), tabs.end(), [](QAccessibleInterface *t) { return t->state().selected; }), 1);
    // Exactly one tab was selected before this press; choosing the third must leave the first
    // unselected.
    act(tabs[2], press);
    EXPECT_TRUE(tabs[2]->state().selected);
    EXPECT_FALSE(tabs[0]->state().selected);

    // The own structure: the first folder can't move up (disabled, no press),
    // it can move down; the name parts and the year switch toggle.
    act(tabs[4], press);
    // The fifth tab is the own structure. The checks below read customStructure, so it must exist
    // before they go on.
    ASSERT_TRUE(session.useCustomStructure());
    ASSERT_TRUE(session.customStructure().has_value());
    // A copy of the name, because the move below changes the order of the list it came from.
    const QString first = session.customStructure()->folders.first().name;
    QAccessibleInterface *up = named(QStringLiteral("Move %1 up").arg(first), QAccessible::Button);
    ASSERT_NE(up, nullptr);
    EXPECT_TRUE(up->state().disabled);
    // The greyed-out button still has an action interface but lists no actions, so a screen reader
    // offers no press.
    EXPECT_TRUE(up->actionInterface()->actionNames().isEmpty());
    act(named(QStringLiteral("Move %1 down").arg(first), QAccessible::Button), press);
    // One press moves the folder from position 0 to 1.
    EXPECT_EQ(session.customStructure()->folders.at(1).name, first);

    QAccessibleInterface *year = named(QStringLiteral("A year folder inside each"), QAccessible::CheckBox);
    ASSERT_NE(year, nullptr);
    // Compared with its own starting value, so the test doesn't depend on the default. The toggle
    // flips it and the press flips it back.
    const bool yearsBefore = year->state().checked;
    act(year, toggle);
    EXPECT_NE(year->state().checked, yearsBefore);
    act(year, press);
    EXPECT_EQ(year->state().checked, yearsBefore);

    int toggledParts = 0;
    // Looks for a name part that is switched on: any enabled, checked box other than the year
    // switch. Unchecked boxes are passed over, because the check expects one part fewer
    // afterwards.
    for (QAccessibleInterface *element : elements()) {
        if (element->role() != QAccessible::CheckBox || element == year || element->state().disabled
            || !element->state().checked)
            continue;
        const qsizetype partsBefore = session.customStructure()->naming.parts.size();
        act(element, toggle);
        EXPECT_FALSE(element->state().checked) << element->text(QAccessible::Name).toStdString();
        EXPECT_EQ(session.customStructure()->naming.parts.size(), partsBefore - 1);
        ++toggledParts;
        // One part is enough, and the structure has just changed under the list being walked.
        break;
    }
    // Guards against a loop that found no checked part and so tested nothing.
    EXPECT_EQ(toggledParts, 1);
}
