/*
 * Checks the screen where a folder system is picked: its tabs, caption, suggestion card, folder
 * tree and naming examples. The screen model reads the session's defaults, answers and chosen
 * system, and pressing a tab changes which system is shown without touching the stored default.
 * Expected trees come from FolderSystem or are written out as short row strings. Most tests start
 * from a small world that brings a session to the setup step. The last test also uses a session
 * with a finished scan.
 */
#include "App/Tidy/SetupScreenModel.h"

#include "SessionFixtures.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>

namespace {

using P = CleanupDefaults::SystemPreference;

// Expected while the suggested system is shown, unless it is also the stored default.
const QString suggestedCaption =
    QStringLiteral("\u2605 is the one suggested for you. You can look at the others, or make your own.");
// Expected while the default is shown. It wins over the other two captions when they would fit as
// well.
const QString defaultCaption = QStringLiteral(
    "This is your default (Settings \u203A Cleanups). \u2605 marks Nimbrel\u2019s suggestion for these files.");
// Expected on the own tab when that is not the default.
const QString ownCaption =
    QStringLiteral("Your own folders and naming, set up below. Nimbrel remembers them for next time.");

// Folds a yes/no role of the tabs into one character per tab, so "..x.." means that only tab 2 has
// it. The tabs are projects, life areas, dates, file types and the own structure, in that order.
QString tabColumn(const SetupScreenModel &setup, const char *role)
{
    QString marks;
    for (int i = 0; i < setup.tabRows()->count(); ++i)
        marks += setup.tabRows()->value(i, role).toBool() ? QLatin1Char('x') : QLatin1Char('.');
    return marks;
}

// A session that went through the questions with `thinking` and the stored
// default `preference`, as the setup screen meets it.
struct SetupWorld {
    SessionHarness h;
    Session *s = nullptr;
    SetupScreenModel setup;

    // The order matters: applySystemPreference picks the shown system from the defaults and the
    // answers, so both are set before it. The screen model gets the session last and meets it
    // ready.
    explicit SetupWorld(P preference = P::suggest, std::optional<Thinking> thinking = Thinking::Dates)
    {
        s = &h.start();
        CleanupDefaults defaults;
        defaults.system = preference;
        s->setCleanupDefaults(defaults);
        s->setAnswers({Purpose::Work, thinking, Finding::Search});
        s->applySystemPreference();
        s->setStep(Session::Step::Setup);
        setup.setSession(s);
    }
};

}

TEST(SetupScreen, CaptionStarAndSelectionFollowTheDefaultAndTheTabs)
{
    // Thinking in dates: the suggestion is "By date" (tab 2).
    struct Case {
        P preference;
        int tab; // pressed after arriving; -1 for none
        QString caption;
        const char *selected;
    };
    const QString showingTypes = QStringLiteral(
        "Showing by file type instead of the suggestion. A folder for each kind of file: Images, Videos, MP3, PDF\u2026");
    const QString showingProjects = QStringLiteral(
        "Showing projects and clients instead of the suggestion. "
        "A folder for each project or client. Everything else is sorted by type.");
    const Case cases[] = {
        {P::suggest, -1, suggestedCaption, "..x.."},
        {P::suggest, 3, showingTypes, "...x."},
        {P::suggest, 2, suggestedCaption, "..x.."},
        {P::suggest, 4, ownCaption, "....x"},
        {P::fileType, -1, defaultCaption, "...x."},
        {P::fileType, 2, suggestedCaption, "..x.."},
        {P::fileType, 0, showingProjects, "x...."},
        {P::fileType, 3, defaultCaption, "...x."},
        {P::dateBased, -1, defaultCaption, "..x.."},
        {P::custom, -1, defaultCaption, "....x"},
        {P::custom, 3, showingTypes, "...x."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << rawValue(c.preference).toStdString() << " tab " << c.tab);
        // A new world for each row, so a pressed tab can't leak into the next one.
        SetupWorld w(c.preference);
        if (c.tab >= 0)
            w.setup.pressTab(c.tab);
        EXPECT_EQ(w.setup.caption(), c.caption);
        EXPECT_EQ(tabColumn(w.setup, "selected"), QString::fromLatin1(c.selected));
        // The answers are the same in all rows, so the star stays on tab 2 whatever the default or
        // the pressed tab.
        EXPECT_EQ(tabColumn(w.setup, "suggested"), QStringLiteral("..x..")) << "one star, never on the own tab";
        // Position 4 is the own tab, the only one that shows the builder.
        EXPECT_EQ(w.setup.showsBuilder(), c.selected[4] == 'x');
        EXPECT_EQ(w.s->cleanupDefaults().system, c.preference) << "the screen never changes the default";
    }
}

TEST(SetupScreen, SuggestionCardAndReasonsFollowTheAnswers)
{
    SetupWorld w(P::suggest, Thinking::Projects);
    EXPECT_TRUE(w.setup.hasSuggestion());
    EXPECT_EQ(w.setup.suggestionTitle(), QStringLiteral("Projects and clients"));
    // suggest() gives an optional, which holds a value here because the thinking question was
    // answered.
    EXPECT_EQ(w.setup.reasons(), SystemSuggester::suggest(w.s->answers())->reasons);
    // The spoken name uses the tab's short title and adds the star in words, while the card above
    // uses the system's full title.
    EXPECT_EQ(w.setup.tabRows()->value(0, "accessibleName").toString(), QStringLiteral("Projects, suggested for you"));
    EXPECT_EQ(w.setup.tabRows()->value(1, "accessibleName").toString(), QStringLiteral("Life areas"));

    // With the thinking question left open there is no suggestion: no card, no reasons and no star
    // on any tab.
    SetupWorld unanswered(P::suggest, std::nullopt);
    EXPECT_FALSE(unanswered.setup.hasSuggestion());
    EXPECT_TRUE(unanswered.setup.reasons().isEmpty());
    EXPECT_EQ(tabColumn(unanswered.setup, "suggested"), QStringLiteral("....."));
}

TEST(SetupScreen, TheTreeIsTheShownSystemAsTheAnswersShapeIt)
{
    struct Case {
        Thinking thinking;
        Purpose purpose;
        // The tab pressed after arriving, or -1 to stay on the suggested one.
        int tab;
        FolderSystemKind shown;
    };
    const Case cases[] = {
        {Thinking::Dates, Purpose::Work, -1, FolderSystemKind::DateBased},
        {Thinking::Topics, Purpose::Work, -1, FolderSystemKind::LifeAreas},
        {Thinking::Topics, Purpose::Personal, -1, FolderSystemKind::LifeAreas},
        {Thinking::Unsure, Purpose::Both, 0, FolderSystemKind::ProjectClient},
        {Thinking::Projects, Purpose::Work, 3, FolderSystemKind::FileType},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << rawValue(c.thinking).toStdString() << rawValue(c.purpose).toStdString() << c.tab);
        SetupWorld w(P::suggest, c.thinking);
        // Attached before the answers and the tab change, so it checks the signals of those
        // updates too. Fatal ends the run at the first broken model rule.
        QAbstractItemModelTester tester(w.setup.treeRows(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        StyleAnswers answers = w.s->answers();
        answers.purpose = c.purpose;
        // The world starts with Purpose::Work. Changing the purpose now tests that a screen
        // already connected rebuilds its tree from new answers.
        w.s->setAnswers(answers);
        if (c.tab >= 0)
            w.setup.pressTab(c.tab);
        EXPECT_EQ(w.setup.treeIdentity(), rawValue(c.shown));
        const QList<TreeRow> expected = FolderSystem::make(c.shown, answers).rows();
        // The rows are read by index below, so a different count has to stop the test.
        ASSERT_EQ(w.setup.treeRowList()->count(), expected.size());
        for (int i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(w.setup.treeRowList()->value(i, "name").toString(), expected[i].name);
            EXPECT_EQ(w.setup.treeRowList()->value(i, "depth").toInt(), expected[i].depth);
            // Only whether there is a note is compared here, not its text.
            EXPECT_EQ(w.setup.treeRowList()->value(i, "hasNote").toBool(), expected[i].note.has_value());
        }
    }
}

TEST(SetupScreen, OwnStructureRowsShowKindsCatchAllAndYears)
{
    auto folder = [](const char *name, QList<FileKind> kinds) {
        return CustomStructure::Folder{QUuid::createUuid(), QString::fromUtf8(name), kinds};
    };
    struct Case {
        const char *what;
        CustomStructure structure;
        QStringList rows; // "name | note" or "  name" for a year row
    };
    CustomStructure plain;
    plain.folders = {folder("Papers", {FileKind::invoice, FileKind::pdf}), folder("Empty", {}),
                     folder("Rest", {FileKind::other})};
    // The catch-all is tied to a folder by id, not by position. Here it is the third one, so
    // "everything else" appears on Rest.
    plain.catchAllID = plain.folders[2].id;
    CustomStructure years = plain;
    years.yearFolders = true;
    CustomStructure messy;
    // Ten folders, two above the limit, with names that differ only in case. Even rows are "Same"
    // and odd ones "same", and they must still be told apart by number: "Same", "same 2", "Same 3"
    // and so on, each in its own spelling.
    for (int i = 0; i < 10; ++i)
        messy.folders << folder(i % 2 ? "same" : "Same", {});
    messy.catchAllID = QUuid::createUuid(); // no such folder: the first takes everything else
    const Case cases[] = {
        {"kinds in the folder's order; a folder without kinds has an empty note",
         plain, {"Papers | Invoice names, Other PDFs", "Empty | ", "Rest | Other, everything else"}},
        {"year folders", years,
         {"Papers | Invoice names, Other PDFs", "  2026", "Empty | ", "  2026", "Rest | Other, everything else", "  2026"}},
        {"cleaned: eight folders, names unique",
         messy, {"Same | everything else", "same 2 | ", "Same 3 | ", "same 4 | ", "Same 5 | ", "same 6 | ", "Same 7 | ", "same 8 | "}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QStringList rows;
        // A top row without a note prints "(none)", whereas an empty note prints nothing after the
        // bar, so the two can't be confused. A year row prints "(note)" if it has one, which would
        // break the match.
        for (const TreeRow &row : SetupScreenModel::customRows(c.structure))
            rows << (row.depth == 0 ? row.name + QStringLiteral(" | ") + row.note.value_or(QStringLiteral("(none)"))
                                    : QStringLiteral("  ") + row.name + (row.note ? QStringLiteral(" (note)") : QString()));
        EXPECT_EQ(rows, c.rows);
    }
    // No structure gives no rows rather than a starter.
    EXPECT_TRUE(SetupScreenModel::customRows(std::nullopt).isEmpty());
}

TEST(SetupScreen, TheOwnTabCreatesTheStructureOnceAndIsCalledMyOwnFromThen)
{
    SetupWorld w;
    EXPECT_EQ(w.setup.tabRows()->value(4, "title").toString(), QStringLiteral("Make my own"));
    w.setup.pressTab(4);
    // Pressing the tab is what creates the structure. The lines below dereference it, so the test
    // stops if it is missing.
    ASSERT_TRUE(w.s->customStructure());
    EXPECT_EQ(w.setup.tabRows()->value(4, "title").toString(), QStringLiteral("My own"));
    EXPECT_EQ(w.setup.treeIdentity(), QStringLiteral("custom"));
    EXPECT_EQ(w.setup.treeRowList()->value(0, "name").toString(), w.s->customStructure()->folders.first().name);
    EXPECT_FALSE(w.s->chosenSystem().has_value()) << "the own tab leaves the chosen system";

    // A later cleanup finds it saved.
    Session &again = w.h.start();
    // A second screen on a newly started session: the title can only be "My own" if the structure
    // was stored.
    SetupScreenModel later;
    later.setSession(&again);
    EXPECT_EQ(later.tabRows()->value(4, "title").toString(), QStringLiteral("My own"));
}

TEST(SetupScreen, ExamplesComeFromTheScanOrAreBuiltIn)
{
    SetupWorld bare;
    // Nothing was scanned, so the count must match the built-in examples for the harness's clock.
    EXPECT_EQ(bare.setup.exampleRows()->count(), NamingEngine::fallbackExamples(bare.h.clock).size());
    EXPECT_TRUE(bare.setup.examplesFootnote().startsWith(QStringLiteral("Examples only.")));
    EXPECT_FALSE(bare.setup.canPreview());
    // Called although canPreview is false, to show that the command itself refuses and doesn't
    // rely on a disabled button.
    bare.setup.preview();
    EXPECT_EQ(bare.s->step(), Session::Step::Setup) << "no preview without a scan";

    SessionWorld w;
    // The files have to exist before startScanned, since the examples are taken from what the scan
    // finds.
    sessionWriteFile(w.path(QStringLiteral("Scans/Screenshot 2026-03-04 at 10.11.12.png")));
    sessionWriteFile(w.path(QStringLiteral("Scans/invoice_final_FINAL.pdf")));
    w.startScanned({w.path(QStringLiteral("Scans"))});
    SetupScreenModel setup;
    // Watches the model from before the session arrives, so the first filling of the list is
    // checked as well.
    QAbstractItemModelTester tester(setup.examples(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    setup.setSession(w.s);
    EXPECT_TRUE(setup.examplesFootnote().startsWith(QStringLiteral("These come from the files Nimbrel found.")));
    QStringList current;
    for (int i = 0; i < setup.exampleRows()->count(); ++i) {
        current << setup.exampleRows()->value(i, "currentName").toString();
        // An example that keeps its name would show nothing, so the proposal has to differ from
        // the current name.
        EXPECT_NE(setup.exampleRows()->value(i, "proposedName"), setup.exampleRows()->value(i, "currentName"));
    }
    EXPECT_TRUE(current.contains(QStringLiteral("Screenshot 2026-03-04 at 10.11.12.png"))) << current.join(", ").toStdString();
    EXPECT_TRUE(setup.canPreview());
    setup.preview();
    EXPECT_EQ(w.s->step(), Session::Step::Organize);
    setup.back();
    EXPECT_EQ(w.s->step(), Session::Step::Quiz);
    // Going back lands on the question with index 2, not at the start of the quiz.
    EXPECT_EQ(w.s->quizIndex(), 2);
}
