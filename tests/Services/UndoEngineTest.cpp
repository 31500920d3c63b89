/*
 * Tests how a recorded cleanup is checked and taken back, using a sandbox on the real disk.
 * Journals come from two places: the fixture's apply runs the organizer, which moves files and
 * records its steps, while its journal helper saves a record without carrying out the steps, so a
 * test can describe a disk that does not match. Both move the shared clock on by a minute, which
 * gives successive batches distinct creation times. The tests then call blockers for a dry run or
 * undo for the real thing, and compare sentences, counts, the saved journal and the tree.
 * File-system subclasses passed to a store change case matching, count descriptors or interfere
 * midway.
 */
#include "Services/Organizer.h"
#include "Services/UndoStore.h"

#include "FaultyFileSystem.h"
#include "UndoFixtures.h"

#include <QDir>
#include <QFile>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

// Ends the reason when an undo stops after it has begun. An undo refused before its first step
// ends with "Nothing was moved." instead.
const QString suffix = QStringLiteral(" Nimbrel left everything else as it is.");

// A volume that matches names without regard to letter case, as FAT or a
// case-folding ext4 folder does; the files themselves stay on this disk.
struct CaseFoldingVolume : FileSystem
{
    // The path is ignored, so the whole volume folds case. Only the answer changes; lookups still
    // go to the case-sensitive or insensitive disk underneath.
    bool caseInsensitive(const QByteArray &) override { return true; }
};

// The real disk, counting how many descriptors are open at once.
struct CountingVolume : FileSystem
{
    int openNow = 0;
    // High-water mark of openNow. It is never lowered, so a short burst of open folders still
    // shows after they are closed.
    int mostOpen = 0;
    int open(int dirFd, const QByteArray &name, int flags, mode_t mode) override
    {
        const int fd = FileSystem::open(dirFd, name, flags, mode);
        // A failed open yields no descriptor and will have no matching close, so counting it would
        // leave openNow too high for good.
        if (fd >= 0)
            mostOpen = std::max(mostOpen, ++openNow);
        return fd;
    }
    void close(int fd) override
    {
        --openNow;
        FileSystem::close(fd);
    }
};

// Members are built in the order written, and store needs box for its folder and clock for its
// dates, so both must stay above it.
struct Undo : ::testing::Test
{
    UndoSandbox box;
    // Starts at noon UTC and moves only through advance, so expected dates can be worked out
    // exactly: the fifth batch of a test is created at 12:04.
    FixedClock clock{QDateTime(QDate(2025, 5, 2), QTime(12, 0), QTimeZone::utc()), QTimeZone::utc()};
    UndoStore store{box.storeDir(), FileSystem::real(), clock};

    ApplyResult apply(const QList<PlannedChange> &rows)
    {
        const ApplyResult result = Organizer::apply(rows, box.root(), store);
        // A stop is reported with its sentence, but the test runs on, so later expectations may
        // fail as a consequence.
        EXPECT_FALSE(result.stoppedReason) << result.stoppedReason.value_or(QString()).toStdString();
        clock.advance(60);
        return result;
    }
    // A hand-made journal of steps inside the sandbox, paths given relative to the root.
    UndoBatch journal(const QList<std::tuple<UndoAction::Kind, QString, QString>> &steps)
    {
        // Nothing is moved or created here. A test that wants the steps to look real must put the
        // files in their "to" places itself.
        UndoBatch batch;
        batch.id = QUuid::createUuid();
        batch.createdAt = clock.now();
        batch.sourceFolderPath = box.root();
        // Steps are kept in the order given, oldest first; undo and the dry run walk them from the
        // end. A createDirectory step names the same path twice.
        for (const auto &[kind, from, to] : steps)
            batch.actions.append({QUuid::createUuid(), kind, box.path(from), box.path(to)});
        EXPECT_TRUE(store.save(batch));
        clock.advance(60);
        return batch;
    }
};

using K = UndoAction::Kind;

}

// The cleanup makes Docs and Docs/2024, uses a folder that was already there, and changes only the
// letter case of a third name, so one undo meets all of these together.
TEST_F(Undo, RestoresEveryFileAndRemovesOnlyEmptyFoldersItMade)
{
    box.file(QStringLiteral("a.pdf"));
    box.file(QStringLiteral("b.jpg"));
    box.file(QStringLiteral("IMG.JPG"));
    box.folder(QStringLiteral("Existing"));
    const auto before = box.tree();
    const ApplyResult applied = apply({
        box.change(QStringLiteral("a.pdf"), QStringLiteral("2024_a.pdf"), QStringLiteral("Docs/2024")),
        box.change(QStringLiteral("b.jpg"), QStringLiteral("b.jpg"), QStringLiteral("Existing")),
        box.change(QStringLiteral("IMG.JPG"), QStringLiteral("img.jpg")),
    });
    // Added after the cleanup, so Docs is not empty when undo reaches it and has to stay, while
    // the emptied Docs/2024 can go.
    box.file(QStringLiteral("Docs/new note.txt"));

    const UndoResult result = store.undo(applied.batch.id);
    // Reads as three files restored, 2024 removed, Docs kept, no stop and no steps left. Existing
    // appears in neither list because the cleanup did not make it.
    EXPECT_EQ(result, (UndoResult{3, {QStringLiteral("2024")}, {QStringLiteral("Docs")}, std::nullopt, 0}));
    auto expected = before;
    // The tree map lists a folder with a trailing slash and empty content. A file made without
    // explicit content holds its own relative path.
    expected.insert(QStringLiteral("Docs/"), {});
    expected.insert(QStringLiteral("Docs/new note.txt"), "Docs/new note.txt");
    EXPECT_EQ(box.tree(), expected);
    const auto journal = store.load(applied.batch.id);
    // Steps leave the journal as they are undone, so an empty list means finished. The separate
    // file list survives, and still tells what the cleanup had moved.
    EXPECT_TRUE(journal->actions.isEmpty());
    EXPECT_EQ(journal->undoneAt, clock.now());
    EXPECT_EQ(journal->files, UndoFileRecord::from(applied.batch.actions));
    EXPECT_FALSE(store.latestUndoable());

    // Undoing again finds nothing to do and only moves the date on.
    clock.advance(5);
    EXPECT_EQ(store.undo(applied.batch.id), UndoResult{});
    EXPECT_EQ(store.load(applied.batch.id)->undoneAt, clock.now());
}

TEST_F(Undo, MissingJournalAndBlockedUndoTouchNothing)
{
    const UndoResult missing = store.undo(QUuid::createUuid());
    EXPECT_EQ(missing.stoppedReason, QStringLiteral("Nimbrel can’t find the undo record for this cleanup, so it can’t undo it. Your files haven’t been touched."));
    EXPECT_EQ(missing.remainingSteps, 0);

    // An unrelated file. Neither Docs nor Docs/a.pdf exists, so the recorded move has nothing to
    // bring back and the undo is refused with both steps remaining.
    box.file(QStringLiteral("x.pdf"));
    const UndoBatch batch = journal({{K::createDirectory, "Docs", "Docs"}, {K::move, "a.pdf", "Docs/a.pdf"}});
    const UndoResult blocked = store.undo(batch.id);
    EXPECT_EQ(blocked.stoppedReason, QStringLiteral("“a.pdf” isn’t where Nimbrel put it any more. It may have been moved, renamed or deleted since. Nothing was moved."));
    EXPECT_EQ(blocked.remainingSteps, 2);
    // The createDirectory step gives no entry: the list holds one record for the moved file, even
    // though nothing was undone.
    EXPECT_EQ(store.load(batch.id)->files, (QList<UndoFileRecord>{{box.path("a.pdf"), box.path("Docs/a.pdf")}}))
        << "the file list is written before the blockers are asked";
}

TEST_F(Undo, NewerCleanupsBlockOnlyWhenTheyTouchTheSamePaths)
{
    box.file(QStringLiteral("Docs/a.pdf"));
    // Created at 12:00. The journals after it are a minute apart, so the last two carry 12:04 and
    // 12:05, the times expected further down.
    const UndoBatch base = journal({{K::createDirectory, "Docs", "Docs"}, {K::move, "a.pdf", "Docs/a.pdf"}});
    journal({{K::move, "elsewhere/x", "elsewhere/y"}});                  // other paths
    // Its step lies inside Docs and stays in the journal, so the undoneAt date is what keeps it
    // from blocking.
    UndoBatch undone = journal({{K::move, "Docs/z", "Docs/zz"}});       // undone since
    undone.undoneAt = clock.now();
    store.save(undone);
    journal({});                                                        // no steps
    journal({{K::move, "q.pdf", "docs/Q.pdf"}, {K::move, "b.pdf", "DOCS/b.pdf"}});
    journal({{K::rename, "docs/A.PDF", "Docs/renamed.pdf"}});

    // Here docs, DOCS and Docs are three folders: only the last journal reaches into Docs.
    const QStringList sensitive = store.blockers(base);
    ASSERT_EQ(sensitive.size(), 1);
    // The two routes must agree: blockersOfAll answers for a whole list of journals at once,
    // blockers for a single one.
    EXPECT_EQ(store.blockersOfAll(store.loadAll()).value(base.id), sensitive);

    // Where the volume ignores letter case, they are one.
    CaseFoldingVolume volume;
    const UndoStore folding(box.storeDir(), volume, clock);
    const QStringList sentences = folding.blockers(base);
    ASSERT_EQ(sentences.size(), 2);
    for (const QString &s : sentences)
        EXPECT_TRUE(s.startsWith(QStringLiteral("A newer cleanup (")) && s.endsWith(QStringLiteral(") changed the same files or folders. Undo that one first, then this one.")))
            << s.toStdString();
    // Folding adds the 12:04 journal, which reached docs and DOCS, ahead of the 12:05 one that
    // blocked before.
    EXPECT_EQ(sentences[1], sensitive[0]);
    EXPECT_EQ(folding.blockersOfAll(folding.loadAll()).value(base.id), sentences) << "the history finds the same";
    // Older first, each dated in the user's locale and the clock's zone.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(folding.blockers(base)[0].section(QLatin1Char(')'), 0, 0).toStdString(), "A newer cleanup (May 2, 2025, 12:04 PM");
    EXPECT_EQ(folding.blockers(base)[1].section(QLatin1Char(')'), 0, 0).toStdString(), "A newer cleanup (May 2, 2025, 12:05 PM");
    QLocale::setDefault(saved);
    const UndoResult result = folding.undo(base.id);
    // Undo reports just the first blocker, the older of the two, although blockers returns both.
    EXPECT_EQ(result.stoppedReason, sentences.first() + QStringLiteral(" Nothing was moved."));
    EXPECT_EQ(result.remainingSteps, 2);
    EXPECT_TRUE(QFile::exists(box.path("Docs/a.pdf")));
}

TEST_F(Undo, DryRunWalksBackThroughSteps)
{
    // a.pdf went into a folder, then c.pdf took the name a.pdf: walking back frees a.pdf first.
    box.file(QStringLiteral("a.pdf"), "A");
    box.file(QStringLiteral("c.pdf"), "C");
    const ApplyResult applied = apply({box.change(QStringLiteral("a.pdf"), QStringLiteral("a.pdf"), QStringLiteral("Old")),
                                       box.change(QStringLiteral("c.pdf"), QStringLiteral("a.pdf"))});
    // Compared with the disk as it stands, the old place of a.pdf looks taken by the former c.pdf.
    // The dry run must count that file as already gone back to find no blocker.
    EXPECT_TRUE(store.blockers(applied.batch).isEmpty());
    EXPECT_EQ(store.undo(applied.batch.id).restoredCount, 2);
    EXPECT_EQ(undoReadFile(box.path("a.pdf")), "A");
    EXPECT_EQ(undoReadFile(box.path("c.pdf")), "C");

    // Several problems give one sentence each, in walking order.
    box.file(QStringLiteral("Gone/x.pdf"));
    box.file(QStringLiteral("taken.pdf"));
    box.file(QStringLiteral("new-taken.pdf"));
    box.file(QStringLiteral("moved.pdf"));
    // Each step breaks in its own way: no folder Vanished to return to, an old name in use, and a
    // file missing from a folder that exists. Sentences come newest step first, so the reverse of
    // this list.
    const UndoBatch broken = journal({{K::move, "Vanished/m.pdf", "moved.pdf"},
                                      {K::rename, "taken.pdf", "new-taken.pdf"},
                                      {K::move, "lost.pdf", "Gone/lost.pdf"}});
    EXPECT_EQ(store.blockers(broken), (QStringList{
                                          QStringLiteral("“lost.pdf” isn’t where Nimbrel put it any more. It may have been moved, renamed or deleted since."),
                                          QStringLiteral("Something else is now called “taken.pdf” in the original place."),
                                          QStringLiteral("The original folder “Vanished” is no longer there."),
                                      }));
}

TEST_F(Undo, StopsAtAnExternalChangeAndResumesLater)
{
    for (const char *name : {"1.pdf", "2.pdf", "3.pdf", "4.pdf"})
        box.file(QString::fromLatin1(name));
    QList<PlannedChange> rows;
    for (const char *name : {"1.pdf", "2.pdf", "3.pdf", "4.pdf"})
        rows << box.change(QString::fromLatin1(name), QStringLiteral("x") + QString::fromLatin1(name), QStringLiteral("Sorted"));
    const ApplyResult applied = apply(rows);
    // One step for making Sorted, then four moves.
    ASSERT_EQ(applied.batch.actions.size(), 5);

    // Taken back newest first: 4 and 3 go back, then 2's old name turns up taken.
    FaultyFileSystem meanwhile(FileSystem::Op::rename, 2, 0, [&] { box.file(QStringLiteral("2.pdf"), "someone else's"); });
    const UndoResult stopped = UndoStore(box.storeDir(), meanwhile, clock).undo(applied.batch.id);
    EXPECT_EQ(stopped.stoppedReason, QStringLiteral("Something else is already named “2.pdf” in the original place.") + suffix);
    EXPECT_EQ(stopped.restoredCount, 2);
    EXPECT_EQ(stopped.remainingSteps, 3);
    // What remains is the start of the original list: making Sorted and the moves of 1 and 2. The
    // steps for 3 and 4 were dropped as they were undone, which is what makes resuming possible.
    EXPECT_EQ(store.load(applied.batch.id)->actions, applied.batch.actions.mid(0, 3));
    EXPECT_EQ(store.latestUndoable()->id, applied.batch.id);

    QFile::remove(box.path("2.pdf"));
    const UndoResult resumed = store.undo(applied.batch.id);
    // The count covers this run alone, so 2 and not 4. Sorted is empty by now and is removed.
    EXPECT_EQ(resumed, (UndoResult{2, {QStringLiteral("Sorted")}, {}, std::nullopt, 0}));
    EXPECT_EQ(box.tree(), (QMap<QString, QByteArray>{{"1.pdf", "1.pdf"}, {"2.pdf", "2.pdf"}, {"3.pdf", "3.pdf"}, {"4.pdf", "4.pdf"}}));
}

TEST_F(Undo, FoldersOnlyAndDeletedFolders)
{
    box.folder(QStringLiteral("A"));
    box.folder(QStringLiteral("B"));
    QFile::link(box.path("B"), box.path("L"));
    // Walked back from L to A. The link leads to an empty folder, so following it would make L
    // look removable; it must be judged as a link. Deleted is already gone and is reported neither
    // as removed nor as kept.
    const UndoBatch batch = journal({{K::createDirectory, "A", "A"}, {K::createDirectory, "Deleted", "Deleted"},
                                     {K::createDirectory, "L", "L"}});
    EXPECT_EQ(store.undo(batch.id), (UndoResult{0, {QStringLiteral("A")}, {QStringLiteral("L")}, std::nullopt, 0}));
    EXPECT_TRUE(QFileInfo(box.path("L")).isSymLink()) << "a link in place of a made folder is kept";
    EXPECT_TRUE(QFileInfo::exists(box.path("B")));
}

TEST_F(Undo, CaseOnlyRenameGoesBack)
{
    box.file(QStringLiteral("IMG.JPG"), "photo");
    const ApplyResult applied = apply({box.change(QStringLiteral("IMG.JPG"), QStringLiteral("img.jpg"))});
    EXPECT_EQ(applied.batch.actions.first().kind, K::rename);
    // On a volume that ignores case, IMG.JPG would seem to exist already because it is the renamed
    // file itself, and that must not count as a collision.
    EXPECT_TRUE(store.blockers(applied.batch).isEmpty());
    EXPECT_EQ(store.undo(applied.batch.id).restoredCount, 1);
    EXPECT_EQ(box.tree(), (QMap<QString, QByteArray>{{"IMG.JPG", "photo"}}));

    // On Linux the other spelling can be a different file: a real collision.
    const ApplyResult again = apply({box.change(QStringLiteral("IMG.JPG"), QStringLiteral("img.jpg"))});
    box.file(QStringLiteral("IMG.JPG"), "a new file");
    EXPECT_EQ(store.blockers(again.batch), QStringList{QStringLiteral("Something else is now called “IMG.JPG” in the original place.")});
}

// A cleanup that reached more folders than a process may keep open is still
// checked whole: the dry run holds a bounded number of folders at a time.
TEST_F(Undo, DryRunOfManyFoldersHoldsFewOpen)
{
    // Gives 600 steps over 300 folders, with the files really in place, so that the dry run has no
    // reason to end early.
    QList<std::tuple<UndoAction::Kind, QString, QString>> steps;
    for (int i = 0; i < 300; ++i) {
        const QString folder = QStringLiteral("F%1").arg(i);
        steps.append({K::createDirectory, folder, folder});
        box.file(folder + QStringLiteral("/f.pdf"), "x");
        steps.append({K::move, QStringLiteral("f%1.pdf").arg(i), folder + QStringLiteral("/f.pdf")});
    }
    const UndoBatch batch = journal(steps);
    CountingVolume volume;
    const UndoStore counted(box.storeDir(), volume, clock);
    // The baseline after construction, so descriptors the store itself keeps are not mistaken for
    // leaks of the dry run.
    const int heldByTheStore = volume.openNow;
    EXPECT_TRUE(counted.blockers(batch).isEmpty());
    EXPECT_EQ(volume.openNow, heldByTheStore) << "the dry run closes what it opened";
    // Well below the 300 folders visited, so holding one descriptor per folder until the end would
    // fail here.
    EXPECT_LE(volume.mostOpen, 130);

    // A file gone from the last folder is still found.
    QFile::remove(box.path(QStringLiteral("F299/f.pdf")));
    EXPECT_EQ(counted.blockers(batch), QStringList{QStringLiteral("“f.pdf” isn’t where Nimbrel put it any more. It may have been moved, renamed or deleted since.")});
}
