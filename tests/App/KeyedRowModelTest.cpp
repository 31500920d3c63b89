/*
 * Calls setRows() at least twice on a KeyedRowModel and checks both the final contents and the
 * signals and persistent indexes that come out of the change. The first column is the key that
 * tells which old row is which new row, while the text column carries a version, so an update in
 * place can be told from a row that merely moved.
 */
#include "App/KeyedRowModel.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QPersistentModelIndex>
#include <QSignalSpy>

namespace {

QList<KeyedRowModel::Row> rowsOf(const QString &keys, int version = 0)
{
    // For "ab" and version 1 this gives {"a", "a1"} and {"b", "b1"}. Another version changes the
    // texts but leaves the keys alone.
    QList<KeyedRowModel::Row> rows;
    for (QChar key : keys)
        rows.append({QString(key), QStringLiteral("%1%2").arg(key).arg(version)});
    return rows;
}

}

TEST(KeyedRowModel, MergesNewRowsKeepingRowsThatStay)
{
    struct Case {
        const char *before;
        const char *after;
        int resets; // never: every change is a remove, move, insert or update
    };
    const Case cases[] = {
        {"", "abc", 0}, {"abc", "", 0},     {"abc", "abc", 0},   {"abc", "bac", 0},  {"abcd", "dcba", 0},
        {"abc", "xbz", 0}, {"abcde", "eb", 0}, {"ab", "bxaz", 0}, {"abcdef", "fedxba", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.before) + " -> " + c.after);
        KeyedRowModel model({"key", "text"});
        // The tester is attached before the first rows arrive, and in Fatal mode it aborts as soon
        // as the model's signals and its state disagree.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        model.setRows(rowsOf(QString::fromLatin1(c.before)));
        QList<QPersistentModelIndex> kept;
        for (int i = 0; i < model.rowCount(); ++i)
            kept << QPersistentModelIndex(model.index(i));
        // Created after the first fill, so it counts resets from the second setRows() alone.
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);

        model.setRows(rowsOf(QString::fromLatin1(c.after), 1));

        EXPECT_EQ(resets.count(), c.resets);
        EXPECT_EQ(model.rows(), rowsOf(QString::fromLatin1(c.after), 1));
        EXPECT_EQ(model.count(), int(strlen(c.after)));
        // A row whose key stays is the same row, wherever it went.
        for (const QPersistentModelIndex &index : kept) {
            if (!index.isValid())
                continue;
            const QString key = index.data(Qt::UserRole).toString();
            EXPECT_TRUE(QString::fromLatin1(c.after).contains(key));
            EXPECT_EQ(index.data(Qt::UserRole + 1).toString(), key + QLatin1Char('1')) << "updated in place";
        }
    }
}

TEST(KeyedRowModel, UnchangedRowsEmitNothing)
{
    KeyedRowModel model({"key", "text"});
    model.setRows(rowsOf(QStringLiteral("abc")));
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    model.setRows(rowsOf(QStringLiteral("abc")));
    EXPECT_EQ(changes.count(), 0);
    auto rows = rowsOf(QStringLiteral("abc"));
    // Rows 0 and 2 stay equal to what the model holds, so a single signal, for row 1, is expected.
    rows[1][1] = QStringLiteral("new");
    model.setRows(rows);
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.first().first().toModelIndex().row(), 1);
    EXPECT_EQ(model.get(1, QStringLiteral("text")).toString(), QStringLiteral("new"));
    // Row 3 is one past the end, which get() answers with an invalid variant.
    EXPECT_FALSE(model.get(3, QStringLiteral("text")).isValid());
}
