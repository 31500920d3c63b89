/*
 * Checks the result screen at two levels. Static functions of the model get hand-built apply and
 * undo results and must return exact texts, counts and button choices. The live tests scan folders
 * on disk, apply a plan and undo it through a session whose work waits on the harness's executor.
 * They act, drain the executor, let the event loop settle and then look; checks placed before the
 * drain see the screen while work is still pending.
 */
#include "App/Shell/AppModels.h"
#include "App/Tidy/ResultScreenModel.h"

#include "Services/MessScore.h"
#include "SessionFixtures.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Serves as text for the hand-built results; the live tests use the folders of ResultWorld
// instead. Its last part, Downloads, is the name expected in the headlines.
const QString root = QStringLiteral("/home/ana/Downloads");

// Every action gets a new id. The destination stays empty for kinds that have a single path, such
// as a created folder.
UndoAction action(UndoAction::Kind kind, const QString &from, const QString &to = {})
{
    return {QUuid::createUuid(), kind, from, to};
}

// Both paths are relative to root: a.txt becomes root/a.txt, so a name without a slash lies
// directly in the root.
UndoAction move(const char *from, const char *to)
{
    return action(UndoAction::Kind::move, root + QLatin1Char('/') + QString::fromUtf8(from),
                  root + QLatin1Char('/') + QString::fromUtf8(to));
}

// The created folder's path goes into the from field, and the destination stays empty.
UndoAction folder(const char *path)
{
    return action(UndoAction::Kind::createDirectory, root + QLatin1Char('/') + QString::fromUtf8(path));
}

// Builds a result as if the actions had run in the given order. No stop reason means the apply
// reached its end. The skipped list is not filled here; tests that need it set it afterwards.
ApplyResult applied(QList<UndoAction> actions, std::optional<QString> stopped = std::nullopt)
{
    ApplyResult result;
    result.root = root;
    result.batch.id = QUuid::createUuid();
    result.batch.sourceFolderPath = root;
    result.batch.actions = std::move(actions);
    result.stoppedReason = std::move(stopped);
    return result;
}

// Handling one event can post another, so a single pass may leave follow-ups behind. Five passes
// let short chains finish, but this does not wait for work that still sits in the executor.
void settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

} // namespace

// The tick needs at least one moved or renamed file and no stop reason; making folders alone does
// not earn it. Renames and moves share one count. The Archive part comes on top of that count: one
// installer moved there gives both "1 file renamed or sorted" and "1 put in Archive".
TEST(ResultTexts, headline)
{
    struct Case
    {
        const char *what;
        ApplyResult result;
        bool tick;
        const char *title;
        const char *parts;
    };
    // The same move is repeated 75 times and must count as 75, so the headline counts actions and
    // not distinct paths.
    QList<UndoAction> many;
    for (int i = 0; i < 75; ++i)
        many.append(move("a.txt", "Documents/a.txt"));
    // The Archived case guards the match on a whole folder name: a plain prefix test would count
    // x.txt as put in Archive.
    const Case cases[] = {
        {"three renames in place",
         applied({action(UndoAction::Kind::rename, root + "/a.pdf", root + "/2024-01-01_a.pdf"),
                  action(UndoAction::Kind::rename, root + "/b.pdf", root + "/2024-01-01_b.pdf"),
                  action(UndoAction::Kind::rename, root + "/c.pdf", root + "/2024-01-01_c.pdf")}),
         true, "Downloads is tidy", "3 files renamed or sorted"},
        {"an installer into a new Archive",
         applied({folder("Archive"), folder("Archive/Installers"), move("setup.deb", "Archive/Installers/setup.deb")}),
         true, "Downloads is tidy", "1 file renamed or sorted \u00B7 2 new folders \u00B7 1 put in Archive"},
        {"a folder named like Archive is not Archive",
         applied({folder("Archived"), move("x.txt", "Archived/x.txt")}), true, "Downloads is tidy",
         "1 file renamed or sorted \u00B7 1 new folder"},
        {"only folders made", applied({folder("Documents"), folder("Images")}), false, "Nothing needed changing",
         "2 new folders"},
        {"everything skipped", applied({}), false, "Nothing needed changing",
         "Everything was already where it should be."},
        {"stopped after some moves", applied({move("a.txt", "Documents/a.txt")}, QStringLiteral("It stopped.")), false,
         "Stopped part-way", "1 file renamed or sorted"},
        // The stop is said even when no file had moved yet.
        {"stopped after making folders only", applied({folder("Documents")}, QStringLiteral("It stopped.")), false,
         "Stopped part-way", "1 new folder"},
        {"75 moves", applied(many), true, "Downloads is tidy", "75 files renamed or sorted"},
    };
    for (const Case &c : cases) {
        const ResultScreenModel::Headline h = ResultScreenModel::headline(c.result);
        EXPECT_EQ(h.tick, c.tick) << c.what;
        EXPECT_EQ(h.title, QString::fromUtf8(c.title)) << c.what;
        EXPECT_EQ(h.parts, QString::fromUtf8(c.parts)) << c.what;
    }
}

// Loose files are those moved from directly inside the root, and the folder count covers the
// distinct places files went to. In the second case a.pdf and c.jpg are loose while old/b.pdf is
// not, giving 2; the destinations are Documents, used twice, and Images/2024, also giving 2. A
// created folder that received no file adds nothing.
TEST(ResultTexts, beforeAndAfterCounters)
{
    struct Case
    {
        const char *what;
        ApplyResult result;
        int loose;
        int folders;
    };
    const Case cases[] = {
        {"renames in place: the root is the one folder after",
         applied({move("a.pdf", "2024_a.pdf"), move("b.pdf", "2024_b.pdf"), move("c.pdf", "2024_c.pdf")}), 3, 1},
        {"a file from a subfolder is not loose",
         applied({move("a.pdf", "Documents/a.pdf"), move("old/b.pdf", "Documents/b.pdf"),
                  move("c.jpg", "Images/2024/c.jpg"), folder("Documents")}),
         2, 2},
        {"nothing moved", applied({folder("Documents")}), 0, 0},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ResultScreenModel::looseBefore(c.result), c.loose) << c.what;
        EXPECT_EQ(ResultScreenModel::foldersAfter(c.result), c.folders) << c.what;
    }
    EXPECT_EQ(ResultScreenModel::relativeToRoot(root + "/Documents/a.pdf", root), QStringLiteral("Documents/a.pdf"));
    EXPECT_EQ(ResultScreenModel::relativeToRoot(QStringLiteral("/elsewhere/a.pdf"), root), QStringLiteral("/elsewhere/a.pdf"));
    // This path starts with the root's text but lies in a sibling folder, DownloadsOld. The match
    // has to end at a slash, otherwise the result would be cut in the middle of a name.
    EXPECT_EQ(ResultScreenModel::relativeToRoot(root + "Old/a.pdf", root), root + QStringLiteral("Old/a.pdf"));
}

// The band and the closing label follow the score after the cleanup, not the one before: 20 to 19
// ends in band 0.
TEST(ResultTexts, scoreChange)
{
    struct Case
    {
        int before;
        int after;
        const char *pill;
        const char *spoken;
        int band;
    };
    const Case cases[] = {
        {42, 71, "29 points", "Tidy score went from 42 to 71, up 29 points. A little cluttered.", 3},
        {71, 70, "1 point", "Tidy score went from 71 to 70, down 1 points. A little cluttered.", 3},
        {55, 55, "Same as before", "Tidy score went from 55 to 55, up 0 points. Getting busy.", 2},
        {0, 100, "100 points", "Tidy score went from 0 to 100, up 100 points. Calm.", 4},
        {20, 19, "1 point", "Tidy score went from 20 to 19, down 1 points. Ready for a big tidy.", 0},
    };
    for (const Case &c : cases) {
        const QString label = MessScore::label(c.after);
        // The pill gets just the difference and drops its sign: 71 to 70 passes -1 and reads "1
        // point". The direction is told by the spoken text, where no change counts as up 0.
        EXPECT_EQ(ResultScreenModel::pillText(c.after - c.before), QString::fromUtf8(c.pill));
        EXPECT_EQ(ResultScreenModel::scoreSpoken(c.before, c.after, label), QString::fromUtf8(c.spoken));
        EXPECT_EQ(ResultScreenModel::band(c.after), c.band) << c.after;
    }
    // A score below the range falls into the lowest band.
    EXPECT_EQ(ResultScreenModel::band(-5), 0);
}

// An undo that ran through fills the lead and, where folders are concerned, the removed and kept
// texts. One with a stop reason leaves those three empty and fills the waiting text instead, from
// the steps done and the steps left.
TEST(ResultTexts, undoReport)
{
    struct Case
    {
        // The initializers below give, in order, the number undone, the folders removed, the
        // folders kept, the stop reason and the number still waiting.
        UndoResult undo;
        const char *title;
        const char *lead;
        const char *removed;
        const char *kept;
        const char *waiting;
    };
    const Case cases[] = {
        {{1, {QStringLiteral("Documents")}, {}, std::nullopt, 0}, "Undone.",
         "1 file is back where it was, with the original name.",
         "Removed the empty folder Nimbrel had made: Documents.", "", ""},
        {{3, {QStringLiteral("Documents"), QStringLiteral("Images")}, {QStringLiteral("Archive")}, std::nullopt, 0},
         "Undone.", "3 files are back where they were, with the original names.",
         "Removed the empty folders Nimbrel had made: Documents, Images.",
         "Kept Archive because it still holds other files. Nimbrel never deletes anything.", ""},
        {{0, {}, {QStringLiteral("A"), QStringLiteral("B")}, std::nullopt, 0}, "Undone.",
         "There was nothing left to put back.", "",
         "Kept A, B because they still hold other files. Nimbrel never deletes anything.", ""},
        {{2, {}, {}, QStringLiteral("Something else is now called a.pdf."), 3}, "Undo stopped", "", "", "",
         "2 steps were undone. 3 are still waiting. You can try again once that\u2019s sorted out."},
        {{1, {}, {}, QStringLiteral("x"), 1}, "Undo stopped", "", "", "",
         "1 step was undone. 1 is still waiting. You can try again once that\u2019s sorted out."},
    };
    for (const Case &c : cases) {
        const ResultScreenModel::UndoReport r = ResultScreenModel::undoReport(c.undo);
        EXPECT_EQ(r.title, QString::fromUtf8(c.title));
        EXPECT_EQ(r.lead, QString::fromUtf8(c.lead));
        EXPECT_EQ(r.removed, QString::fromUtf8(c.removed));
        EXPECT_EQ(r.kept, QString::fromUtf8(c.kept));
        EXPECT_EQ(r.waiting, QString::fromUtf8(c.waiting));
    }
}

// After an undo the plan button wins whenever there is a plan to return to, even during
// onboarding. Before an undo, onboarding gets its own button if the cleanup did something.
// Whatever remains opens the folder.
TEST(ResultTexts, trailingButtonBySituation)
{
    using T = ResultScreenModel::Trailing;
    struct Case
    {
        bool undone;
        bool onboarding;
        bool actions;
        bool plan;
        T trailing;
    };
    const Case cases[] = {
        {false, false, true, true, T::OpenFolder},
        {false, true, true, true, T::OpenAndLearn},
        {false, true, false, true, T::OpenFolder},
        {true, true, true, true, T::BackToPlan},
        {true, false, true, false, T::OpenFolder},
        {true, false, true, true, T::BackToPlan},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ResultScreenModel::trailing(c.undone, c.onboarding, c.actions, c.plan), c.trailing);
}

namespace {

// Two scanned folders; the first one's plan applied for real on disk.
struct ResultWorld : SessionWorld
{
    // The paths come from the base class, which is constructed before these members. The screen,
    // as a member here, is destroyed before the base that holds the session.
    QString inbox = path(QStringLiteral("Inbox"));
    QString desk = path(QStringLiteral("Desk"));
    ResultScreenModel screen;

    ResultWorld()
    {
        // A fixed UTC time is given to all three files, not the moment of the run.
        const QDateTime march(QDate(2024, 3, 1), QTime(10, 0), Qt::UTC);
        sessionWriteFile(inbox + QStringLiteral("/Screenshot 2024-03-01 at 10.00.00.png"), "a", march);
        sessionWriteFile(inbox + QStringLiteral("/notes final.txt"), "b", march);
        sessionWriteFile(desk + QStringLiteral("/todo.txt"), "c", march);
        // The files have to exist before the scan. Inbox comes first in the list, and the tests
        // rely on Desk being folder 1 of the summary.
        startScanned({inbox, desk}, true, FolderSystemKind::FileType);
        screen.setSession(s);
        // Planning is queued work too. Without this drain a test would call applyPlan before the
        // plan had been worked out.
        s->startOrganize();
        h.executor->drain();
        settle();
    }

    // Returns with the apply finished and its signals delivered, so callers can look at the result
    // at once.
    void applyAll()
    {
        s->applyPlan();
        h.executor->drain();
        settle();
    }
};

} // namespace

TEST(ResultScreen, anApplyThenItsUndoInPlace)
{
    ResultWorld w;
    ResultScreenModel &m = w.screen;
    EXPECT_FALSE(m.hasResult());
    w.applyAll();
    ASSERT_EQ(w.s->step(), Session::Step::Done);
    ASSERT_TRUE(m.hasResult());
    EXPECT_TRUE(m.showTick());
    EXPECT_EQ(m.headline(), QStringLiteral("Inbox is tidy"));
    EXPECT_FALSE(m.showUndoReport());
    EXPECT_TRUE(m.showScore());
    EXPECT_EQ(m.scoreDelta(), m.scoreAfter() - m.scoreBefore());
    EXPECT_TRUE(m.showBeforeAfter());
    // Both Inbox files lay directly in the folder and both were moved. The file in Desk was
    // scanned too but is not part of this cleanup.
    EXPECT_EQ(m.looseBefore(), 2);
    EXPECT_EQ(m.moves().size(), 2);
    EXPECT_EQ(m.moreText(), QString());
    EXPECT_TRUE(m.canUndo());
    EXPECT_TRUE(m.undoEnabled());
    EXPECT_EQ(m.undoButtonTitle(), QStringLiteral("Undo this cleanup"));
    EXPECT_EQ(m.trailing(), ResultScreenModel::Trailing::OpenFolder);
    EXPECT_EQ(m.primaryTitle(), QStringLiteral("Open cleaned-up folder"));
    EXPECT_FALSE(m.showNothingToUndo());

    // The onboarding switch changes the texts and buttons of a result already on show. It is
    // turned off again so that the checks below see the ordinary screen.
    m.setOnboardingCleanup(true);
    EXPECT_TRUE(m.showKeepIt());
    EXPECT_EQ(m.trailing(), ResultScreenModel::Trailing::OpenAndLearn);
    EXPECT_EQ(m.primaryTitle(), QStringLiteral("Open folder"));
    m.setOnboardingCleanup(false);

    QStringList opened;
    // The opener is static, so it is shared by every model in the process. This one captures a
    // local list by reference and must be removed before the list goes out of scope.
    ResultScreenModel::setFolderOpener([&](const QString &path) {
        opened.append(path);
        return true;
    });
    m.openFolder();
    ResultScreenModel::setFolderOpener(nullptr);
    EXPECT_EQ(opened, QStringList{w.inbox});
    // A folder nothing could open is said in the window.
    {
        // The application models have to exist before the folder is opened, because the failure
        // message is read from them.
        AppModels app(nullptr);
        ResultScreenModel::setFolderOpener([](const QString &) { return false; });
        m.openFolder();
        ResultScreenModel::setFolderOpener(nullptr);
        EXPECT_EQ(app.showProblem(), QStringLiteral("Couldn\u2019t show \u201CInbox\u201D: no file manager answered."));
    }

    // While the undo runs nothing else can start it again.
    m.undo();
    // The undo has been queued but not run, which is the one moment when the busy state can be
    // seen.
    EXPECT_TRUE(w.s->isWorking());
    EXPECT_FALSE(m.undoEnabled());
    // Comparing the queue length around the second call shows that it added no work; a check on
    // isWorking alone would pass either way.
    const int pending = w.h.executor->pending();
    m.undo();
    EXPECT_EQ(w.h.executor->pending(), pending);
    w.h.executor->drain();
    settle();

    EXPECT_TRUE(m.showUndoReport());
    EXPECT_EQ(m.undoTitle(), QStringLiteral("Undone."));
    EXPECT_EQ(m.undoLead(), QStringLiteral("2 files are back where they were, with the original names."));
    EXPECT_FALSE(m.showBeforeAfter());
    EXPECT_FALSE(m.showWarning());
    EXPECT_FALSE(m.canUndo());
    EXPECT_EQ(m.trailing(), ResultScreenModel::Trailing::BackToPlan);
    EXPECT_EQ(m.primaryTitle(), QStringLiteral("Back to the plan"));
    // The exact list proves two things: both files have their old names back, and no folder made
    // by the cleanup is left.
    EXPECT_EQ(sessionTree(w.inbox), (QStringList{QStringLiteral("Screenshot 2024-03-01 at 10.00.00.png"),
                                                 QStringLiteral("notes final.txt")}));
    m.backToPlan();
    EXPECT_EQ(w.s->step(), Session::Step::Organize);
    EXPECT_EQ(w.s->organizeFolder()->url, w.inbox);
}

// A move starting or ending, or another folder chosen, redraws only the parts
// that show it; a new result redraws the page.
TEST(ResultScreen, eachChangeTellsOnlyWhatShowsIt)
{
    ResultWorld w;
    ResultScreenModel &m = w.screen;
    // The apply comes before the spies, so its own signals are not recorded.
    w.applyAll();
    QSignalSpy page(&m, &ResultScreenModel::changed);
    QSignalSpy working(&m, &ResultScreenModel::workingChanged);
    QSignalSpy trailing(&m, &ResultScreenModel::trailingChanged);
    struct Case
    {
        const char *name;
        std::function<void()> change;
        bool page, working, trailing;
    };
    // The order matters, as each case starts where the one before ended: the first queues the
    // undo, the second runs it, and the third switches folders on the finished undo.
    const QList<Case> cases{
        {"an undo starts", [&] { m.undo(); }, false, true, false},
        {"the undo ends", [&] { w.h.executor->drain(); }, true, true, true},
        {"another folder chosen", [&] { w.s->selectOrganizeFolder(w.s->summary()->folders.at(1)); }, false, false, true},
    };
    for (const Case &c : cases) {
        // Cleared before each change, so a signal can only come from the case being checked.
        page.clear();
        working.clear();
        trailing.clear();
        c.change();
        settle();
        // What counts is whether a signal came at all, not how often; a change may send the same
        // signal several times.
        EXPECT_EQ(!page.isEmpty(), c.page) << c.name;
        EXPECT_EQ(!working.isEmpty(), c.working) << c.name;
        EXPECT_EQ(!trailing.isEmpty(), c.trailing) << c.name;
    }
    EXPECT_TRUE(m.showUndoReport());
    EXPECT_EQ(m.trailing(), ResultScreenModel::Trailing::BackToPlan) << "its own folder is still scanned";
}

TEST(ResultScreen, backToThePlanOfTheReopenedCleanupsOwnFolder)
{
    ResultWorld w;
    w.applyAll();
    ASSERT_TRUE(w.s->lastUndoableBatch());

    // The user starts over and previews the other folder; then reopens the
    // last cleanup (of Inbox) from the welcome step and undoes it.
    w.s->startOver();
    w.s->selectOrganizeFolder(w.s->summary()->folders.at(1));
    settle();
    // Makes sure the session really left Inbox. Otherwise the last check could pass simply because
    // Inbox had stayed selected all along.
    ASSERT_EQ(w.s->organizeFolder()->url, w.desk);
    w.s->openLastCleanup();
    w.screen.undo();
    w.h.executor->drain();
    settle();
    ASSERT_TRUE(w.screen.showUndoReport());
    ASSERT_EQ(w.screen.trailing(), ResultScreenModel::Trailing::BackToPlan);

    // The session still has Desk selected here, so going back must choose the folder of the undone
    // cleanup first.
    w.screen.backToPlan();
    EXPECT_EQ(w.s->step(), Session::Step::Organize);
    ASSERT_TRUE(w.s->organizeFolder());
    EXPECT_EQ(w.s->organizeFolder()->url, w.inbox) << "the plan of the undone cleanup's folder";
}

TEST(ResultScreen, aReopenedCleanupOfAnUnscannedFolderNeverLeadsToAnotherPlan)
{
    ResultWorld w;
    w.applyAll();
    // A new scan of Desk alone; Inbox's cleanup is reopened and undone.
    w.s->scan({w.desk});
    // The scan has to finish before organizing starts, and the plan is a second piece of queued
    // work, hence two drains.
    w.h.executor->drain();
    w.s->startOrganize();
    w.h.executor->drain();
    settle();
    w.s->openLastCleanup();
    w.screen.undo();
    w.h.executor->drain();
    settle();
    ASSERT_TRUE(w.screen.showUndoReport());
    // Inbox is not in the latest scan, so there is no plan to return to and the button falls back
    // to opening the folder.
    EXPECT_EQ(w.screen.trailing(), ResultScreenModel::Trailing::OpenFolder);
    EXPECT_EQ(w.screen.primaryTitle(), QStringLiteral("Open folder"));
    w.screen.backToPlan();
    EXPECT_EQ(w.s->step(), Session::Step::Done) << "the button is not offered, so it does nothing";
    // The session is asked directly this time, past the model's check. It must hold the line by
    // itself and goes to the welcome step.
    w.s->backToPlan();
    EXPECT_EQ(w.s->step(), Session::Step::Welcome) << "never Desk's plan";
}

TEST(ResultScreen, undoWaitsForAHistoryUndo)
{
    ResultWorld w;
    w.applyAll();
    // A new random id is enough: the history counts as busy from this call until the executor has
    // drained.
    w.s->undoFromHistory(QUuid::createUuid());
    ASSERT_TRUE(w.s->historyBusy());
    // Offering the undo and allowing it are separate: the button stays on the page but is disabled
    // while the history is busy.
    EXPECT_TRUE(w.screen.canUndo());
    EXPECT_FALSE(w.screen.undoEnabled());
    w.screen.undo();
    // The press was ignored and not saved for later: no work of the session's own has started.
    EXPECT_FALSE(w.s->isWorking());
    w.h.executor->drain();
    settle();
    EXPECT_TRUE(w.screen.undoEnabled());
}

TEST(ResultTexts, sectionsBySituation)
{
    using S = ResultScreenModel::Sections;
    // The stopped result is a copy of this one, so it has the same actions plus a stop reason and
    // a skipped file. The last result has the skipped file but no actions.
    ApplyResult done = applied({folder("Documents"), move("a.txt", "Documents/a.txt")});
    ApplyResult stopped = done;
    stopped.stoppedReason = QStringLiteral("It stopped.");
    stopped.skipped = {{QStringLiteral("report.pdf"), QStringLiteral("It\u2019s no longer there, so it was left alone.")}};
    ApplyResult allSkipped = applied({});
    allSkipped.skipped = stopped.skipped;
    const UndoResult complete{1, {QStringLiteral("Documents")}, {}, std::nullopt, 0};
    const UndoResult halfway{1, {}, {}, QStringLiteral("Something else is now called a.txt."), 1};
    struct Case
    {
        const char *what;
        // Results are held by reference and undos by pointer, so the locals above must outlive the
        // table. A null undo means that none has run.
        const ApplyResult &result;
        const UndoResult *undo;
        bool onboarding;
        S sections;
    };
    // A complete undo leaves just the first flag on, whatever the apply had to report. An undo
    // that stopped keeps the first and brings back the fourth, fifth and seventh. Onboarding turns
    // on the third flag in the case without an undo and has no effect in the two with one.
    const Case cases[] = {
        {"a cleanup that went through", done, nullptr, false, {false, false, false, true, false, false, true}},
        {"the onboarding's first cleanup", done, nullptr, true, {false, false, true, true, false, false, true}},
        {"a stopped apply", stopped, nullptr, false, {false, true, false, true, true, false, true}},
        {"everything skipped", allSkipped, nullptr, false, {false, false, false, false, true, true, false}},
        {"after a complete undo", stopped, &complete, true, {true, false, false, false, false, false, false}},
        {"after an undo that stopped", stopped, &halfway, true, {true, false, false, true, true, false, true}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ResultScreenModel::sections(c.result, c.undo, c.onboarding), c.sections) << c.what;
}
