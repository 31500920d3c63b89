/*
 * Runs the history list over real undo journals on disk and checks what its cards show and do. A
 * test writes cleanups with HistoryWorld::write(), then calls open(), which starts a session,
 * attaches the model and loads the list; after that it reads roles by row or by batch. Session
 * work waits in a manual executor until drain(), which lets a test look at the state halfway
 * through an undo. File rows and background searches arrive through the event loop instead and are
 * awaited with sessionPumpUntil().
 */
#include "App/History/HistoryFileRows.h"
#include "App/History/HistoryListModel.h"

#include "SessionFixtures.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace {

using Status = HistoryListModel::Status;

// Cleanups written straight into a session's undo store, each in its own
// folder of a private tree, and the History list over that session.
class HistoryWorld
{
public:
    // Dates and labels are compared as English text, and the default locale holds for the whole
    // process, so it is set before the model exists and replaced by the C locale afterwards.
    HistoryWorld() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    ~HistoryWorld() { QLocale::setDefault(QLocale::c()); }

    // Tests fill this by position, as in {folder, moves(2), 5, true, 40, 90, -1, false, true}, so
    // the order of the fields is part of each call. A new field belongs at the end, with a
    // default.
    struct Cleanup
    {
        QString folder;
        // Old name -> new name; the new one lands in "<folder>/Sorted".
        QList<std::pair<QString, QString>> moves;
        // Counted from 10:00 UTC on 2 May 2025. It also sets the place in the list, newest first:
        // cleanups at 0, 10 and 20 are listed as 20, 10, 0.
        int minutesAfterStart = 0;
        // False leaves the list of files out of the journal; the steps stay, and they alone are
        // enough for an undo.
        bool withFiles = true;
        std::optional<int> before = 40;
        std::optional<int> after = 90;
        // The file steps still in the journal, from the first; -1 for all.
        int remainingMoves = -1;
        bool undone = false;
        // Leaves the moved files off the disk, so each one blocks the undo.
        bool filesGone = false;
    };

    QString path(const QString &relative) const { return root.filePath(relative); }

    // Builds one journal and the files on disk that go with it, and returns the batch so that a
    // test can find its card later. The journal gets a step for making the Sorted folder, then one
    // move for each file still to be undone.
    UndoBatch write(const Cleanup &c)
    {
        UndoBatch batch;
        batch.id = QUuid::createUuid();
        batch.createdAt = QDateTime(QDate(2025, 5, 2), QTime(10, 0), QTimeZone::utc()).addSecs(60 * c.minutesAfterStart);
        batch.sourceFolderPath = path(c.folder);
        const QString sorted = path(c.folder + QStringLiteral("/Sorted"));
        // This step stays when remainingMoves is 0, which gives a cleanup with only its folder
        // left to undo.
        batch.actions.append({QUuid::createUuid(), UndoAction::Kind::createDirectory, sorted, sorted});
        QList<UndoFileRecord> records;
        for (qsizetype i = 0; i < c.moves.size(); ++i) {
            const QString from = path(c.folder + u'/' + c.moves.at(i).first);
            const QString to = sorted + u'/' + c.moves.at(i).second;
            // The record keeps every file, even one whose step is gone. Three records beside one
            // remaining move is how a partly undone cleanup looks.
            records.append({from, to});
            // With remainingMoves 1 of three files, the first lies in Sorted and has its step; the
            // other two are written under their old names, as if already put back.
            if (c.remainingMoves < 0 || i < c.remainingMoves) {
                batch.actions.append({QUuid::createUuid(), UndoAction::Kind::move, from, to});
                if (!c.filesGone)
                    sessionWriteFile(to, c.moves.at(i).first.toUtf8());
            } else {
                sessionWriteFile(from, c.moves.at(i).first.toUtf8());
            }
        }
        // Needed when no file was written into Sorted, as with filesGone or no remaining moves.
        QDir().mkpath(sorted);
        if (c.withFiles)
            batch.files = records;
        // An undone cleanup has no steps and a time stamp, here one hour after it was made. Only
        // the journal says so: the files written above stay in Sorted.
        if (c.undone) {
            batch.actions.clear();
            batch.undoneAt = batch.createdAt.addSecs(3600);
        }
        batch.tidyBefore = c.before;
        batch.tidyAfter = c.after;
        // EXPECT and not ASSERT, as a fatal check cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(UndoStore(h.undoDir()).save(batch));
        return batch;
    }

    // Starts the session, shows the history and loads it to the end.
    HistoryListModel &open()
    {
        Session &session = h.start();
        model = std::make_unique<HistoryListModel>();
        // Attached while the model is still empty, so the loading itself is checked too.
        tester = std::make_unique<QAbstractItemModelTester>(model.get(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        model->setClock(h.clock);
        model->setSession(&session);
        model->reload();
        h.executor->drain();
        return *model;
    }

    QVariant role(int row, int role) const { return model->data(model->index(row), role); }
    // Looks the row up by id on each call, so it still finds the card after a search has moved or
    // removed others.
    QVariant role(const UndoBatch &batch, int role) const
    {
        const int row = model->rowOf(batch.id.toString(QUuid::WithoutBraces));
        EXPECT_GE(row, 0);
        return model->data(model->index(row), role);
    }
    // A card's file rows model, watched by a model tester.
    HistoryFileRows *fileRows(const QVariant &files)
    {
        auto *rows = files.value<HistoryFileRows *>();
        EXPECT_NE(rows, nullptr);
        // One tester for each rows model, however often it is asked for. The map keeps them alive
        // to the end, and shared_ptr gives QHash a value it can copy.
        if (rows && !rowTesters.contains(rows))
            rowTesters.insert(rows, std::make_shared<QAbstractItemModelTester>(
                                        rows, QAbstractItemModelTester::FailureReportingMode::Fatal));
        return rows;
    }
    // A card's listed files (all of them: nothing here sets a window), once
    // they have all come in.
    template<typename Card>
    QVariantList files(const Card &card)
    {
        // card may be a row number or a batch; the matching role() overload is picked by its type.
        HistoryFileRows *rows = fileRows(role(card, HistoryListModel::FilesRole));
        if (!rows)
            return {};
        // Rows come in a few at a time, so reading at once could see just the first of them.
        EXPECT_TRUE(sessionPumpUntil([&] { return !rows->filling(); }));
        QVariantList out;
        for (int i = 0; i < rows->rowCount(); ++i) {
            const QModelIndex at = rows->index(i);
            out.append(QVariantMap{
                {QStringLiteral("record"), at.data(HistoryFileRows::RecordRole)},
                {QStringLiteral("oldName"), at.data(HistoryFileRows::OldNameRole)},
                {QStringLiteral("newPath"), at.data(HistoryFileRows::NewPathRole)},
                {QStringLiteral("accessibleName"), at.data(HistoryFileRows::AccessibleNameRole)},
            });
        }
        EXPECT_EQ(out.size(), rows->total());
        return out;
    }
    // Counts without waiting for the rows to come in. -1 stands for a missing model and matches no
    // expected count.
    int fileTotal(const UndoBatch &batch)
    {
        HistoryFileRows *rows = fileRows(role(batch, HistoryListModel::FilesRole));
        return rows ? rows->total() : -1;
    }

    QStringList folders() const
    {
        QStringList names;
        for (int row = 0; row < model->rowCount(); ++row)
            names << role(row, HistoryListModel::FolderNameRole).toString();
        return names;
    }

    // Destroyed from the bottom up: the row testers first, then the list's tester and the model,
    // then the harness with the session the model points to, and the folder tree last. Another
    // order could leave a model or tester with a dangling pointer.
    QTemporaryDir root;
    SessionHarness h;
    std::unique_ptr<HistoryListModel> model;
    std::unique_ptr<QAbstractItemModelTester> tester;
    QHash<HistoryFileRows *, std::shared_ptr<QAbstractItemModelTester>> rowTesters;
};

QString idOf(const UndoBatch &batch)
{
    return batch.id.toString(QUuid::WithoutBraces);
}

TEST(HistoryListModel, EmptyHistory)
{
    HistoryWorld w;
    HistoryListModel &model = w.open();
    EXPECT_TRUE(model.historyEmpty());
    EXPECT_EQ(model.rowCount(), 0);
    // A term typed into a history with no cleanups does not count as a search without a match.
    model.setQuery(QStringLiteral("img"));
    EXPECT_FALSE(model.noMatch());
}

TEST(HistoryListModel, SearchFindsFileNamesAndCountsThem)
{
    HistoryWorld w;
    w.write({QStringLiteral("Downloads"),
             {{QStringLiteral("IMG_0001.JPG"), QStringLiteral("2024-01-01 Beach.jpg")},
              {QStringLiteral("invoice.pdf"), QStringLiteral("2024-02-03 Invoice ACME.pdf")}},
             0});
    w.write({QStringLiteral("Desktop"), {{QStringLiteral("Screenshot 1.png"), QStringLiteral("2024-03-01 Screenshot.png")}}, 10});
    w.write({QStringLiteral("Documents"),
             {{QStringLiteral("notes.txt"), QStringLiteral("2024-04-01 Notes.txt")},
              {QStringLiteral("IMG_0002.JPG"), QStringLiteral("2024-04-02 Garden.jpg")},
              {QStringLiteral("img-scan.png"), QStringLiteral("2024-04-03 Scan.png")}},
             20});
    HistoryListModel &model = w.open();

    // One model takes these in turn, so the last row also shows that clearing a search brings the
    // cards back. Spaces around the term are dropped and case is ignored. "img" finds IMG_0001
    // and, in Documents, IMG_0002 and img-scan: 3 files in 2 cleanups. "Sorted" is in each new
    // path but in no file name, so it finds nothing.
    const struct {
        const char *query;
        QStringList folders;
        const char *resultLine;
        const char *noMatchTitle;
    } cases[] = {
        {"", {"Documents", "Desktop", "Downloads"}, "", ""},
        {" \t ", {"Documents", "Desktop", "Downloads"}, "", ""},
        {"img", {"Documents", "Downloads"}, "3 files in 2 cleanups", ""},
        {"  BEACH ", {"Downloads"}, "1 file in 1 cleanup", ""},
        {"scan", {"Documents"}, "1 file in 1 cleanup", ""},
        {"2024-04", {"Documents"}, "3 files in 1 cleanup", ""},
        {"Sorted", {}, "", "No file called “Sorted”"},
        {" zzz ", {}, "", "No file called “zzz”"},
        {"", {"Documents", "Desktop", "Downloads"}, "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.query);
        model.setQuery(QString::fromUtf8(c.query));
        EXPECT_EQ(w.folders(), c.folders);
        EXPECT_EQ(model.resultLine(), QString::fromUtf8(c.resultLine));
        EXPECT_EQ(model.noMatch(), !QString::fromUtf8(c.noMatchTitle).isEmpty());
        EXPECT_EQ(model.noMatchTitle(), QString::fromUtf8(c.noMatchTitle));
        EXPECT_FALSE(model.historyEmpty());
        // While searching each card lists only its matching files, open and without a toggle.
        for (int row = 0; row < model.rowCount(); ++row) {
            const QVariantList files = w.files(row);
            EXPECT_EQ(w.role(row, HistoryListModel::ShowToggleRole).toBool(), !model.searching());
            EXPECT_EQ(w.role(row, HistoryListModel::ShowFilesRole).toBool(), model.searching());
            EXPECT_EQ(files.isEmpty(), !model.searching());
            for (const QVariant &file : files) {
                const QVariantMap map = file.toMap();
                // Only the part after the last slash counts, so the folder name cannot make a
                // match.
                EXPECT_TRUE(map.value("oldName").toString().contains(model.term(), Qt::CaseInsensitive)
                            || map.value("newPath").toString().section(u'/', -1).contains(model.term(), Qt::CaseInsensitive));
            }
        }
    }
}

// A long history is searched on the pool: the rows keep the previous result
// until the new one lands, and a term typed meanwhile wins over the older one
// still on its way.
TEST(HistoryListModel, LongHistoryIsSearchedInTheBackground)
{
    HistoryWorld w;
    w.write({QStringLiteral("Documents"),
             {{QStringLiteral("IMG_1.JPG"), QStringLiteral("2024-05-01 IMG_1.JPG")},
              {QStringLiteral("invoice.pdf"), QStringLiteral("2024-05-02 invoice.pdf")}},
             0});
    w.write({QStringLiteral("Downloads"), {{QStringLiteral("img_2.png"), QStringLiteral("2024-05-03 img_2.png")}}, 1});
    HistoryListModel &model = w.open();
    // With a limit of 0 even these three files are too many to search on the spot.
    model.setMatchInPlaceLimit(0);
    const QStringList both{QStringLiteral("Downloads"), QStringLiteral("Documents")};
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);

    // Alone, this search would leave just Documents. Its result is still on its way, so both cards
    // stay.
    model.setQuery(QStringLiteral("invoice"));
    EXPECT_TRUE(model.matchPending());
    EXPECT_EQ(w.folders(), both);
    model.setQuery(QStringLiteral("img"));
    ASSERT_TRUE(sessionPumpUntil([&] { return !model.matchPending(); }));
    // The term "img" matches both cleanups and "invoice" one, so a removed row could come only
    // from the older search. The folders are the same before and after; the result line is what
    // tells that the new search landed.
    EXPECT_EQ(w.folders(), both);
    EXPECT_EQ(model.resultLine(), QStringLiteral("2 files in 2 cleanups"));
    EXPECT_EQ(removed.count(), 0) << "the superseded search showed";
    EXPECT_EQ(w.files(0).size(), 1);

    model.setQuery(QStringLiteral("INVOICE"));
    ASSERT_TRUE(sessionPumpUntil([&] { return !model.matchPending(); }));
    EXPECT_EQ(w.folders(), QStringList{QStringLiteral("Documents")});
    EXPECT_EQ(model.resultLine(), QStringLiteral("1 file in 1 cleanup"));

    // No search: every cleanup again, on the spot.
    model.setQuery(QString());
    EXPECT_FALSE(model.matchPending());
    EXPECT_EQ(w.folders(), both);
}

TEST(HistoryListModel, CardStatusFollowsTheJournal)
{
    HistoryWorld w;
    const auto moves = [](int n) {
        QList<std::pair<QString, QString>> list;
        for (int i = 0; i < n; ++i)
            list.append({QStringLiteral("file %1.txt").arg(i), QStringLiteral("2024 file %1.txt").arg(i)});
        return list;
    };
    struct Case {
        HistoryWorld::Cleanup cleanup;
        Status status;
        const char *badge;
        const char *undoTitle; // empty: no undo button
        bool undoEnabled;
    };
    // The status comes from the steps left in the journal. One of three moves left, or no move but
    // the folder step, counts as partly undone and can be continued. A journal without its list of
    // files is still undoable, as its steps are complete. Where the moved files are gone the
    // button stays but is disabled.
    const Case cases[] = {
        {{QStringLiteral("undoable"), moves(2), 0}, Status::Undoable, "Can be undone", "Undo this cleanup…", true},
        {{QStringLiteral("no-files-list"), moves(2), 1, false}, Status::Undoable, "Can be undone", "Undo this cleanup…", true},
        {{QStringLiteral("undone"), moves(2), 2, true, 40, 90, -1, true}, Status::Undone, "Undone", "", false},
        {{QStringLiteral("partly"), moves(3), 3, true, 40, 90, 1}, Status::PartlyUndone, "Partly undone", "Undo the rest…", true},
        {{QStringLiteral("only-folders-left"), moves(2), 4, true, 40, 90, 0}, Status::PartlyUndone, "Partly undone",
         "Undo the rest…", true},
        {{QStringLiteral("gone"), moves(2), 5, true, 40, 90, -1, false, true}, Status::Blocked, "Can’t undo right now",
         "Undo this cleanup…", false},
    };
    QList<UndoBatch> batches;
    for (const Case &c : cases)
        batches.append(w.write(c.cleanup));
    // A journal whose steps are all gone without an undo stamp: nothing left to undo.
    UndoBatch empty = w.write({QStringLiteral("nothing-left"), moves(1), 6});
    // Saved again under the same id, so it takes the place of the first journal. The file list and
    // scores stay in it, which is why the card keeps both sections below.
    empty.actions.clear();
    ASSERT_TRUE(UndoStore(w.h.undoDir()).save(empty));

    w.open();
    for (qsizetype i = 0; i < batches.size(); ++i) {
        const Case &c = cases[i];
        SCOPED_TRACE(c.cleanup.folder.toStdString());
        const UndoBatch &batch = batches.at(i);
        EXPECT_EQ(w.role(batch, HistoryListModel::StatusRole).value<Status>(), c.status);
        EXPECT_EQ(w.role(batch, HistoryListModel::BadgeTextRole).toString(), QString::fromUtf8(c.badge));
        // An empty title starts with the closing zero, so this reads as: a button where a title is
        // expected.
        EXPECT_EQ(w.role(batch, HistoryListModel::ShowUndoRole).toBool(), *c.undoTitle != 0);
        if (*c.undoTitle) {
            EXPECT_EQ(w.role(batch, HistoryListModel::UndoTitleRole).toString(), QString::fromUtf8(c.undoTitle));
        }
        EXPECT_EQ(w.role(batch, HistoryListModel::UndoEnabledRole).toBool(), c.undoEnabled);
        EXPECT_EQ(w.role(batch, HistoryListModel::UndoneLineRole).toString().startsWith(QStringLiteral("Undone on ")),
                  c.status == Status::Undone);
        EXPECT_EQ(w.role(batch, HistoryListModel::BlockersRole).toStringList().isEmpty(), c.status != Status::Blocked)
            << w.role(batch, HistoryListModel::BlockersRole).toStringList().join(u'|').toStdString();
        EXPECT_EQ(w.role(batch, HistoryListModel::UndoHintRole).toString(),
                  c.status == Status::Blocked ? QStringLiteral("Not available. The reasons are listed above.")
                                              : QStringLiteral("Puts every file back. Asks first."));
    }
    EXPECT_EQ(w.role(empty, HistoryListModel::StatusRole).value<Status>(), Status::NothingLeft);
    EXPECT_EQ(w.role(empty, HistoryListModel::BadgeTextRole).toString(), QString());
    EXPECT_FALSE(w.role(empty, HistoryListModel::ShowUndoRole).toBool());
    EXPECT_TRUE(w.role(empty, HistoryListModel::ShowFileSectionRole).toBool());
    EXPECT_TRUE(w.role(empty, HistoryListModel::HasScoresRole).toBool());
}

TEST(HistoryListModel, HeaderScoresAndToggle)
{
    HistoryWorld w;
    const UndoBatch one = w.write({QStringLiteral("One"), {{QStringLiteral("a.txt"), QStringLiteral("b.txt")}}, 0, true, 0, 100});
    const UndoBatch two = w.write({QStringLiteral("Two"),
                                   {{QStringLiteral("a.txt"), QStringLiteral("b.txt")}, {QStringLiteral("c.txt"), QStringLiteral("d.txt")}},
                                   1, true, std::nullopt, 70});
    HistoryListModel &model = w.open();

    EXPECT_EQ(w.role(one, HistoryListModel::FolderNameRole).toString(), QStringLiteral("One"));
    EXPECT_TRUE(w.role(one, HistoryListModel::DateLineRole).toString().startsWith(QStringLiteral("May 2, 2025, ")));
    EXPECT_TRUE(w.role(one, HistoryListModel::DateLineRole).toString().endsWith(QStringLiteral(" · 1 file")));
    EXPECT_TRUE(w.role(two, HistoryListModel::DateLineRole).toString().endsWith(QStringLiteral(" · 2 files")));
    EXPECT_EQ(w.role(one, HistoryListModel::ToggleTitleRole).toString(), QStringLiteral("Show the file"));
    EXPECT_EQ(w.role(two, HistoryListModel::ToggleTitleRole).toString(), QStringLiteral("Show all 2 files"));

    // A score of 0 is a score, not a missing one. On the second card the score before is missing,
    // and the 70 afterwards is not enough to show scores. The bands run from 0 for a score of 0 to
    // 4 for 100.
    EXPECT_TRUE(w.role(one, HistoryListModel::HasScoresRole).toBool());
    EXPECT_EQ(w.role(one, HistoryListModel::BeforeBandRole).toInt(), 0);
    EXPECT_EQ(w.role(one, HistoryListModel::AfterBandRole).toInt(), 4);
    EXPECT_EQ(w.role(one, HistoryListModel::ScoreLabelRole).toString(), QStringLiteral("Tidy score went from 0 to 100"));
    EXPECT_FALSE(w.role(two, HistoryListModel::HasScoresRole).toBool());

    model.setExpanded(idOf(two), true);
    EXPECT_EQ(w.role(two, HistoryListModel::ToggleTitleRole).toString(), QStringLiteral("Hide files"));
    const QVariantList files = w.files(two);
    ASSERT_EQ(files.size(), 2);
    EXPECT_EQ(files.at(1).toMap().value("oldName").toString(), QStringLiteral("c.txt"));
    EXPECT_EQ(files.at(1).toMap().value("newPath").toString(), QStringLiteral("Sorted/d.txt"));
    EXPECT_EQ(files.at(1).toMap().value("accessibleName").toString(), QStringLiteral("c.txt, now Sorted/d.txt"));
    EXPECT_TRUE(w.files(one).isEmpty());
    // Where a listed file is now: its new place until the cleanup is undone.
    EXPECT_EQ(model.revealPath(idOf(two), 1), w.path(QStringLiteral("Two/Sorted/d.txt")));
}

TEST(HistoryListModel, BlockerAndRowCaps)
{
    HistoryWorld w;
    const auto moves = [](int n) {
        QList<std::pair<QString, QString>> list;
        for (int i = 0; i < n; ++i)
            list.append({QStringLiteral("f%1.txt").arg(i), QStringLiteral("g%1.txt").arg(i)});
        return list;
    };
    // At most 3 reasons and 200 files are shown, and a line names the rest: 4 blocked files give 3
    // reasons and "and 1 more like this.", 201 files give 200 rows and "and 1 more". Exactly 3 or
    // 200 give no such line. The two limits are separate, so the 4 blocked files are all listed.
    const struct {
        int files;
        bool gone;
        int blockers;
        const char *moreBlockers;
        int rows;
        const char *moreFiles;
    } cases[] = {
        {3, true, 3, "", 3, ""},
        {4, true, 3, "and 1 more like this.", 4, ""},
        {200, false, 0, "", 200, ""},
        {201, false, 0, "", 200, "and 1 more"},
    };
    QList<UndoBatch> batches;
    int minute = 0;
    for (const auto &c : cases)
        batches.append(w.write({QStringLiteral("caps %1").arg(c.files), moves(c.files), minute++, true, 40, 90, -1, false, c.gone}));
    HistoryListModel &model = w.open();
    for (qsizetype i = 0; i < batches.size(); ++i) {
        const auto &c = cases[i];
        SCOPED_TRACE(c.files);
        model.setExpanded(idOf(batches.at(i)), true);
        EXPECT_EQ(w.role(batches.at(i), HistoryListModel::BlockersRole).toStringList().size(), c.blockers);
        EXPECT_EQ(w.role(batches.at(i), HistoryListModel::MoreBlockersRole).toString(), QString::fromUtf8(c.moreBlockers));
        EXPECT_EQ(w.fileTotal(batches.at(i)), c.rows);
        EXPECT_EQ(w.role(batches.at(i), HistoryListModel::MoreFilesRole).toString(), QString::fromUtf8(c.moreFiles));
    }
    // The same cap while searching: every file of the largest cleanup matches "f".
    model.setQuery(QStringLiteral("F"));
    EXPECT_EQ(w.fileTotal(batches.last()), 200);
    EXPECT_EQ(w.role(batches.last(), HistoryListModel::MoreFilesRole).toString(), QStringLiteral("and 1 more"));
}

TEST(HistoryListModel, NoUndoWhileAnotherRuns)
{
    HistoryWorld w;
    const UndoBatch older = w.write({QStringLiteral("Older"), {{QStringLiteral("a.txt"), QStringLiteral("b.txt")}}, 0});
    const UndoBatch newer = w.write({QStringLiteral("Newer"), {{QStringLiteral("c.txt"), QStringLiteral("d.txt")}}, 1});
    HistoryListModel &model = w.open();
    Session &session = *w.h.session;

    const auto enabled = [&] {
        return std::pair(w.role(older, HistoryListModel::UndoEnabledRole).toBool(),
                         w.role(newer, HistoryListModel::UndoEnabledRole).toBool());
    };
    const auto busy = [&] {
        return std::pair(w.role(older, HistoryListModel::BusyRole).toBool(), w.role(newer, HistoryListModel::BusyRole).toBool());
    };
    EXPECT_EQ(enabled(), std::pair(true, true));

    // A history undo runs: every card waits, only its own shows progress,
    // and a second undo is refused.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // This only starts the undo; its work waits in the executor until drain(), so the lines in
    // between see it running.
    model.undo(idOf(older));
    EXPECT_FALSE(changed.isEmpty());
    EXPECT_EQ(enabled(), std::pair(false, false));
    EXPECT_EQ(busy(), std::pair(true, false));
    const int pending = w.h.executor->pending();
    // A refused undo queues nothing, so the number of waiting jobs stays the same.
    model.undo(idOf(newer));
    EXPECT_EQ(w.h.executor->pending(), pending);
    w.h.executor->drain();
    EXPECT_EQ(busy(), std::pair(false, false));
    EXPECT_EQ(w.role(older, HistoryListModel::StatusRole).value<Status>(), Status::Undone);
    EXPECT_EQ(enabled(), std::pair(false, true));

    // The result screen undoes a cleanup: no card may start one meanwhile.
    session.openLastCleanup();
    // The last cleanup is newer, and this undo goes through the session and not the list. The
    // cards must be locked all the same.
    session.undoCleanup();
    ASSERT_TRUE(session.isWorking());
    EXPECT_EQ(enabled(), std::pair(false, false));
    const int working = w.h.executor->pending();
    model.undo(idOf(newer));
    EXPECT_EQ(w.h.executor->pending(), working);
    w.h.executor->drain();
    // The list did not start that undo, so the journals are read again before the status is
    // checked.
    model.reload();
    w.h.executor->drain();
    EXPECT_EQ(w.role(newer, HistoryListModel::StatusRole).value<Status>(), Status::Undone);
}

TEST(HistoryListModel, UndoUpdatesItsCardInPlace)
{
    HistoryWorld w;
    const UndoBatch older = w.write({QStringLiteral("Older"), {{QStringLiteral("a.txt"), QStringLiteral("b.txt")}}, 0});
    const UndoBatch newer = w.write({QStringLiteral("Newer"),
                                     {{QStringLiteral("c.txt"), QStringLiteral("d.txt")}, {QStringLiteral("e.txt"), QStringLiteral("f.txt")}},
                                     1});
    HistoryListModel &model = w.open();
    model.setExpanded(idOf(newer), true);
    // The spies are set up after loading and opening the card, so they count changes from the undo
    // alone.
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);

    model.undo(idOf(newer));
    w.h.executor->drain();

    // A reset or a reinserted row would make the view build the card anew, so the new state has to
    // come as changed data of the same row.
    EXPECT_EQ(reset.count() + inserted.count() + removed.count(), 0);
    EXPECT_EQ(w.folders(), QStringList({QStringLiteral("Newer"), QStringLiteral("Older")}));
    EXPECT_EQ(w.role(newer, HistoryListModel::StatusRole).value<Status>(), Status::Undone);
    EXPECT_TRUE(w.role(newer, HistoryListModel::HasResultRole).toBool());
    EXPECT_FALSE(w.role(newer, HistoryListModel::ResultStoppedRole).toBool());
    EXPECT_EQ(w.role(newer, HistoryListModel::ResultTextRole).toString(),
              QStringLiteral("2 files are back with their old name and place."));
    // The card stayed open; its files are back where they were.
    EXPECT_TRUE(w.role(newer, HistoryListModel::ExpandedRole).toBool());
    // Sorted/d.txt is back as c.txt, and revealPath() for record 0 follows it to the old place.
    // Before an undo it gives the path in Sorted.
    EXPECT_TRUE(QFile::exists(w.path(QStringLiteral("Newer/c.txt"))));
    EXPECT_FALSE(QFile::exists(w.path(QStringLiteral("Newer/Sorted/d.txt"))));
    EXPECT_EQ(model.revealPath(idOf(newer), 0), w.path(QStringLiteral("Newer/c.txt")));
    EXPECT_EQ(w.role(older, HistoryListModel::StatusRole).value<Status>(), Status::Undoable);
}

TEST(HistoryListModel, FailedUndoShowsItsSentenceAndSparesTheOthers)
{
    HistoryWorld w;
    const UndoBatch fine = w.write({QStringLiteral("Fine"), {{QStringLiteral("a.txt"), QStringLiteral("b.txt")}}, 0});
    const UndoBatch failing = w.write({QStringLiteral("Failing"), {{QStringLiteral("c.txt"), QStringLiteral("d.txt")}}, 1});
    HistoryListModel &model = w.open();
    // Makes sure the card was loaded as undoable, so that the failure below comes from the undo
    // itself and not from the list.
    ASSERT_TRUE(w.role(failing, HistoryListModel::UndoEnabledRole).toBool());

    // The file goes away after the list was loaded.
    ASSERT_TRUE(QFile::remove(w.path(QStringLiteral("Failing/Sorted/d.txt"))));
    // The card was loaded with the file in place and lets the undo start; the missing file is
    // found only while it runs.
    model.undo(idOf(failing));
    w.h.executor->drain();

    EXPECT_TRUE(w.role(failing, HistoryListModel::ResultStoppedRole).toBool());
    const QString sentence = w.role(failing, HistoryListModel::ResultTextRole).toString();
    EXPECT_TRUE(sentence.contains(QStringLiteral("“d.txt”"))) << sentence.toStdString();
    EXPECT_TRUE(sentence.endsWith(QStringLiteral("Nothing was moved."))) << sentence.toStdString();
    // The failed undo also refreshes the card: it was enabled before and is now blocked by the
    // missing file.
    EXPECT_EQ(w.role(failing, HistoryListModel::StatusRole).value<Status>(), Status::Blocked);
    EXPECT_TRUE(w.role(fine, HistoryListModel::UndoEnabledRole).toBool());
    EXPECT_FALSE(w.role(fine, HistoryListModel::HasResultRole).toBool());
}

TEST(HistoryListModel, UnreadableJournalsAreLeftOut)
{
    HistoryWorld w;
    const UndoBatch good = w.write({QStringLiteral("Good"), {{QStringLiteral("a.txt"), QStringLiteral("b.txt")}}, 0});
    // Two kinds of files to pass over: one with a journal's own name but JSON that breaks off, and
    // one with sound JSON under another name.
    const QString broken = w.h.undoDir() + u'/' + UndoBatch::fileName(QUuid::createUuid());
    sessionWriteFile(broken, QByteArrayLiteral("{\"id\": 12"));
    sessionWriteFile(w.h.undoDir() + QStringLiteral("/notes.json"), QByteArrayLiteral("{}"));

    HistoryListModel &model = w.open();
    EXPECT_EQ(w.folders(), QStringList{QStringLiteral("Good")});
    EXPECT_TRUE(w.role(good, HistoryListModel::UndoEnabledRole).toBool());
    EXPECT_FALSE(model.historyEmpty());
}

}
