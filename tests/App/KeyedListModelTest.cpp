/*
 * Checks that a list model given a whole new list turns it into the smallest visible change: rows
 * are matched by key, then removed, inserted, moved or updated in place. The tests write lists as
 * short strings, feed them through setRows() twice and watch the second call with signal spies and
 * persistent indexes. Repeated keys in the new list force a reset, while repeats only in the old
 * one don't. The last test runs the same merge on rows of plain values read by role name.
 */
#include "App/Common/KeyedListModel.h"
#include "App/Common/KeyedRowModel.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QPersistentModelIndex>
#include <QSignalSpy>

namespace {

// The key alone decides whether two rows are the same one, while == compares the value too. So a1
// and a9 are one row whose data changed.
struct Row {
    QString id;
    int value = 0;
    QString key() const { return id; }
    bool operator==(const Row &) const = default;
};

class RowsModel : public KeyedListModel<Row>
{
public:
    using KeyedListModel::setRows;
    QHash<int, QByteArray> roleNames() const override { return {{Qt::UserRole, "value"}}; }

protected:
    QVariant roleData(const Row &row, int role) const override
    {
        if (role == Qt::UserRole)
            return row.value;
        return role == Qt::DisplayRole ? QVariant(row.id) : QVariant();
    }
};

// "a1 b2" → rows a=1, b=2.
QList<Row> rows(const QString &text)
{
    // The first character is the key and the rest the number. Empty parts are skipped, so "" gives
    // no rows at all.
    QList<Row> out;
    for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        out.append({word.left(1), word.mid(1).toInt()});
    return out;
}

// The reverse of rows(), so a model's content can be compared with the string it was filled from.
QString text(const RowsModel &model)
{
    QStringList words;
    for (const Row &row : model.rows())
        words << row.id + QString::number(row.value);
    return words.join(QLatin1Char(' '));
}

}

// Each change lands in place: the kept rows keep their indexes (followed
// through moves), only changed rows report a change and nothing resets.
TEST(KeyedListModelTest, UpdatesRowsInPlaceByKey)
{
    struct Case {
        const char *before;
        const char *after;
        int changedRows; // dataChanged signals, one per run of neighbouring rows
    };
    // Runs are counted in the new order, and inserted rows don't count. From "a1 b2 c3 d4" to "a9
    // b9 c3 d9" the unchanged c splits the changes into two runs. In "e5 a9 b9 d9" c is gone, so
    // a, b and d are neighbours and make one.
    const Case cases[] = {
        {"", "a1 b2 c3", 0},
        {"a1 b2 c3", "", 0},
        {"a1 b2 c3", "a1 b2 c3", 0},
        {"a1 b2 c3", "a1 b9 c3", 1},
        {"a1 b2 c3 d4", "a9 b9 c3 d9", 2},
        {"a1 b2 c3 d4", "e5 a9 b9 d9", 1},
        {"a1 b2 c3", "a1 c3", 0},
        {"a1 b2 c3 d4 e5", "b2 d4", 0},
        {"b2 d4", "a1 b2 c3 d4 e5", 0},
        {"a1 b2 c3", "c3 a1 b2", 0},
        {"a1 b2 c3", "c4 b2 a1", 1},
        {"a1 b2 c3 d4", "x0 d4 b5 y0", 1},
    };
    for (const Case &c : cases) {
        RowsModel model;
        // Checks the model's consistency as its signals arrive. In this mode it only logs a
        // warning and doesn't fail the test.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
        model.setRows(rows(QString::fromLatin1(c.before)));

        // Indexes are collected before the update, and only for keys that are in the new list too,
        // since the index of a removed row becomes invalid.
        QList<QPersistentModelIndex> kept;
        QStringList keptKeys;
        const QList<Row> after = rows(QString::fromLatin1(c.after));
        for (int i = 0; i < model.count(); ++i) {
            const QString key = model.at(i).id;
            if (std::any_of(after.begin(), after.end(), [&](const Row &r) { return r.id == key; })) {
                kept << QPersistentModelIndex(model.index(i));
                keptKeys << key;
            }
        }
        // The spies start after the first fill, so they record only the update under test.
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy counts(&model, &ListModelBase::countChanged);
        const int countBefore = model.count();

        model.setRows(after);

        EXPECT_EQ(text(model), QString::fromLatin1(c.after)) << c.before << " → " << c.after;
        EXPECT_EQ(resets.count(), 0) << c.before << " → " << c.after;
        EXPECT_EQ(changed.count(), c.changedRows) << c.before << " → " << c.after;
        // One signal per update, however many steps it took: going from five rows to "b2 d4"
        // removes three separate rows but reports once. A removal and an insertion that leave the
        // count as it was report nothing.
        EXPECT_EQ(counts.count(), countBefore == model.count() ? 0 : 1) << c.before << " → " << c.after;
        for (int i = 0; i < kept.size(); ++i) {
            // An invalid index has row -1, which must not reach at().
            ASSERT_TRUE(kept[i].isValid()) << keptKeys[i].toStdString();
            EXPECT_EQ(model.at(kept[i].row()).id, keptKeys[i]) << c.before << " → " << c.after;
        }
    }
}

TEST(KeyedListModelTest, RolesAndBadIndexes)
{
    RowsModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
    model.setRows(rows(QStringLiteral("a1 b2")));
    EXPECT_EQ(model.property("count").toInt(), 2);
    EXPECT_EQ(model.data(model.index(1), Qt::UserRole).toInt(), 2);
    // Row 2 is past the end, so index() gives an invalid index and data() an empty variant.
    EXPECT_FALSE(model.data(model.index(2), Qt::UserRole).isValid());
    // A list has no children, so a row used as a parent has zero rows.
    EXPECT_EQ(model.rowCount(model.index(0)), 0);
    EXPECT_EQ(model.indexOf(QStringLiteral("b")), 1);
    EXPECT_EQ(model.indexOf(QStringLiteral("z")), -1);
}

// Two rows with one identity can't be kept apart: the list is replaced whole.
TEST(KeyedListModelTest, DuplicateKeysReplaceTheList)
{
    RowsModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
    model.setRows(rows(QStringLiteral("a1 b2")));
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    model.setRows(rows(QStringLiteral("a1 a2 b3")));
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(text(model), QStringLiteral("a1 a2 b3"));
}

// A list that came in whole with repeated keys still updates in place to
// exactly the new rows: none of the repeats is left over.
TEST(KeyedListModelTest, RepeatedKeysLeaveNoRowBehind)
{
    struct Case {
        const char *before;
        const char *after;
    };
    // In the first case one of the two a rows has to go and the other ends up behind b. In the
    // third, the a that is left must hold 3, whichever of the two was kept.
    const Case cases[] = {
        {"a1 a2 b3", "b3 a1"},
        {"a1 a2 a3", "a1"},
        {"a1 b2 a3", "b2 a3"},
        {"a1 b2 a3", "c4"},
    };
    for (const Case &c : cases) {
        RowsModel model;
        // Fatal stops the program at the first inconsistency the tester sees.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        model.setRows(rows(QString::fromLatin1(c.before)));
        ASSERT_EQ(text(model), QString::fromLatin1(c.before));
        // Created after the first fill, because a list with repeated keys comes in by a reset that
        // must not be counted.
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        model.setRows(rows(QString::fromLatin1(c.after)));
        EXPECT_EQ(text(model), QString::fromLatin1(c.after)) << c.before;
        EXPECT_EQ(resets.count(), 0) << c.before;
    }
}

// The rows of a screen's short lists are plain values keyed by their first
// role: they merge like any keyed rows and are read back by role name.
TEST(KeyedListModelTest, VariantRowsMergeByTheirFirstRoleAndReadByName)
{
    // "a1 b2" → rows {"a", "a1"}, {"b", "b2"}.
    const auto variantRows = [](const QString &text) {
        // The second value contains the number, so "b2" and "b9" share the key b but differ in
        // their text.
        QList<KeyedRowModel::Row> out;
        for (const Row &row : rows(text))
            out.append({row.id, row.id + QString::number(row.value)});
        return out;
    };
    const struct {
        const char *before;
        const char *after;
        int changedRows;
    } cases[] = {
        {"a1 b2 c3", "a1 b2 c3", 0},
        {"a1 b2 c3", "a1 b9 c3", 1},
        {"a1 b2 c3 d4", "a9 b9 c3 d9", 2},
        {"a1 b2 c3 d4", "e5 a9 b9 d9", 1},
        {"a1 b2 c3", "c3 a1", 0},
        {"a1 b2", "x0 b5 a1", 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.before) + " -> " + c.after);
        // Roles are numbered from Qt::UserRole in the order given: "id" is the key and "text"
        // comes one after it.
        KeyedRowModel model({"id", "text"});
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
        model.setRows(variantRows(QString::fromLatin1(c.before)));
        // Row a is first in each old list and is in each new one, so its index has to survive. In
        // "c3 a1" it moves from row 0 to row 1.
        const QPersistentModelIndex first(model.index(0));
        const QString firstKey = model.value(0, "id").toString();
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

        model.setRows(variantRows(QString::fromLatin1(c.after)));

        EXPECT_EQ(model.rows(), variantRows(QString::fromLatin1(c.after)));
        EXPECT_EQ(resets.count(), 0);
        EXPECT_EQ(changed.count(), c.changedRows);
        if (first.isValid()) {
            EXPECT_EQ(first.data(Qt::UserRole).toString(), firstKey) << "the same row, wherever it went";
        }
    }

    KeyedRowModel model({"id", "text"});
    model.setRows(variantRows(QStringLiteral("a1 b2")));
    EXPECT_EQ(model.property("count").toInt(), 2);
    EXPECT_EQ(model.roleNames().value(Qt::UserRole + 1), QByteArray("text"));
    EXPECT_EQ(model.data(model.index(1), Qt::UserRole + 1).toString(), QStringLiteral("b2"));
    EXPECT_EQ(model.get(1, QStringLiteral("text")).toString(), QStringLiteral("b2"));
    // A row past the end, an unknown name and a role beyond the two given all yield an invalid
    // variant.
    EXPECT_FALSE(model.get(2, QStringLiteral("text")).isValid());
    EXPECT_FALSE(model.value(0, "missing").isValid());
    EXPECT_FALSE(model.data(model.index(0), Qt::UserRole + 2).isValid());
}
