#include "App/History/HistoryFileRows.h"

#include "SessionFixtures.h"

#include <QAbstractItemModelTester>
#include <QPersistentModelIndex>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <numeric>

namespace {

QList<UndoFileRecord> records(int n, const QString &prefix = QStringLiteral("f"))
{
    QList<UndoFileRecord> out;
    for (int i = 0; i < n; ++i)
        out.append({QStringLiteral("/home/Folder/%1%2.txt").arg(prefix).arg(i),
                    QStringLiteral("/home/Folder/Sorted/%1%2 new.txt").arg(prefix).arg(i)});
    return out;
}

QList<int> range(int first, int last)
{
    QList<int> out(last - first);
    std::iota(out.begin(), out.end(), first);
    return out;
}

// The records of the rows the model holds, and their positions.
QList<std::pair<int, int>> held(const HistoryFileRows &rows)
{
    QList<std::pair<int, int>> out;
    for (int i = 0; i < rows.rowCount(); ++i)
        out.append({rows.index(i).data(HistoryFileRows::RecordRole).toInt(),
                    rows.index(i).data(HistoryFileRows::PositionRole).toInt()});
    return out;
}

}

// A new search result or a scrolled window changes only the rows that leave
// or come in: the rows that stay keep their place in the model (their items
// live on), with their new position, and the model is never reset.
TEST(HistoryFileRows, FollowsChangesInPlace)
{
    const struct Case {
        const char *what;
        QList<int> shown;
        std::pair<int, int> window;
        QList<int> nextShown;
        std::pair<int, int> nextWindow;
        int removed;
        int inserted;
        QList<std::pair<int, int>> after;
    } cases[] = {
        {"a longer term narrows the search", range(0, 10), {0, 100}, {1, 3, 5, 7}, {0, 100}, 6, 0,
         {{1, 0}, {3, 1}, {5, 2}, {7, 3}}},
        {"a shorter term widens it", {2, 5}, {0, 100}, range(2, 6), {0, 100}, 0, 2, {{2, 0}, {3, 1}, {4, 2}, {5, 3}}},
        {"scrolling moves the window", range(0, 100), {0, 8}, range(0, 100), {4, 12}, 4, 4,
         {{4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}, {9, 9}, {10, 10}, {11, 11}}},
        {"nothing in common", {0, 1}, {0, 100}, {5, 6}, {0, 100}, 2, 2, {{5, 0}, {6, 1}}},
        {"a window past the end", range(0, 3), {0, 100}, range(0, 3), {8, 16}, 3, 0, {}},
    };
    const QList<UndoFileRecord> files = records(100);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        HistoryFileRows rows;
        QAbstractItemModelTester tester(&rows, QAbstractItemModelTester::FailureReportingMode::Fatal);
        rows.setWindow(c.window.first, c.window.second);
        rows.setShown(c.shown, files, QStringLiteral("/home/Folder"));
        ASSERT_TRUE(sessionPumpUntil([&] { return !rows.filling(); }));
        QList<QPersistentModelIndex> before;
        for (int i = 0; i < rows.rowCount(); ++i)
            before.append(rows.index(i));

        QSignalSpy removed(&rows, &QAbstractItemModel::rowsRemoved);
        QSignalSpy inserted(&rows, &QAbstractItemModel::rowsInserted);
        QSignalSpy reset(&rows, &QAbstractItemModel::modelReset);
        rows.setShown(c.nextShown, files, QStringLiteral("/home/Folder"));
        rows.setWindow(c.nextWindow.first, c.nextWindow.second);
        ASSERT_TRUE(sessionPumpUntil([&] { return !rows.filling(); }));

        int removedRows = 0, insertedRows = 0;
        for (const QList<QVariant> &signal : removed)
            removedRows += signal.at(2).toInt() - signal.at(1).toInt() + 1;
        for (const QList<QVariant> &signal : inserted)
            insertedRows += signal.at(2).toInt() - signal.at(1).toInt() + 1;
        EXPECT_EQ(removedRows, c.removed);
        EXPECT_EQ(insertedRows, c.inserted);
        EXPECT_EQ(reset.count(), 0);
        EXPECT_EQ(held(rows), c.after);
        EXPECT_EQ(rows.total(), c.nextShown.size());
        // A row that stayed is the same row of the model, at its record.
        for (const QPersistentModelIndex &index : before) {
            if (index.isValid()) {
                EXPECT_TRUE(c.nextShown.contains(index.data(HistoryFileRows::RecordRole).toInt()));
            }
        }
        const auto survivors = std::count_if(before.begin(), before.end(), [](const auto &i) { return i.isValid(); });
        EXPECT_EQ(survivors, qsizetype(before.size()) - c.removed);
    }
}

// Many rows coming in at once come a few at a time, in order, and the texts
// follow the records they show.
TEST(HistoryFileRows, ManyRowsComeInStepsWithTheirTexts)
{
    HistoryFileRows rows;
    QAbstractItemModelTester tester(&rows, QAbstractItemModelTester::FailureReportingMode::Fatal);
    rows.setShown(range(0, 30), records(30), QStringLiteral("/home/Folder"));
    EXPECT_EQ(rows.rowCount(), HistoryFileRows::rowsPerStep);
    EXPECT_TRUE(rows.filling());
    EXPECT_EQ(rows.total(), 30);
    ASSERT_TRUE(sessionPumpUntil([&] { return !rows.filling(); }));
    ASSERT_EQ(rows.rowCount(), 30);
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(rows.index(i).data(HistoryFileRows::RecordRole).toInt(), i);

    const QModelIndex last = rows.index(29);
    EXPECT_EQ(last.data(HistoryFileRows::OldNameRole).toString(), QStringLiteral("f29.txt"));
    EXPECT_EQ(last.data(HistoryFileRows::NewPathRole).toString(), QStringLiteral("Sorted/f29 new.txt"));
    EXPECT_EQ(last.data(HistoryFileRows::AccessibleNameRole).toString(), QStringLiteral("f29.txt, now Sorted/f29 new.txt"));

    // The same records under other names (a reloaded journal): every row
    // says so, none is made anew.
    QSignalSpy changed(&rows, &QAbstractItemModel::dataChanged);
    QSignalSpy inserted(&rows, &QAbstractItemModel::rowsInserted);
    rows.setShown(range(0, 30), records(30, QStringLiteral("g")), QStringLiteral("/home/Folder"));
    EXPECT_EQ(inserted.count(), 0);
    ASSERT_FALSE(changed.isEmpty());
    EXPECT_EQ(rows.index(29).data(HistoryFileRows::OldNameRole).toString(), QStringLiteral("g29.txt"));
}
