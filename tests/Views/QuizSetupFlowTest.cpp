/*
 * Tests the quiz and setup screens by keyboard and accessible presses against a session that has
 * scanned a small generated folder. One test follows the whole path in the main window: scan,
 * three questions, suggested system, own structure, preview, and a new session that finds the
 * structure again. The other loads the two screens singly and runs a table of digit keys against
 * them, resetting the shared session before each row. The rule both guard is that a digit picks a
 * card or tab unless a text field has the focus, in which case it is typed.
 */
#include "App/Shell/AppModels.h"
#include "ComponentStage.h"
#include "Platform/DesktopSettings.h"
#include "Services/CustomStructureStore.h"
#include "Services/StructureRules.h"

#include "SessionFixtures.h"
#include "ViewTestSupport.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>

namespace {

// The quiz and setup screens with the real session on a generated folder,
// scanned through the real thread pool after an injected folder pick.
struct QuizSetupTest : ::testing::Test {
    // Declared before the stage, so the window that shows these models is destroyed first.
    AppModels models{nullptr};
    QTemporaryDir root;
    SessionHarness h;
    std::shared_ptr<SessionFakePicker> picker = std::make_shared<SessionFakePicker>();
    ComponentStage stage{{1080, 720}};
    // Owned by the harness and replaced by startSession(). A pointer or reference taken from the
    // earlier session must not be used after that call.
    Session *s = nullptr;

    // Onboarding is marked done so that the main window opens on its spaces and not on the welcome
    // story.
    void SetUp() override
    {
        quietScreens(models);
        models.setOnboardingDone(true);
        for (const char *name : {"Screenshot 2026-03-04 at 10.11.12.png", "IMG_4821.JPG", "invoice_final_FINAL.pdf",
                                 "Rechnung Telekom 2026-03-02.pdf", "offer v2.docx", "notes.txt"})
            sessionWriteFile(root.filePath(QStringLiteral("Downloads/") + QString::fromUtf8(name)));
        startSession();
    }
    // Also serves as a restart in the middle of a test. The models let go of the old session
    // before the harness starts another, so they do not point at one that is being replaced.
    void startSession()
    {
        models.setSession(nullptr);
        s = &h.start(nullptr);
        s->setFolderPicker(picker);
        models.setSession(s);
    }
    // Returns once a summary exists and scanning has stopped. The ASSERT leaves this helper but
    // not the test that called it.
    void scan()
    {
        picker->answers = {{root.filePath(QStringLiteral("Downloads"))}};
        s->chooseFolders();
        ASSERT_TRUE(sessionPumpUntil([&] { return !s->isScanning() && s->summary().has_value(); }));
    }

    // The visible item of that name (screens on their way out are skipped).
    QQuickItem *find(const QString &name) const
    {
        // While one screen slides over another, both can hold an item of the same name. Opacity of
        // 0.5 or less rules out the fading one, and of the remaining matches the last is taken.
        return findShown(stage.window()->contentItem(), name, {.opacityAbove = 0.5, .last = true});
    }
    QStringList textsUnder(QQuickItem *item) const
    {
        QList<QQuickItem *> all = itemsUnder(item);
        QStringList texts;
        for (QQuickItem *i : all) {
            if (i->isVisible() && i->property("text").isValid())
                texts << i->property("text").toString();
        }
        return texts;
    }
    // Presses a control the way a screen reader does.
    void pressAccessibly(QQuickItem *item)
    {
        // The leading colons are needed: without them the name would mean this member function,
        // which would call itself without end.
        ASSERT_NO_FATAL_FAILURE(::pressAccessibly(item));
        stage.settle(100);
    }
    void key(int key)
    {
        stage.keyClick(key);
        stage.settle(100);
    }
};

}

// Follows one session through all its steps, so each check relies on the answers and choices made
// before it.
TEST_F(QuizSetupTest, FromTheScanThroughQuestionsAndOwnStructureToThePreview)
{
    ASSERT_TRUE(openMainWindow(stage, 0));
    scan();
    s->startQuiz();
    // The screen slides in; a loaded machine may take a while to draw it.
    ASSERT_TRUE(sessionPumpUntil([&] { return find(QStringLiteral("quizView")) != nullptr; }));
    stage.settle(100);
    // The result of find() is used without a null check here; the wait above has already made sure
    // that the quiz is on show.
    EXPECT_EQ(find(QStringLiteral("quizCounter"))->property("text").toString(), QStringLiteral("Question 1 of 3"));
    EXPECT_FALSE(find(QStringLiteral("quizContinue"))->isEnabled());
    key(Qt::Key_Return);
    EXPECT_EQ(s->quizIndex(), 0) << "Return does nothing before an answer";

    // A digit marks a card and Return confirms it. The first card of the first question stands for
    // Purpose::Work.
    key(Qt::Key_1);
    EXPECT_TRUE(find(QStringLiteral("choice_work"))->property("isSelected").toBool());
    EXPECT_EQ(s->quizIndex(), 0) << "choosing stays on the question";
    key(Qt::Key_Return);
    key(Qt::Key_5); // question 2 has four cards
    EXPECT_FALSE(s->answers().thinking.has_value());
    // The third card is Thinking::Dates, which is what makes setup suggest "By date" further down;
    // on the last question the second card is Finding::Search.
    key(Qt::Key_3);
    key(Qt::Key_Return);
    EXPECT_EQ(find(QStringLiteral("quizCounter"))->property("text").toString(), QStringLiteral("Question 3 of 3"));
    key(Qt::Key_2);
    key(Qt::Key_Return);
    stage.settle(300);
    EXPECT_EQ(s->answers(), (StyleAnswers{Purpose::Work, Thinking::Dates, Finding::Search}));

    ASSERT_TRUE(sessionPumpUntil([&] { return find(QStringLiteral("setupView")) != nullptr; }));
    stage.settle(100);
    EXPECT_EQ(find(QStringLiteral("suggestionTitle"))->property("text").toString(), QStringLiteral("By date"));
    EXPECT_TRUE(textsUnder(find(QStringLiteral("whyCard")))
                    .contains(QStringLiteral("You think in dates, so files are organised by when they happened.")));
    EXPECT_TRUE(find(QStringLiteral("tab_dateBased"))->property("selected").toBool());

    key(Qt::Key_4);
    EXPECT_EQ(s->chosenSystem(), FolderSystemKind::FileType);
    EXPECT_TRUE(find(QStringLiteral("treeCaption"))->property("text").toString().startsWith(
        QStringLiteral("Showing by file type instead of the suggestion.")));

    {
        // The string form of the signal is used because the tab is known here only as a
        // QQuickItem, which has no clicked() of its own to point to. The spy shows that one
        // accessible press gives one click, not two.
        QSignalSpy presses(find(QStringLiteral("tab_custom")), SIGNAL(clicked()));
        pressAccessibly(find(QStringLiteral("tab_custom")));
        EXPECT_EQ(presses.count(), 1);
    }
    // The optional structure is dereferenced from here on, so the test has to stop if the editor
    // did not open.
    ASSERT_TRUE(s->useCustomStructure());
    ASSERT_NE(find(QStringLiteral("structureBuilder")), nullptr);
    EXPECT_EQ(find(QStringLiteral("namingCard")), nullptr) << "the editor stands in for the naming card";
    EXPECT_EQ(find(QStringLiteral("tab_custom"))->property("title").toString(), QStringLiteral("My own"));

    // The own structure starts from the system on show: five folders for "By type".
    ASSERT_EQ(s->customStructure()->folders.size(), 5);
    pressAccessibly(find(QStringLiteral("addFolder")));
    ASSERT_EQ(s->customStructure()->folders.size(), 6) << "one press, one folder";
    // Row names count from 1 while the list counts from 0: folderName6 belongs to folders[5].
    QQuickItem *newName = find(QStringLiteral("folderName6"));
    ASSERT_NE(newName, nullptr);
    ASSERT_TRUE(newName->hasActiveFocus()) << "the new folder's name takes the focus";
    // Typing a digit names the folder; Return commits the name and stays here.
    key(Qt::Key_End);
    // With the cursor at the end, the space and the digit are appended to "New folder", giving
    // "New folder 2".
    for (int k : {Qt::Key_Space, Qt::Key_2})
        key(k);
    key(Qt::Key_Return);
    EXPECT_EQ(s->step(), Session::Step::Setup);
    EXPECT_EQ(s->chosenSystem(), FolderSystemKind::FileType) << "the digit was text, not a tab";
    EXPECT_EQ(s->customStructure()->folders.last().name, QStringLiteral("New folder 2"));

    // Reordering folders and name parts moves rows on screen.
    pressAccessibly(find(QStringLiteral("moveUp6")));
    // Moving row 6 up takes the folder from index 5 to index 4.
    EXPECT_EQ(s->customStructure()->folders[4].name, QStringLiteral("New folder 2"));
    QQuickItem *who = find(QStringLiteral("partCheck_who"));
    ASSERT_NE(who, nullptr);
    // The box lies below the fold: toggle it as its click does.
    QMetaObject::invokeMethod(who, "toggle");
    // toggle() changes the box's state, and the toggled signal is then raised by hand so that its
    // handler passes the change on to the session.
    QMetaObject::invokeMethod(who, "toggled");
    stage.settle(100);
    // Taking out who leaves date, what and number in that order; the sample shows the date and the
    // subject joined by an underscore.
    EXPECT_EQ(s->customStructure()->naming.parts, (QList<NamePart>{NamePart::date, NamePart::what, NamePart::number}));
    EXPECT_EQ(find(QStringLiteral("sampleName"))->property("text").toString(), QStringLiteral("2026-11-12_Invoice.pdf"));

    // Out of the field, Return opens the preview.
    newName->setFocus(false);
    // Return is handled by whatever has the focus, so the focus is put on the window's content
    // before the key is sent.
    stage.window()->contentItem()->forceActiveFocus();
    key(Qt::Key_Return);
    EXPECT_EQ(s->step(), Session::Step::Organize);
    EXPECT_TRUE(s->organizeFolder().has_value());

    // The next start of the app finds the own structure.
    const CustomStructure made = *s->customStructure();
    // The structure was copied into made first, since this call replaces the session it came from.
    startSession();
    ASSERT_TRUE(s->customStructure().has_value());
    // Both sides pass through cleaned(), so the comparison is between tidied structures and not
    // between their raw forms.
    EXPECT_EQ(StructureRules::cleaned(*s->customStructure()), StructureRules::cleaned(made));
    EXPECT_EQ(s->customStructure()->folders.size(), 6);
}

// Each row loads a screen in a known state, sends one key and compares the answers, the chosen
// system and the own-structure switch.
TEST_F(QuizSetupTest, DigitKeysActOnlyWhileNoTextFieldHasFocus)
{
    scan();
    enum class Focus { none, tab, folderName };
    // The last three fields are the expected state after the key; the ones before them describe
    // how to get there.
    struct Case {
        const char *screen;
        int question;      // quiz only
        bool ownStructure; // setup only: the editor with its name fields on screen
        Focus focus;
        int key;
        StyleAnswers answers;                   // after the key
        std::optional<FolderSystemKind> chosen; // after the key
        bool custom;
    };
    const StyleAnswers none;
    const StyleAnswers all{Purpose::Both, Thinking::Topics, Finding::Browse};
    // A digit without a card or tab changes nothing: key 4 on the first question, key 3 on the
    // third and key 6 on setup. With the editor open, key 1 picks ProjectClient and leaves the own
    // structure, but in a folder name keys 2 and 5 leave both settings as they were.
    const Case cases[] = {
        {"QuizView", 0, false, Focus::none, Qt::Key_2, {Purpose::Personal, {}, {}}, {}, false},
        {"QuizView", 0, false, Focus::none, Qt::Key_4, none, {}, false},
        {"QuizView", 1, false, Focus::none, Qt::Key_4, {{}, Thinking::Unsure, {}}, {}, false},
        {"QuizView", 2, false, Focus::none, Qt::Key_3, none, {}, false},
        {"SetupView", 0, false, Focus::none, Qt::Key_3, all, FolderSystemKind::DateBased, false},
        {"SetupView", 0, false, Focus::none, Qt::Key_6, all, {}, false},
        {"SetupView", 0, false, Focus::tab, Qt::Key_4, all, FolderSystemKind::FileType, false},
        {"SetupView", 0, true, Focus::none, Qt::Key_1, all, FolderSystemKind::ProjectClient, false},
        {"SetupView", 0, true, Focus::folderName, Qt::Key_2, all, {}, true},
        {"SetupView", 0, true, Focus::folderName, Qt::Key_5, all, {}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen << " question " << c.question << " focus " << int(c.focus)
                                        << " key " << c.key);
        const bool quiz = QLatin1String(c.screen) == QLatin1String("QuizView");
        // Undoes what the previous row left behind. The own structure is switched off before it
        // may be chosen again, so rows can run in any order.
        s->setAnswers(all);
        s->setChosenSystem(std::nullopt);
        s->setUseCustomStructure(false);
        if (c.ownStructure)
            s->chooseCustomStructure();
        s->startQuiz();
        for (int q = 0; q < c.question; ++q)
            s->quizNext();
        // Quiz rows lose their answers only after quizNext() has walked to the question, so what
        // is compared later comes from the key alone.
        s->setAnswers(quiz ? none : all);
        QString error;
        ASSERT_TRUE(stage.load(QStringLiteral("%1 { width: 1000; height: 700 }").arg(QLatin1String(c.screen)), &error))
            << error.toStdString();
        stage.settle(100);

        QString typedBefore;
        // A tab with the focus is not a text field, so the digit still has to switch systems.
        if (c.focus == Focus::tab)
            find(QStringLiteral("tab_lifeAreas"))->forceActiveFocus();
        if (c.focus == Focus::folderName) {
            QQuickItem *field = find(QStringLiteral("folderName1"));
            ASSERT_NE(field, nullptr);
            field->forceActiveFocus();
            // Kept so that the row can show the digit arrived as text, whatever the first folder
            // is called.
            typedBefore = field->property("text").toString();
        }
        key(c.key);

        EXPECT_EQ(s->answers(), c.answers);
        EXPECT_EQ(s->chosenSystem(), c.chosen);
        EXPECT_EQ(s->useCustomStructure(), c.custom);
        if (c.focus == Focus::folderName) {
            // Turns the key code back into its character: for Qt::Key_5 the difference from Key_0
            // is 5, which gives '5' at the end of the earlier name.
            EXPECT_EQ(find(QStringLiteral("folderName1"))->property("text").toString(),
                      typedBefore + QChar(QLatin1Char('0' + (c.key - Qt::Key_0))));
        }
    }
}
