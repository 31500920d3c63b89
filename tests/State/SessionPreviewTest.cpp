/*
 * Checks the preview from the moment a folder is opened to the moment its plan reaches the
 * screens. PreviewWorld scans a small inbox, and most tests change options, ticks or names on it
 * and then compare the resulting rows. Two views of the plan matter here: plan() works out the
 * current state when it is read, while shownPlan() holds what was last published with planChanged.
 * Publishing needs the event loop, and background jobs wait in the harness's executor until a test
 * drains it, so the order of drain, pump and check decides what each test sees. Counters for plan
 * builds and gathered facts show when work is reused.
 */
#include "SessionFixtures.h"
#include "SessionSignalLog.h"

#include "Services/NamingEngine.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using Step = Session::Step;

namespace {

// An inbox with two loose files, one nested file and three kinds of folder: a plain one, a hidden
// one and an app package. Only the two loose files get rows in the plan.
struct PreviewWorld : SessionWorld
{
    QString folder = path(QStringLiteral("Inbox"));

    // With answered set to false the session has scanned but has no quiz answers, which keeps the
    // preview from opening.
    explicit PreviewWorld(bool answered = true)
    {
        // A fixed date in UTC keeps dates and names the same on every machine. The tidy file's
        // name says 5 March while its file date is 1 March, so the two sources can be told apart.
        const QDateTime march(QDate(2024, 3, 1), QTime(10, 0), Qt::UTC);
        sessionWriteFile(folder + QStringLiteral("/Screenshot 2024-03-01 at 10.00.00.png"), "a", march);
        sessionWriteFile(folder + QStringLiteral("/2024-03-05_Notes.txt"), "b", march);
        sessionWriteFile(folder + QStringLiteral("/sub/Report.PDF"), "c", march);
        QDir().mkpath(folder + QStringLiteral("/Projects"));
        QDir().mkpath(folder + QStringLiteral("/.hidden"));
        QDir().mkpath(folder + QStringLiteral("/Tool.app/Contents"));
        startScanned({folder}, answered);
    }

    QString file(const QString &name) const { return folder + QLatin1Char('/') + name; }
    QString screenshot() const { return file(QStringLiteral("Screenshot 2024-03-01 at 10.00.00.png")); }
    QString tidy() const { return file(QStringLiteral("2024-03-05_Notes.txt")); }

    // Looks the row up afresh on each call, because any change to the session can lead to a new
    // plan. Use the result within the same expression and do not keep the reference across a
    // change.
    const PlannedChange &row(const QString &url) const
    {
        for (const PlannedChange &r : s->plan()) {
            if (r.file.url == url)
                return r;
        }
        // A missing row ends the test with an exception, since there is no row the reference could
        // point to.
        throw std::runtime_error("no such row");
    }
};

} // namespace

TEST(SessionPreview, openingAFolderGathersWhatThePlanNeeds)
{
    PreviewWorld w;
    Session &s = *w.s;
    s.startOrganize();
    EXPECT_EQ(s.step(), Step::Organize);
    ASSERT_TRUE(s.organizeFolder().has_value());

    QStringList loose;
    for (const ScannedFile &f : s.looseFiles())
        loose.append(f.name);
    loose.sort();
    EXPECT_EQ(loose, (QStringList{QStringLiteral("2024-03-05_Notes.txt"),
                                  QStringLiteral("Screenshot 2024-03-01 at 10.00.00.png")}));
    // Paths are kept relative to the folder and in lower case, so sub/Report.PDF appears as
    // sub/report.pdf. Nested files are in this set although they get no row in the plan.
    EXPECT_TRUE(s.existingPaths().contains(QStringLiteral("sub/report.pdf")));
    EXPECT_TRUE(s.existingPaths().contains(QStringLiteral("2024-03-05_notes.txt")));
    QStringList folders = s.existingFolders();
    folders.sort();
    EXPECT_EQ(folders, (QStringList{QStringLiteral("Projects"), QStringLiteral("sub")}))
        << "no hidden folders, no packages";
    EXPECT_EQ(s.plan().size(), 2) << "only loose files are planned";
}

TEST(SessionPreview, pathsOutsideTheFolderAndUnlistableFoldersAreTolerated)
{
    PreviewWorld w;
    FolderScan odd;
    // This folder was never created, so listing it yields nothing, and the stray file's path does
    // not begin with it. The path then falls back to the bare name in lower case, stray.txt.
    odd.url = w.root.filePath(QStringLiteral("gone"));
    ScannedFile stray;
    stray.url = w.root.filePath(QStringLiteral("elsewhere/Stray.TXT"));
    stray.name = QStringLiteral("Stray.TXT");
    stray.depth = 2;
    odd.files = {stray};
    w.s->selectOrganizeFolder(odd);
    EXPECT_EQ(w.s->existingPaths(), QSet<QString>{QStringLiteral("stray.txt")});
    EXPECT_TRUE(w.s->existingFolders().isEmpty());
    EXPECT_TRUE(w.s->plan().isEmpty());
}

TEST(SessionPreview, filteredPreviewWaitsForTheAnswers)
{
    PreviewWorld w(false);
    Session &s = *w.s;
    // Without answers the session goes to the first quiz question instead, but it remembers the
    // filter. No folder is opened yet, so nothing is planned behind the quiz.
    s.showInPreview(PreviewFilter::loose());
    EXPECT_EQ(s.step(), Step::Quiz);
    EXPECT_EQ(s.quizIndex(), 0);
    EXPECT_EQ(s.previewFilter(), std::optional(PreviewFilter::loose()));
    EXPECT_FALSE(s.organizeFolder().has_value());

    s.setAnswers(sessionAllAnswers());
    // A second call with a different filter replaces the remembered one, and with the answers
    // present it opens the folder straight away.
    s.showInPreview(PreviewFilter::versionNames());
    EXPECT_EQ(s.step(), Step::Organize);
    EXPECT_EQ(s.previewFilter(), std::optional(PreviewFilter::versionNames()));
    EXPECT_TRUE(s.organizeFolder().has_value());
}

TEST(SessionPreview, enteringAgainKeepsTheFolderWhileReopeningClearsTheEdits)
{
    PreviewWorld w;
    Session &s = *w.s;
    s.startOrganize();
    s.setIncluded(w.screenshot(), false);
    s.setName(w.tidy(), QStringLiteral("Shopping list"));
    ASSERT_FALSE(s.nameEdits().isEmpty());
    // Leaving for another step and coming back through startOrganize keeps the open folder, and
    // with it the exclusion and the edited name.
    s.setStep(Step::Setup);
    s.startOrganize();
    EXPECT_TRUE(s.excluded().contains(w.screenshot()));
    EXPECT_FALSE(s.nameEdits().isEmpty());

    // Choosing a folder explicitly starts over even when it is the folder already open, so both
    // kinds of edit are gone.
    s.selectOrganizeFolder(*s.organizeFolder());
    EXPECT_TRUE(s.excluded().isEmpty());
    EXPECT_TRUE(s.nameEdits().isEmpty());

    // A session that has scanned nothing still reaches the Organize step, only without a folder.
    // Code working in that step must therefore cope with an empty organizeFolder().
    SessionHarness empty;
    empty.start().startOrganize();
    EXPECT_EQ(empty.session->step(), Step::Organize);
    EXPECT_FALSE(empty.session->organizeFolder().has_value());
}

TEST(SessionPreview, plannedCountFollowsTheSwitchesAndExclusions)
{
    PreviewWorld w;
    Session &s = *w.s;
    s.startOrganize();
    PlanOptions options = s.planOptions();
    // With sorting off, only a new name can make a row count as a change, so the already tidy file
    // drops out and the count is 1.
    options.sort = false;
    s.setPlanOptions(options);
    // Only the screenshot gets a new name; the tidy name stays.
    EXPECT_NE(w.row(w.screenshot()).newName, w.row(w.screenshot()).file.name);
    EXPECT_FALSE(w.row(w.tidy()).changesFile());
    EXPECT_EQ(s.plannedCount(), 1);

    options.sort = true;
    s.setPlanOptions(options);
    EXPECT_FALSE(w.row(w.tidy()).destination.isEmpty()) << "the date system files it by year";
    // Sorting gives the tidy file a destination, so both rows now change something. A row counts
    // once, whether its name, its place or both change.
    EXPECT_EQ(s.plannedCount(), 2);
    s.setIncluded(w.screenshot(), false);
    // Excluding the same file twice must take it off the count once: 2 becomes 1, not 0, and a
    // single inclusion below brings it back to 2.
    s.setIncluded(w.screenshot(), false);
    EXPECT_EQ(s.plannedCount(), 1);
    s.setIncluded(w.screenshot(), true);
    EXPECT_EQ(s.plannedCount(), 2);
}

TEST(SessionPreview, nameEditsAreKeptOnlyWhenTheyDifferFromTheSuggestion)
{
    PreviewWorld w;
    Session &s = *w.s;
    s.startOrganize();
    // Taken before any edit, since newName shows the user's text once the row is edited.
    const QString suggested = w.row(w.screenshot()).newName;

    s.setName(w.screenshot(), QStringLiteral("Holiday booking"));
    ASSERT_TRUE(s.nameEdits().contains(w.screenshot()));
    EXPECT_TRUE(w.row(w.screenshot()).isNameEdited);
    // Typing the suggested name back in removes the stored edit, so the row follows later changes
    // of the suggestion again.
    s.setName(w.screenshot(), suggested);
    EXPECT_FALSE(s.nameEdits().contains(w.screenshot())) << "the suggestion itself is no edit";
    s.setName(w.screenshot(), QStringLiteral("Holiday booking"));
    s.setName(w.screenshot(), QStringLiteral("   "));
    EXPECT_FALSE(s.nameEdits().contains(w.screenshot())) << "an edit that cleans to nothing is dropped";
    // The nested report was scanned but is not a loose file, so an edit for it is refused and not
    // stored for a row that does not exist.
    s.setName(w.file(QStringLiteral("sub/Report.PDF")), QStringLiteral("x"));
    EXPECT_FALSE(s.nameEdits().contains(w.file(QStringLiteral("sub/Report.PDF")))) << "not a loose file";

    // With the own structure, the suggestion is the own pattern's rendering.
    CustomStructure own = CustomStructure::starting(FolderSystemKind::DateBased, s.answers());
    // This order of parts differs from the built-in one, so the two suggestions differ. The check
    // on ownSuggestion below guards that: with equal names the rest of the test would prove
    // nothing.
    own.naming.parts = {NamePart::what, NamePart::date, NamePart::who, NamePart::number};
    s.setCustomStructure(own);
    s.chooseCustomStructure();
    const QString ownSuggestion = w.row(w.screenshot()).newName;
    ASSERT_NE(ownSuggestion, suggested);
    // The comparison is made against the suggestion in force now. The name that was no edit a
    // moment ago is one under the own structure, and the other way round.
    s.setName(w.screenshot(), suggested);
    EXPECT_TRUE(s.nameEdits().contains(w.screenshot()));
    s.setName(w.screenshot(), ownSuggestion);
    EXPECT_FALSE(s.nameEdits().contains(w.screenshot()));
}

TEST(SessionPreview, examplesComeFromEveryScannedFileOrFallBack)
{
    SessionHarness none;
    Session &bare = none.start();
    EXPECT_FALSE(bare.nameExamplesAreFromScan());
    // With nothing scanned the examples are the naming engine's fallback ones. They take the
    // harness's clock, so both sides of the comparison use the same time.
    EXPECT_EQ(bare.nameExamples(), NamingEngine::fallbackExamples(none.clock));

    PreviewWorld w;
    EXPECT_TRUE(w.s->nameExamplesAreFromScan());
    EXPECT_LE(w.s->nameExamples().size(), 4);
    QStringList tags;
    for (const NameProposal &p : w.s->nameExamples())
        tags.append(rawValue(p.tag));
    // A set drops repeats, so equal sizes mean that no tag occurs twice.
    EXPECT_EQ(tags.size(), QSet<QString>(tags.cbegin(), tags.cend()).size()) << "one example per tag";
}

TEST(SessionPreview, thePlanIsPublishedOncePerBurstOfChanges)
{
    PreviewWorld w;
    Session &s = *w.s;
    s.startOrganize();
    w.h.executor->drain();
    // Work left from opening the folder has to end before the log and the build count are taken,
    // or its publication would be counted as part of the burst.
    ASSERT_TRUE(sessionPumpUntil([&] { return !s.isPlanPending(); }));
    SessionSignalLog log(&s);
    const quint64 builds = s.planBuildCount();

    s.setIncluded(w.screenshot(), false);
    s.setName(w.tidy(), QStringLiteral("Shopping list"));
    PlanOptions options = s.planOptions();
    options.rename = false;
    s.setPlanOptions(options);
    EXPECT_EQ(log.count(QStringLiteral("planChanged")), 0) << "published after the burst, not per change";
    // One pass of the event loop publishes the whole burst: three changes, one signal and one
    // build.
    QCoreApplication::processEvents();
    EXPECT_EQ(log.count(QStringLiteral("planChanged")), 1);
    EXPECT_EQ(s.planBuildCount(), builds + 1) << "three changes, one build";
    EXPECT_FALSE(w.row(w.screenshot()).isIncluded);

    // Reads between changes do not publish again; a read sees the newest state.
    log.clear();
    s.setIncluded(w.screenshot(), true);
    // Reading the plan before the event loop runs builds it at once. The publication that follows
    // uses that same build, so the total is builds + 2 and not builds + 3.
    EXPECT_TRUE(w.row(w.screenshot()).isIncluded);
    for (int i = 0; i < 5; ++i)
        (void)s.plannedCount();
    QCoreApplication::processEvents();
    EXPECT_EQ(log.count(QStringLiteral("planChanged")), 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(log.count(QStringLiteral("planChanged")), 1) << "no change, no publication";
    EXPECT_EQ(s.planBuildCount(), builds + 2) << "reads after a build reuse it";
}

// Names for every file are worked out off the GUI thread; an edit the user
// makes meanwhile is in every plan the screens are shown from then on, never
// undone for a moment by the older result landing.
TEST(SessionPreview, anEditMadeWhileNamesAreWorkedOutIsNeverShownUndone)
{
    PreviewWorld w;
    Session &s = *w.s;
    s.startOrganize();
    w.h.executor->drain();
    ASSERT_TRUE(sessionPumpUntil([&] { return !s.isPlanPending(); }));

    PlanOptions options = s.planOptions();
    // Flipped instead of set, so it is a real change whatever the default is.
    options.readText = !options.readText; // every name again
    s.setPlanOptions(options);
    QCoreApplication::processEvents(); // the names are being worked out
    ASSERT_TRUE(s.isPlanPending());
    // The edit comes after the work on the names has begun, so the result that lands later was
    // started from a state in which the file was still ticked.
    s.setIncluded(w.screenshot(), false);

    QList<bool> shown; // the screenshot's tick in each plan published
    // Connected after the edit, so every value recorded belongs to a plan published later. It
    // reads shownPlan(), because plan() would work out the current state and hide a stale
    // publication.
    QObject::connect(&s, &Session::planChanged, [&] {
        for (const PlannedChange &row : s.shownPlan()) {
            if (row.file.url == w.screenshot())
                shown.append(row.isIncluded);
        }
    });
    w.h.executor->drain();
    ASSERT_TRUE(sessionPumpUntil([&] { return !s.isPlanPending(); }));
    // An empty list would pass the next check without a single plan having been published.
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_FALSE(shown.contains(true)) << "published with the edit undone";
    EXPECT_FALSE(w.row(w.screenshot()).isIncluded);

    // What the screens show once things are quiet is the plan of the current state.
    QStringList onScreen, current;
    // Both lists are built from url, new name and destination in row order, so a difference in
    // order fails as well as a difference in content.
    for (const PlannedChange &row : s.shownPlan())
        onScreen.append(row.file.url + QLatin1Char('>') + row.newName + QLatin1Char('/') + row.destination);
    for (const PlannedChange &row : s.plan())
        current.append(row.file.url + QLatin1Char('>') + row.newName + QLatin1Char('/') + row.destination);
    EXPECT_EQ(onScreen, current);
}

namespace {

// Each row as the preview shows it: file, new name, place, note and reason.
QStringList rowsOf(const QList<PlannedChange> &plan)
{
    // Turns a plan into plain strings so that plans from different moments or sessions can be
    // compared and printed. A row has six fields, as in "plan.txt|new name|folder|||in" when note
    // and reason are absent; an absent note and an empty one look the same.
    QStringList rows;
    for (const PlannedChange &r : plan) {
        rows << QStringList{r.file.name, r.newName, r.destination, r.note.value_or(QString()),
                            r.detail.value_or(QString()), r.isIncluded ? QStringLiteral("in") : QStringLiteral("out")}
                    .join(QLatin1Char('|'));
    }
    return rows;
}

} // namespace

// A folder chosen from the screens gets its first plan off the GUI thread.
// Meanwhile no other folder's rows are shown and nothing can be applied; the
// reads, photos and copies wait for that plan, so its names get the cores.
TEST(SessionPreview, aFirstPlanWorkedOutAsideComesBeforeTheBackgroundWork)
{
    PreviewWorld w;
    Session &s = *w.s;
    // Attached before the preview opens, so it catches both changes of isPreparingPreview: to true
    // here and back to false when the plan lands. That is the count of 2 checked below.
    SessionSignalLog log(&s);
    s.startOrganize(LivePreview::FirstPlan::aside);
    EXPECT_EQ(s.step(), Step::Organize);
    ASSERT_TRUE(s.isPreparingPreview());
    EXPECT_TRUE(s.shownPlan().isEmpty());
    EXPECT_EQ(w.h.executor->pending(), 0) << "no read, photo or copy run before the plan";
    EXPECT_FALSE(s.isFindingDuplicates());
    // Applying while the first plan is being prepared must do nothing: isWorking() stays false.
    s.applyPlan();
    EXPECT_FALSE(s.isWorking()) << "applied before the plan and its copies were known";

    // The first plan does not go through the harness's executor, as its pending count of 0 shows,
    // so the test pumps events until the plan lands instead of draining.
    ASSERT_TRUE(sessionPumpUntil([&] { return !s.isPreparingPreview(); }));
    EXPECT_EQ(log.count(QStringLiteral("isPreparingPreviewChanged")), 2);
    EXPECT_EQ(s.shownPlan().size(), 2);
    EXPECT_TRUE(s.isFindingDuplicates()) << "the background work starts once the plan is there";
    EXPECT_GT(w.h.executor->pending(), 0);
    // The folder's facts came with that plan: it is the plan of the folder
    // chosen on the spot.
    const QStringList aside = rowsOf(s.shownPlan());
    EXPECT_TRUE(s.existingPaths().contains(QStringLiteral("sub/report.pdf")));
    // Choosing the same folder again directly takes the path that plans on the spot, which gives a
    // reference to compare the aside plan with.
    s.selectOrganizeFolder(*s.organizeFolder());
    EXPECT_EQ(aside, rowsOf(s.plan()));
    w.h.executor->drain();

    // A new scan while the first plan is worked out forgets that plan, and
    // starts nothing once it lands.
    s.scan({w.folder});
    w.h.executor->drain();
    s.startOrganize(LivePreview::FirstPlan::aside);
    ASSERT_TRUE(s.isPreparingPreview());
    // plan() has to answer even while the first plan is under way, and shownPlan() stays separate
    // from it. The rows equal those of the first round because the files on disk have not changed.
    EXPECT_EQ(rowsOf(s.plan()), aside) << "a read meanwhile works the plan out on the spot";
    s.scan({w.folder});
    EXPECT_FALSE(s.isPreparingPreview());
    // Waits for the outdated first plan to land before checking, since the point is that landing
    // starts no search for copies and shows no rows.
    ASSERT_TRUE(sessionPumpUntil([&] { return !s.isPlanPending(); }));
    EXPECT_FALSE(s.isFindingDuplicates());
    EXPECT_TRUE(s.shownPlan().isEmpty());
}

// The sorting rules read the files and folders once per choice of folder;
// copies arriving later only redo what they change, and the plan is the one
// a session that knew the copies from the start builds.
TEST(SessionPreview, sortingFactsAreGatheredOncePerFolderChoice)
{
    SessionWorld w;
    const QString desk = w.path(QStringLiteral("Desk"));
    const QString other = w.path(QStringLiteral("Other"));
    const QDateTime march(QDate(2024, 3, 1), QTime(10, 0), Qt::UTC);
    // Four files share the word "Acme" in two formats (a project); one of
    // them has the bytes of another file.
    sessionWriteFile(desk + QStringLiteral("/Acme offer.pdf"), "offer", march);
    sessionWriteFile(desk + QStringLiteral("/Acme notes.txt"), "notes", march);
    sessionWriteFile(desk + QStringLiteral("/Acme budget.txt"), "budget", march);
    sessionWriteFile(desk + QStringLiteral("/Acme plan.txt"), "same bytes", march.addDays(1));
    sessionWriteFile(desk + QStringLiteral("/plan.txt"), "same bytes", march);
    sessionWriteFile(desk + QStringLiteral("/Taxes/receipt.pdf"), "r", march);
    QDir().mkpath(desk + QStringLiteral("/.hidden"));
    QFile::link(desk + QStringLiteral("/Taxes"), desk + QStringLiteral("/Linked"));
    sessionWriteFile(other + QStringLiteral("/Invoice 7.pdf"), "i", march);
    Session &s = w.startScanned({desk, other}, true, FolderSystemKind::FileType);
    // The counter is compared with its value after the scan, so the test does not depend on what
    // scanning itself may have counted.
    const int before = s.sortFactsBuildCount();

    s.startOrganize();
    EXPECT_EQ(s.existingFolders(), QStringList{QStringLiteral("Taxes")}) << "no hidden folders, no links";
    // The search for copies still waits in the executor, so this plan is surely made without
    // knowing them.
    const QStringList withoutCopies = rowsOf(s.plan());
    EXPECT_EQ(s.sortFactsBuildCount(), before + 1);
    w.h.executor->drain();
    ASSERT_TRUE(sessionPumpUntil([&] { return !s.isFindingDuplicates(); }));
    QCoreApplication::processEvents();
    ASSERT_EQ(s.duplicates().size(), 1);
    const QStringList withCopies = rowsOf(s.plan());
    // Guards the next check: if the copies left the plan as it was, an unchanged counter would say
    // nothing about reuse.
    EXPECT_NE(withCopies, withoutCopies) << "the copy is sorted apart";
    EXPECT_EQ(s.sortFactsBuildCount(), before + 1) << "copies reuse the facts of the files";

    // A second session over the same files on disk reaches its plan without an earlier read of the
    // rows, so equal rows show that the reused facts left nothing out of date in the first
    // session.
    SessionWorld fresh;
    Session &f = fresh.startScanned({desk, other}, true, FolderSystemKind::FileType);
    f.startOrganize();
    fresh.h.executor->drain();
    ASSERT_TRUE(sessionPumpUntil([&] { return !f.isFindingDuplicates(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(rowsOf(f.plan()), withCopies);

    // The scan was given desk and then other, so index 1 is the folder with the single invoice.
    // Its facts are gathered anew, which makes the total before + 2.
    s.selectOrganizeFolder(s.summary()->folders.at(1));
    ASSERT_EQ(s.plan().size(), 1);
    EXPECT_EQ(s.sortFactsBuildCount(), before + 2) << "another folder, its own facts";
}
