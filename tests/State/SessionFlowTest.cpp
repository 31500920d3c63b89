/*
 * Checks how a session moves between its steps and what each move resets, keeps or refuses. Apart
 * from the folder picks, which a fake picker answers, the tests call the session directly as the
 * window would. Background work queues in the harness's manual executor, so a scan stays
 * unfinished until the test drains it, and the state during a scan can be checked as well as the
 * state after it. The quiz, the stored preference and the user's own structure are tested together
 * because leaving the quiz decides which folder system is used.
 */
#include "SessionFixtures.h"
#include "SessionSignalLog.h"

#include "Services/FolderAccess.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using Step = Session::Step;
using Preference = CleanupDefaults::SystemPreference;

namespace {

// Two small folders to scan.
struct TwoFolders
{
    // Must stay above the two paths, which are built from it in the order of declaration.
    QTemporaryDir root;
    QString a = root.filePath(QStringLiteral("A/X"));
    QString b = root.filePath(QStringLiteral("B/Y"));

    TwoFolders()
    {
        sessionWriteFile(a + QStringLiteral("/Screenshot 2024-03-01 at 10.00.00.png"));
        sessionWriteFile(a + QStringLiteral("/IMG_0001.JPG"));
        sessionWriteFile(b + QStringLiteral("/notes.txt"));
    }
};

} // namespace

TEST(SessionFlow, chooseFoldersStartsBesideTheLastPickAndIgnoresACancel)
{
    TwoFolders folders;
    SessionHarness h;
    Session &s = h.start();
    auto picker = std::make_shared<SessionFakePicker>();
    s.setFolderPicker(picker);

    picker->answers = {{folders.a, folders.b}};
    s.chooseFolders();
    ASSERT_EQ(picker->startedAt.size(), 1);
    EXPECT_EQ(picker->startedAt[0], FolderAccess::request(std::nullopt).startFolder)
        << "the first pick gives no starting folder";
    EXPECT_EQ(s.lastPickedFolders(), (QStringList{folders.a, folders.b}));
    EXPECT_EQ(s.step(), Step::Scan);
    EXPECT_TRUE(s.isScanning());
    // The queued scan runs here; until then the session reports that it is scanning and has no
    // summary.
    h.executor->drain();
    ASSERT_TRUE(s.summary().has_value());

    // One pick that returns no folders is how the fake picker plays a cancel.
    picker->answers = {{}};
    // Moves away from Scan, so a cancel that wrongly went there would be noticed.
    s.setStep(Step::Quiz);
    s.chooseFolders();
    ASSERT_EQ(picker->startedAt.size(), 2);
    // The next pick opens at the parent of the first folder picked last time: A/X and B/Y were
    // chosen, so it starts at A.
    EXPECT_EQ(picker->startedAt[1], folders.root.filePath(QStringLiteral("A")));
    EXPECT_EQ(s.lastPickedFolders(), (QStringList{folders.a, folders.b})) << "a cancelled pick changes nothing";
    EXPECT_EQ(s.step(), Step::Quiz);
    EXPECT_EQ(h.executor->pending(), 0);
}

TEST(SessionFlow, scanKeepsThePreviousSummaryUntilItEndsAndResetsTheCleanup)
{
    TwoFolders folders;
    SessionHarness h;
    // Written before the session starts, because that is when the defaults are read. placeNames is
    // true here and switched off below, so the last check can tell a reset to the stored value
    // from options that were merely kept.
    sessionWriteFile(h.defaultsFile(),
                     R"({"system":"suggest","options":{"rename":true,"sort":true,"readText":false,"placeNames":true}})");
    Session &s = h.start();
    s.scan({folders.a});
    EXPECT_TRUE(s.isScanning());
    EXPECT_FALSE(s.summary().has_value()) << "nothing to show before the first scan ends";
    h.executor->drain();
    ASSERT_TRUE(s.summary().has_value());
    EXPECT_FALSE(s.isScanning());

    s.setAnswers(sessionAllAnswers());
    s.startOrganize();
    h.executor->drain();
    ASSERT_TRUE(s.organizeFolder().has_value());
    const QString loose = s.looseFiles().first().url;
    s.setIncluded(loose, false);
    s.setPreviewFilter(PreviewFilter::loose());
    PlanOptions off = s.planOptions();
    off.placeNames = false;
    s.setPlanOptions(off);

    // A copy, to compare with the session's summary once the second scan has begun.
    const ScanSummary previous = *s.summary();
    s.scan({folders.b, folders.a});
    EXPECT_EQ(s.summary(), std::optional<ScanSummary>(previous)) << "the old result stays while scanning";
    EXPECT_TRUE(s.isScanning());
    EXPECT_FALSE(s.organizeFolder().has_value());
    EXPECT_FALSE(s.previewFilter().has_value());
    EXPECT_TRUE(s.looseFiles().isEmpty());
    EXPECT_TRUE(s.excluded().contains(loose)) << "exclusions wait for the next folder opened";
    EXPECT_TRUE(s.planOptions().placeNames) << "a new scan starts from the stored defaults";
    EXPECT_EQ(s.answers(), sessionAllAnswers()) << "answers survive a scan";
    EXPECT_EQ(s.step(), Step::Scan);

    h.executor->drain();
    ASSERT_EQ(s.summary()->folders.size(), 2);
    // The summary keeps the order in which the folders were passed, here b before a.
    EXPECT_EQ(s.summary()->folders[0].url, folders.b);
    EXPECT_EQ(s.summary()->folders[1].url, folders.a);
}

TEST(SessionFlow, questionsMoveOneAtATimeAndOnlyWhenAnswered)
{
    SessionHarness h;
    Session &s = h.start();
    s.startQuiz();
    EXPECT_EQ(s.step(), Step::Quiz);
    EXPECT_FALSE(s.canContinueQuiz());
    s.quizNext();
    EXPECT_EQ(s.quizIndex(), 0) << "an unanswered question holds";

    // The same answers object grows by one field per question, so each step forward has exactly
    // the answers it needs and the next question is still open.
    StyleAnswers answers;
    answers.purpose = Purpose::Work;
    s.setAnswers(answers);
    s.quizNext();
    EXPECT_EQ(s.quizIndex(), 1);
    EXPECT_FALSE(s.canContinueQuiz());
    answers.thinking = Thinking::Projects;
    s.setAnswers(answers);
    s.quizNext();
    EXPECT_EQ(s.quizIndex(), 2);
    EXPECT_FALSE(s.canContinueQuiz());
    answers.finding = Finding::Search;
    s.setAnswers(answers);
    s.quizNext();
    EXPECT_EQ(s.step(), Step::Setup);
    EXPECT_EQ(s.stepDirection(), Session::StepDirection::Forward);

    // Coming back from Setup lands on the last question, not the first.
    s.backToQuiz();
    EXPECT_EQ(s.step(), Step::Quiz);
    EXPECT_EQ(s.quizIndex(), 2);
    EXPECT_EQ(s.stepDirection(), Session::StepDirection::Back);
    s.quizBack();
    s.quizBack();
    EXPECT_EQ(s.quizIndex(), 0);
    // Going back from the first question leaves the quiz for Scan, and the index stays at 0 and
    // never turns negative.
    s.quizBack();
    EXPECT_EQ(s.step(), Step::Scan);
    EXPECT_EQ(s.quizIndex(), 0);

    s.startOver();
    EXPECT_EQ(s.step(), Step::Welcome);
    EXPECT_EQ(s.answers(), answers) << "starting over keeps the answers";
}

TEST(SessionFlow, leavingTheQuestionsAppliesTheStoredPreference)
{
    // `chosen` is empty both for a suggested system, which is worked out from the answers, and for
    // an own structure, which replaces the built-in systems.
    struct Case
    {
        Preference preference;
        std::optional<FolderSystemKind> chosen;
        bool custom;
    };
    const Case cases[] = {
        {Preference::suggest, std::nullopt, false},
        {Preference::projectClient, FolderSystemKind::ProjectClient, false},
        {Preference::lifeAreas, FolderSystemKind::LifeAreas, false},
        {Preference::dateBased, FolderSystemKind::DateBased, false},
        {Preference::fileType, FolderSystemKind::FileType, false},
        {Preference::custom, std::nullopt, true},
    };
    for (const Case &c : cases) {
        SessionHarness h;
        Session &s = h.start();
        s.setCleanupDefaults({c.preference, s.cleanupDefaults().options});
        s.setAnswers(sessionAllAnswers(Thinking::Projects));
        // Whatever the user picked earlier is replaced.
        s.setChosenSystem(FolderSystemKind::LifeAreas);
        // Starts from the opposite of the expected value, so the check below passes only if
        // leaving the quiz really sets it.
        s.setUseCustomStructure(!c.custom);
        // This puts the quiz on its last question with all answers given, so a single step forward
        // leaves it.
        s.backToQuiz();
        s.quizNext();
        SCOPED_TRACE(rawValue(c.preference).toStdString());
        EXPECT_EQ(s.step(), Step::Setup);
        EXPECT_EQ(s.chosenSystem(), c.chosen);
        EXPECT_EQ(s.useCustomStructure(), c.custom);
        EXPECT_EQ(s.activeCustomStructure().has_value(), c.custom);
        // Nothing is chosen in this case, yet a system is active: the answer Projects leads to
        // ProjectClient.
        if (c.preference == Preference::suggest) {
            EXPECT_EQ(s.activeSystemKind(), std::optional(FolderSystemKind::ProjectClient));
        }
        if (c.custom) {
            // No structure was stored: one is made from the suggestion and saved.
            ASSERT_TRUE(s.customStructure().has_value());
            // Compares the top folders by name and order and nothing else in the structure.
            const auto names = [](const CustomStructure &structure) {
                QStringList out;
                for (const CustomStructure::Folder &folder : structure.folders)
                    out.append(folder.name);
                return out;
            };
            EXPECT_EQ(names(*s.customStructure()),
                      names(CustomStructure::starting(FolderSystemKind::ProjectClient,
                                                      sessionAllAnswers(Thinking::Projects))));
            // The structure is written in the background, so the file can be expected only after
            // this wait.
            s.waitForSaves();
            EXPECT_TRUE(QFileInfo::exists(h.customFile()));
        }
    }
}

TEST(SessionFlow, structureBuilderNeedsAScanAndGoesThroughMissingAnswers)
{
    TwoFolders folders;
    SessionHarness h;
    Session &s = h.start();
    // Without a scan summary the call does nothing: no step change and no structure made.
    s.openStructureBuilder();
    EXPECT_EQ(s.step(), Step::Welcome);
    EXPECT_FALSE(s.customStructure().has_value());
    EXPECT_FALSE(s.canOpenStructureBuilder());

    s.scan({folders.a});
    h.executor->drain();
    // One answer of three. The builder then sends the user to the quiz, starting at the first
    // question even though that one is answered, but the own structure is already made and
    // switched on.
    StyleAnswers some;
    some.purpose = Purpose::Personal;
    s.setAnswers(some);
    s.openStructureBuilder();
    EXPECT_EQ(s.step(), Step::Quiz);
    EXPECT_EQ(s.quizIndex(), 0);
    EXPECT_TRUE(s.useCustomStructure());
    ASSERT_TRUE(s.customStructure().has_value());
    const CustomStructure made = *s.customStructure();

    // The answers now differ from those the structure was made with, so a structure built anew
    // here could come out different from `made`.
    s.setAnswers(sessionAllAnswers());
    EXPECT_TRUE(s.canOpenStructureBuilder());
    s.openStructureBuilder();
    EXPECT_EQ(s.step(), Step::Setup);
    EXPECT_EQ(s.customStructure(), std::optional(made)) << "an existing own structure is never replaced";
}
