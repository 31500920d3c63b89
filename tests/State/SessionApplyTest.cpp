/*
 * Drives a Session through applying a cleanup plan and undoing it, on real files in temporary
 * folders. Applying queues a file-moving job; when it ends, the session holds a result with an
 * undo batch, also stored as a journal file, and may queue a rescan of the picked folders. Undo
 * follows the same path from the result screen or from the history. Since jobs wait in a manual
 * executor, tests can look at the session between the move and the rescan, which finishOldest()
 * leaves pending and drain() runs as well.
 */
#include "SessionFixtures.h"
#include "SessionSignalLog.h"

#include "Services/FileScanner.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using Step = Session::Step;
using Lane = Executor::Lane;

namespace {

// Two folders of messy files, scanned; the session is on the preview of the first.
struct ApplyWorld : SessionWorld
{
    // These call path() from the base class, which is fully constructed before the members of this
    // struct.
    QString first = path(QStringLiteral("Inbox"));
    QString second = path(QStringLiteral("Desk"));

    ApplyWorld()
    {
        // Fixed modification times keep the plan the same on every run, since a plan can sort
        // files by date.
        const QDateTime march(QDate(2024, 3, 1), QTime(10, 0), Qt::UTC);
        for (const QString &folder : {first, second}) {
            sessionWriteFile(folder + QStringLiteral("/Screenshot 2024-03-01 at 10.00.00.png"), "a", march);
            sessionWriteFile(folder + QStringLiteral("/Screenshot 2024-03-02 at 11.00.00.png"), "b", march.addDays(1));
            sessionWriteFile(folder + QStringLiteral("/Untitled.txt"), "c", march.addDays(2));
        }
        // The order matters: picking gives the session folders to scan, and the preview can open
        // on one of them once that scan has been drained.
        startAnswered();
        pick({first, second});
        s->startOrganize();
        h.executor->drain();
    }

    void pick(const QStringList &folders)
    {
        auto picker = std::make_shared<SessionFakePicker>();
        picker->answers = {folders};
        s->setFolderPicker(picker);
        s->chooseFolders();
        h.executor->drain();
    }

    int moveJobs() const
    {
        // Counting one lane leaves out rescans and copy searches that may be queued at the same
        // moment, so the number says how many applies and undos have been started.
        int count = 0;
        for (int i = 0; i < h.executor->pending(); ++i)
            count += h.executor->laneAt(i) == Lane::fileMoves;
        return count;
    }

    std::optional<UndoBatch> journal(const QUuid &id) const
    {
        QFile file(QDir(h.undoDir()).filePath(UndoBatch::fileName(id)));
        // An absent journal gives an empty optional, as a caller looking for a batch that was
        // never stored would expect.
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        return UndoJournal::decode(file.readAll());
    }
};

} // namespace

TEST(SessionApply, appliesTheIncludedChangesScoresThemAndRescans)
{
    ApplyWorld w;
    Session &s = *w.s;
    ASSERT_GE(s.plannedCount(), 2);
    // Scored by a separate scan before anything moves, because the folder's old state can't be
    // measured afterwards.
    const int beforeScore = FileScanner::scan(w.first).reading.tidyScore();
    // Leave all but one changing row out: the note counts one file.
    bool kept = false;
    for (const PlannedChange &row : s.plan()) {
        if (!row.changesFile())
            continue;
        // The first changing row finds kept still false and is included; each later one is left
        // out. Rows that change nothing are passed over.
        s.setIncluded(row.file.url, kept ? false : true);
        kept = true;
    }
    ASSERT_EQ(s.plannedCount(), 1);

    s.applyPlan();
    EXPECT_TRUE(s.isWorking());
    EXPECT_EQ(w.moveJobs(), 1);
    // Runs the move alone. The rescan it queues stays pending, so the checks below see the state
    // straight after the apply.
    w.h.executor->finishOldest();
    EXPECT_FALSE(s.isWorking());
    EXPECT_EQ(s.step(), Step::Done);
    ASSERT_TRUE(s.applyResult().has_value());
    const UndoBatch &batch = s.applyResult()->batch;
    EXPECT_EQ(batch.note, std::optional<QString>(QStringLiteral("Inbox \u00B7 1 file")));
    EXPECT_EQ(s.lastUndoableBatch().has_value() ? s.lastUndoableBatch()->id : QUuid(), batch.id);
    EXPECT_EQ(batch.tidyBefore, std::optional(beforeScore));
    // Read from disk while the rescan still waits, so the batch must have got its second score
    // from the apply job itself.
    const int afterScore = FileScanner::scan(w.first).reading.tidyScore();
    EXPECT_EQ(batch.tidyAfter, std::optional(afterScore));

    // The scores have to be in the journal too, not just in memory, for a cleanup reopened later
    // to have them.
    const std::optional<UndoBatch> stored = w.journal(batch.id);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->tidyBefore, std::optional(beforeScore));
    EXPECT_EQ(stored->tidyAfter, std::optional(afterScore));
    ASSERT_TRUE(stored->files.has_value());
    EXPECT_EQ(stored->files->size(), 1);

    // The rescan reselects the preview folder with fresh exclusions.
    EXPECT_EQ(w.h.executor->pending(), 1);
    w.h.executor->drain();
    ASSERT_TRUE(s.organizeFolder().has_value());
    EXPECT_EQ(s.organizeFolder()->url, w.first);
    EXPECT_TRUE(s.excluded().isEmpty());
    EXPECT_EQ(s.summary()->folders.size(), 2);
}

// A loose file called "Archive" in the chosen folder holds back only the
// files the plan would put into an "Archive" folder; the rest is applied.
TEST(SessionApply, aFileNamedLikeAPlanFolderHoldsBackOnlyItsOwnRows)
{
    SessionWorld w;
    const QString folder = w.path(QStringLiteral("Inbox"));
    const QDateTime march(QDate(2024, 3, 1), QTime(10, 0), Qt::UTC);
    sessionWriteFile(folder + QStringLiteral("/Archive"), "a loose file", march);
    sessionWriteFile(folder + QStringLiteral("/setup.deb"), "an installer", march);
    sessionWriteFile(folder + QStringLiteral("/Screenshot 2024-03-01 at 10.00.00.png"), "a", march);
    Session &s = w.startScanned({folder}, true, FolderSystemKind::DateBased);
    s.startOrganize();
    w.h.executor->drain();

    // Two rows share this sentence: the loose file itself, and setup.deb, whose target folder
    // can't be created while a file has that name.
    const QString held = QStringLiteral("“Archive” already exists but isn’t a normal folder, so it stays as it is.");
    int moving = 0;
    for (const PlannedChange &row : s.plan()) {
        if (row.file.name == QStringLiteral("Archive") || row.file.name == QStringLiteral("setup.deb")) {
            EXPECT_FALSE(row.changesFile()) << row.file.name.toStdString();
            EXPECT_EQ(row.detail, held) << row.file.name.toStdString();
        } else {
            moving += row.changesFile() ? 1 : 0;
        }
    }
    ASSERT_EQ(moving, 1);

    s.applyPlan();
    w.h.executor->finishOldest();
    ASSERT_TRUE(s.applyResult().has_value());
    // The blocked rows were settled in the plan, so the move job never meets the clash and has no
    // reason to stop.
    EXPECT_FALSE(s.applyResult()->stoppedReason) << s.applyResult()->stoppedReason.value_or(QString()).toStdString();
    EXPECT_EQ(s.applyResult()->fileActions().size(), 1);
    EXPECT_EQ(sessionTree(folder), (QStringList{"2024/", "2024/2024-03/", "2024/2024-03/2024-03-01_Screenshot.png",
                                               "Archive", "setup.deb"}));
}

TEST(SessionApply, twoChangesAreCountedInTheNote)
{
    ApplyWorld w;
    Session &s = *w.s;
    int included = 0;
    for (const PlannedChange &row : s.plan()) {
        if (row.changesFile())
            s.setIncluded(row.file.url, ++included <= 2);
    }
    ASSERT_EQ(s.plannedCount(), 2);
    s.applyPlan();
    w.h.executor->finishOldest();
    ASSERT_TRUE(s.applyResult().has_value());
    EXPECT_EQ(s.applyResult()->batch.note, std::optional<QString>(QStringLiteral("Inbox \u00B7 2 files")));
}

TEST(SessionApply, anApplyThatChangedNothingStaysInThePreviewWithTheReason)
{
    ApplyWorld w;
    Session &s = *w.s;
    // Moving the whole folder away after the plan was made leaves the apply no root to work in, so
    // it fails as a whole and not file by file.
    ASSERT_TRUE(QDir().rename(w.first, w.first + QStringLiteral("-moved")));
    s.applyPlan();
    w.h.executor->finishOldest();
    EXPECT_EQ(s.step(), Step::Organize);
    ASSERT_TRUE(s.applyMessage().has_value());
    EXPECT_TRUE(s.applyMessage()->endsWith(QStringLiteral(" Nothing was changed.")));
    // A result exists even here, so its presence alone doesn't mean that the step moved on to
    // Done.
    EXPECT_TRUE(s.applyResult().has_value());
    EXPECT_EQ(w.h.executor->pending(), 0) << "no rescan";
}

TEST(SessionApply, anApplyWhoseFilesAllVanishedStillShowsTheResult)
{
    ApplyWorld w;
    Session &s = *w.s;
    // The folder itself stays, unlike in the test before. Each missing file is then skipped on its
    // own, which counts as a finished run with a result and a rescan.
    for (const ScannedFile &file : s.looseFiles())
        QFile::remove(file.url);
    s.applyPlan();
    w.h.executor->finishOldest();
    EXPECT_FALSE(s.applyMessage().has_value());
    EXPECT_EQ(s.step(), Step::Done);
    ASSERT_TRUE(s.applyResult().has_value());
    EXPECT_FALSE(s.applyResult()->skipped.isEmpty());
    EXPECT_FALSE(s.applyResult()->batch.tidyBefore.has_value()) << "no steps, no scores";
    EXPECT_EQ(w.h.executor->pending(), 1) << "the picked folders are scanned again";
}

TEST(SessionApply, applyIsRefusedOrIgnoredWhenItCannotStart)
{
    ApplyWorld w;
    Session &s = *w.s;

    // Nothing included.
    for (const PlannedChange &row : s.plan())
        s.setIncluded(row.file.url, false);
    s.applyPlan();
    EXPECT_FALSE(s.isWorking());
    EXPECT_EQ(w.moveJobs(), 0);
    for (const PlannedChange &row : s.plan())
        s.setIncluded(row.file.url, true);

    // The file-type system waits for the search for copies; the own structure does not.
    s.setChosenSystem(FolderSystemKind::FileType);
    // Selecting the folder again plans it with the new system and queues the search for copies.
    // Without a drain here, that search is still running when the apply is tried.
    s.selectOrganizeFolder(*s.organizeFolder());
    ASSERT_TRUE(s.isFindingDuplicates());
    s.applyPlan();
    EXPECT_EQ(s.applyMessage(),
              std::optional<QString>(QStringLiteral("Nimbrel is still checking for copies. Try again in a moment.")));
    EXPECT_EQ(w.moveJobs(), 0);
    s.chooseCustomStructure();
    s.applyPlan();
    // The search for copies is still unfinished at this point, so it is the choice of structure
    // that lets the apply through.
    EXPECT_TRUE(s.isWorking());
    EXPECT_FALSE(s.applyMessage().has_value());
    EXPECT_EQ(w.moveJobs(), 1);

    // Without a folder in the preview nothing happens at all.
    ApplyWorld bare;
    // A new scan clears the preview folder. The log is attached after it, so that it records just
    // what applyPlan() emits.
    bare.s->scan({bare.first});
    SessionSignalLog log(bare.s);
    bare.s->applyPlan();
    EXPECT_EQ(log.names(), QStringList());
}

TEST(SessionApply, whoMayStartWhatWhileFilesAreMoving)
{
    enum class Run { apply, undoFromResult, undoFromHistory };
    struct Case
    {
        Run running;
        Run attempt;
        bool starts;
    };
    // Apply and undo from the result set isWorking() and shut out all three actions. An undo from
    // the history sets historyBusy() instead, which stops a second history undo but neither of the
    // other two, so the table is not symmetric.
    const Case cases[] = {
        {Run::apply, Run::apply, false},
        {Run::apply, Run::undoFromResult, false},
        {Run::apply, Run::undoFromHistory, false},
        {Run::undoFromResult, Run::apply, false},
        {Run::undoFromResult, Run::undoFromResult, false},
        {Run::undoFromResult, Run::undoFromHistory, false},
        {Run::undoFromHistory, Run::apply, true},
        {Run::undoFromHistory, Run::undoFromResult, true},
        {Run::undoFromHistory, Run::undoFromHistory, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "running " << int(c.running) << ", attempt " << int(c.attempt));
        // One finished cleanup of the first folder, reopened on the result
        // screen; the second folder is in the preview with changes to make.
        ApplyWorld w;
        Session &s = *w.s;
        s.applyPlan();
        w.h.executor->drain();
        const QUuid firstCleanup = s.applyResult()->batch.id;
        s.selectOrganizeFolder(s.summary()->folders[1]);
        w.h.executor->drain();
        // Without changes to make, an apply would be refused for that reason, and the table would
        // show nothing about what is running.
        ASSERT_GT(s.plannedCount(), 0);
        s.openLastCleanup();
        ASSERT_EQ(s.applyResult()->batch.id, firstCleanup);

        const auto start = [&](Run run) {
            switch (run) {
            case Run::apply:
                s.applyPlan();
                break;
            case Run::undoFromResult:
                s.undoCleanup();
                break;
            case Run::undoFromHistory:
                s.undoFromHistory(run == c.running ? firstCleanup : QUuid::createUuid());
                break;
            }
        };
        start(c.running);
        ASSERT_EQ(w.moveJobs(), 1);
        EXPECT_EQ(s.isWorking(), c.running != Run::undoFromHistory);
        EXPECT_EQ(s.historyBusy().has_value(), c.running == Run::undoFromHistory);

        start(c.attempt);
        // Nothing has been finished in between, so the first job is still counted: 2 means the
        // attempt started, 1 means it was refused.
        EXPECT_EQ(w.moveJobs(), c.starts ? 2 : 1);
        w.h.executor->drain();
        EXPECT_FALSE(s.isWorking());
        EXPECT_FALSE(s.historyBusy().has_value());
    }
}

TEST(SessionUndo, undoFromTheResultRestoresAndRescans)
{
    ApplyWorld w;
    Session &s = *w.s;
    // The tree lists folders as well as files, so the final comparison also catches a folder that
    // the apply made and the undo left behind.
    const QStringList before = sessionTree(w.root.path());
    s.applyPlan();
    w.h.executor->drain();
    ASSERT_NE(sessionTree(w.root.path()), before);

    s.undoCleanup();
    s.undoCleanup(); // a second press while the first runs is ignored
    EXPECT_EQ(w.moveJobs(), 1);
    w.h.executor->finishOldest();
    ASSERT_TRUE(s.undoResult().has_value());
    EXPECT_FALSE(s.undoResult()->stoppedReason.has_value());
    EXPECT_EQ(s.step(), Step::Done) << "undoing never changes the step";
    // Its one cleanup is undone, so nothing is left to offer for undoing.
    EXPECT_FALSE(s.lastUndoableBatch().has_value());
    EXPECT_EQ(w.h.executor->pending(), 1) << "the picked folders are scanned again";
    w.h.executor->drain();
    EXPECT_EQ(sessionTree(w.root.path()), before);
}

TEST(SessionUndo, historyListsBlockersAndUndoesOneCleanupAtATime)
{
    ApplyWorld w;
    Session &s = *w.s;
    s.applyPlan();
    w.h.executor->drain();
    const QUuid first = s.applyResult()->batch.id;
    s.selectOrganizeFolder(s.summary()->folders[1]);
    w.h.executor->drain();
    s.applyPlan();
    w.h.executor->drain();
    const QUuid second = s.applyResult()->batch.id;

    s.reloadHistory();
    w.h.executor->drain();
    ASSERT_EQ(s.history().size(), 2);
    EXPECT_EQ(s.historyBlockers().value(first), QStringList());
    EXPECT_TRUE(s.historyBlockers().contains(second));

    // Undo the cleanup that the result screen does not show.
    const std::optional<UndoResult> shownBefore = s.undoResult();
    // The result screen shows the newer cleanup, so undoing the older one must fill its history
    // entry and leave undoResult() alone.
    s.undoFromHistory(first);
    s.undoFromHistory(second); // ignored while the first runs
    EXPECT_EQ(w.moveJobs(), 1);
    w.h.executor->finishOldest();
    EXPECT_TRUE(s.historyResults().contains(first));
    EXPECT_FALSE(s.historyResults().contains(second));
    EXPECT_EQ(s.undoResult(), shownBefore);
    EXPECT_FALSE(s.historyBusy().has_value());
    // Copied by value, since a reference would follow the session's own summary and the comparison
    // would always hold.
    const ScanSummary summaryBefore = *s.summary();
    w.h.executor->drain(); // the history reload
    EXPECT_EQ(*s.summary(), summaryBefore) << "no rescan after a history undo";
    EXPECT_FALSE(s.historyBlockers().contains(first)) << "an undone cleanup has no blockers entry";

    // Undoing the shown cleanup from the history fills both places.
    s.undoFromHistory(second);
    w.h.executor->drain();
    ASSERT_TRUE(s.historyResults().contains(second));
    EXPECT_EQ(s.undoResult(), std::optional(s.historyResults().value(second)));
}

TEST(SessionUndo, reopenedCleanupUndoesWithoutRescanWhenNothingWasPicked)
{
    ApplyWorld w;
    w.s->applyPlan();
    w.h.executor->drain();
    const QUuid id = w.s->applyResult()->batch.id;

    SessionHarness fresh;
    // QFile::copy() doesn't create folders, so the undo folder must exist first. The journal has
    // to be in place before start(), because the session looks for its last cleanup there.
    QDir().mkpath(fresh.undoDir());
    QFile::copy(QDir(w.h.undoDir()).filePath(UndoBatch::fileName(id)),
                QDir(fresh.undoDir()).filePath(UndoBatch::fileName(id)));
    Session &s = fresh.start();
    ASSERT_TRUE(s.lastUndoableBatch().has_value());
    s.backToPlan();
    EXPECT_EQ(s.step(), Step::Welcome);
    s.openLastCleanup();
    EXPECT_EQ(s.step(), Step::Done);
    // The root comes from the journal, so this undo works on files in the first world's folder,
    // which has to outlive the new session.
    EXPECT_EQ(s.applyResult()->root, w.first);
    s.undoCleanup();
    fresh.executor->finishOldest();
    EXPECT_TRUE(s.undoResult().has_value());
    EXPECT_EQ(fresh.executor->pending(), 0) << "no folders were picked in this session";
    s.backToPlan();
    EXPECT_EQ(s.step(), Step::Welcome);
}

TEST(SessionApply, aScanStartedAfterTheApplyOutranksItsRescan)
{
    for (const bool rescanFirst : {true, false}) {
        SCOPED_TRACE(rescanFirst ? "rescan ends first" : "rescan ends last");
        ApplyWorld w;
        Session &s = *w.s;
        s.applyPlan();
        w.h.executor->finishOldest();
        ASSERT_EQ(w.h.executor->pending(), 1);
        // Kept so that this one job can be finished before or after the newer scan, whichever
        // order they were queued in.
        const int rescan = w.h.executor->lastId();

        s.scan({w.second});
        if (rescanFirst) {
            SessionSignalLog log(&s);
            w.h.executor->finishId(rescan);
            // An outdated scan must end without a signal. Here the newer one is still running, so
            // isScanning() has to stay true as well.
            EXPECT_EQ(log.names(), QStringList());
            EXPECT_TRUE(s.isScanning());
            w.h.executor->drain();
        } else {
            // Everything but the rescan finishes first, so its late result meets a summary that is
            // already final and must not replace it.
            w.h.executor->drainExcept({rescan});
            SessionSignalLog log(&s);
            w.h.executor->finishId(rescan);
            EXPECT_EQ(log.names(), QStringList());
        }
        EXPECT_FALSE(s.isScanning());
        ASSERT_EQ(s.summary()->folders.size(), 1);
        EXPECT_EQ(s.summary()->folders[0].url, w.second);
        // A rescan normally reopens the folder that was in the preview, so an empty value shows
        // that its result was dropped whole.
        EXPECT_FALSE(s.organizeFolder().has_value()) << "the stale rescan reopened no folder";
    }
}
