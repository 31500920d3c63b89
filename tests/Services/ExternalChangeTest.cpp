/*
 * Runs Organizer::apply and UndoStore::undo on a sandbox and changes its folders from a hook in
 * the middle of the run. FaultyFileSystem fires the hook at the k-th call of one kind of
 * operation; the error passed is 0, so the engine meets a changed disk and not an injected error
 * code. Results are checked against the returned value, the tree on disk and the journal as a new
 * UndoStore reads it. The call counts depend on the engine's order of work: an added or dropped
 * write or mkdir shifts the moment of the change.
 */
#include "Services/Organizer.h"
#include "Services/UndoStore.h"

#include "FaultyFileSystem.h"
#include "UndoFixtures.h"

#include <QDir>
#include <QFile>
#include <QTimeZone>

#include <gtest/gtest.h>

// The folder changes under the engine between its steps: it stops or skips
// with the right sentence, follows no swapped-in link, and loses nothing.
namespace {

using Op = FileSystem::Op;

// Swaps the folder for a link to a folder outside the root.
void swapForLink(const UndoSandbox &box, const QString &relative)
{
    const QString outside = box.storeDir() + QStringLiteral("/../outside");
    QDir().mkpath(outside);
    // The real folder is moved aside, not deleted, so its files still show up in the sandbox tree
    // and a test can put it back later.
    QDir().rename(box.path(relative), box.path(relative + QStringLiteral("-real")));
    QFile::link(outside, box.path(relative));
}

}

TEST(ExternalChange, DuringApply)
{
    const struct Case {
        const char *label;
        // An empty destination keeps the file in its folder, as in the rename of IMG.JPG to
        // img.jpg.
        QList<std::tuple<QString, QString, QString>> rows; // file, new name, destination
        Op op;
        // Which call of op triggers the change. An apply first writes the empty journal, then the
        // intent of its first step, so write 2 lands after the intent is prepared but before the
        // move or mkdir itself.
        int k;
        std::function<void(const UndoSandbox &)> change;
        // Empty when the apply is expected to run to its end.
        QString stop;
        // Files passed over without stopping. In the first case b.pdf vanishes during the rename
        // of a.pdf, so it is listed here while stop stays empty.
        QStringList skipped;
    } cases[] = {
        {"file deleted before its turn",
         {{"a.pdf", "x.pdf", "Docs"}, {"b.pdf", "y.pdf", "Docs"}}, Op::rename, 1,
         [](const UndoSandbox &box) { QFile::remove(box.path("b.pdf")); }, {}, {"b.pdf"}},
        {"other spelling appears as another file",
         {{"IMG.JPG", "img.jpg", ""}}, Op::rename, 1,
         [](const UndoSandbox &box) { box.file("img.jpg", "someone else's"); },
         "Nimbrel couldn’t move “IMG.JPG” (something is already named “img.jpg” there). It stopped there. Nothing else was touched.", {}},
        {"target name taken just before the move",
         {{"a.pdf", "x.pdf", "Docs"}}, Op::rename, 1,
         [](const UndoSandbox &box) { box.file("Docs/x.pdf", "someone else's"); },
         "Nimbrel couldn’t move “a.pdf” (something is already named “x.pdf” there). It stopped there. Nothing else was touched.", {}},
        {"destination swapped for a link before a move",
         {{"a.pdf", "x.pdf", "Docs"}}, Op::write, 2, [](const UndoSandbox &box) { swapForLink(box, "Docs"); },
         "Nimbrel couldn’t move “a.pdf” (Not a directory). It stopped there. Nothing else was touched.", {}},
        {"parent swapped for a link before a folder is made",
         {{"a.pdf", "x.pdf", "Docs/Sub"}}, Op::write, 2, [](const UndoSandbox &box) { swapForLink(box, "Docs"); },
         "Nimbrel couldn’t create the folder “Sub” (Not a directory). It stopped there.", {}},
        {"folder made by someone else meanwhile",
         {{"a.pdf", "x.pdf", "New"}}, Op::mkdir, 1000, {}, {}, {}},
    };
    for (const Case &c : cases) {
        UndoSandbox box;
        // Each case gets all four files, whichever its rows use. Docs/keep.txt makes Docs exist
        // beforehand, so a move into Docs needs no folder step and its intent is the second write.
        for (const char *name : {"a.pdf", "b.pdf", "IMG.JPG", "Docs/keep.txt"})
            box.file(QString::fromLatin1(name));
        const auto before = box.tree();
        QList<PlannedChange> rows;
        for (const auto &[file, name, destination] : c.rows)
            rows << box.change(file, name, destination);
        // A case may have no change, and calling an empty std::function would throw.
        FaultyFileSystem fs(c.op, c.k, 0, [&] { if (c.change) c.change(box); });
        FixedClock clock(QDateTime(QDate(2025, 1, 1), QTime(8, 0), QTimeZone::utc()), QTimeZone::utc());
        const ApplyResult result = Organizer::apply(rows, box.root(), UndoStore(box.storeDir(), fs, clock));
        EXPECT_EQ(result.stoppedReason.value_or(QString()), c.stop) << c.label;
        QStringList skipped;
        for (const ApplySkip &skip : result.skipped)
            skipped << skip.name;
        EXPECT_EQ(skipped, c.skipped) << c.label;
        // Anything in here would have been written through the swapped-in link. QDir also reports
        // a folder that doesn't exist as empty, so the check holds for cases without a swap.
        EXPECT_TRUE(QDir(box.storeDir() + QStringLiteral("/../outside")).isEmpty()) << c.label;
        // Every original file is still somewhere, and each journalled step is where the journal says.
        const auto after = box.tree();
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            // Folder keys end in a slash and have no content to look for; b.pdf is left out
            // because the first case deletes it on purpose.
            if (!it.key().endsWith(QLatin1Char('/')) && it.key() != QLatin1String("b.pdf")) {
                // Looks for the content under any path, since a file may have been moved or may
                // now sit in Docs-real.
                EXPECT_TRUE(after.values().contains(it.value())) << c.label << " lost " << it.key().toStdString();
            }
        }
        // Loading reconciles the journal with the disk, so an intent whose move didn't happen is
        // not expected among the actions. value() throws if there is no journal, even after a
        // stop.
        const UndoBatch journal = UndoStore(box.storeDir()).load(result.batch.id).value();
        for (const UndoAction &a : journal.actions) {
            if (a.kind != UndoAction::Kind::createDirectory) {
                // Cuts the root and its slash to get the key in the earlier tree: with root "/r",
                // "/r/a.pdf" becomes "a.pdf".
                EXPECT_EQ(undoReadFile(a.toPath), before.value(a.fromPath.mid(box.root().size() + 1))) << c.label;
            }
        }
    }

    // A folder that turns up between the check and mkdir is used, never recorded as made.
    UndoSandbox box;
    box.file("a.pdf");
    FaultyFileSystem fs(Op::mkdir, 2, 0, [&] { box.folder("New"); });
    const ApplyResult result = Organizer::apply({box.change("a.pdf", "a.pdf", "New")}, box.root(), UndoStore(box.storeDir(), fs));
    EXPECT_FALSE(result.stoppedReason);
    // The move alone: a second action would mean that New was recorded as made by the apply. It is
    // an ASSERT because the next line reads element 0.
    ASSERT_EQ(result.batch.actions.size(), 1);
    EXPECT_EQ(result.batch.actions[0].kind, UndoAction::Kind::move);
    // Undo empties New again but must leave it, as the journal doesn't claim it.
    EXPECT_EQ(UndoStore(box.storeDir()).undo(result.batch.id).removedFolders, QStringList{});
    EXPECT_TRUE(QFileInfo(box.path("New")).isDir());
}

TEST(ExternalChange, DuringUndo)
{
    UndoSandbox box;
    box.file("a.pdf");
    box.file("b.pdf");
    const auto before = box.tree();
    const ApplyResult applied = Organizer::apply({box.change("a.pdf", "x.pdf", "Docs"), box.change("b.pdf", "y.pdf", "Docs")},
                                                 box.root(), UndoStore(box.storeDir()));
    ASSERT_FALSE(applied.stoppedReason);

    // y.pdf goes back (writes: the file list, then y's intent); then the
    // folder holding x.pdf is swapped for a link.
    FaultyFileSystem fs(Op::write, 3, 0, [&] { swapForLink(box, "Docs"); });
    // Undo works backwards through the steps, so y.pdf, moved last, is the first to go back.
    const UndoResult stopped = UndoStore(box.storeDir(), fs).undo(applied.batch.id);
    EXPECT_EQ(stopped.stoppedReason, QStringLiteral("Nimbrel couldn’t move “x.pdf” back (Not a directory). Nimbrel left everything else as it is."));
    EXPECT_EQ(stopped.restoredCount, 1);
    // The apply recorded three steps: making Docs and two moves. With y.pdf back, the move of
    // x.pdf and the folder remain.
    EXPECT_EQ(stopped.remainingSteps, 2);
    EXPECT_TRUE(QDir(box.storeDir() + QStringLiteral("/../outside")).isEmpty());

    // Once the folder is back, the undo resumes where it stopped.
    QFile::remove(box.path("Docs"));
    // The link had to go first to free the name. Docs-real still holds x.pdf, so the journal's
    // path is valid again after this rename.
    QDir().rename(box.path("Docs-real"), box.path("Docs"));
    // A new store without the hook has to find its place from the journal on disk alone.
    const UndoResult resumed = UndoStore(box.storeDir()).undo(applied.batch.id);
    EXPECT_FALSE(resumed.stoppedReason);
    // Also shows that Docs is gone, since the tree lists even empty folders.
    EXPECT_EQ(undoDescribe(box.tree()), undoDescribe(before));
}
