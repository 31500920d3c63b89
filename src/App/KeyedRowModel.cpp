/*
 * Merges a new list of rows into the shown one, so that views get single removals, moves, inserts
 * and updates instead of a reset. setRows() first drops rows whose key is gone, then settles the
 * positions from the front. A row's first value is its key, and the position of a role in the role
 * list is also the column of its value, which both value() and data() use.
 */
#include "App/KeyedRowModel.h"

KeyedRowModel::KeyedRowModel(QList<QByteArray> roles, QObject *parent)
    : QAbstractListModel(parent), m_roles(std::move(roles))
{
}

int KeyedRowModel::indexOfKey(const QVariant &key, int from) const
{
    for (int i = from; i < m_rows.size(); ++i) {
        if (m_rows[i].first() == key)
            return i;
    }
    return -1;
}

void KeyedRowModel::setRows(const QList<Row> &rows)
{
    // Keys have to be unique within the new rows, since a row is recognised by its key alone. From
    // A B C to C A, B is removed first, then C moves from 1 to 0 and A is already in place.
    const int before = count();

    // Rows whose key is gone leave first, from the end so indexes hold.
    for (int i = int(m_rows.size()) - 1; i >= 0; --i) {
        const QVariant &key = m_rows[i].first();
        const bool kept = std::any_of(rows.cbegin(), rows.cend(), [&](const Row &r) { return r.first() == key; });
        if (!kept) {
            beginRemoveRows({}, i, i);
            m_rows.removeAt(i);
            endRemoveRows();
        }
    }

    // Then walk the new order: each position is either already right, a row
    // further down moved up, or a new row.
    for (int i = 0; i < rows.size(); ++i) {
        const Row &row = rows[i];
        if (i < m_rows.size() && m_rows[i].first() == row.first()) {
            if (m_rows[i] != row) {
                m_rows[i] = row;
                emit dataChanged(index(i), index(i));
            }
            continue;
        }
        // Positions before i are settled, so the search starts behind i.
        const int found = indexOfKey(row.first(), i + 1);
        if (found >= 0) {
            // The source lies below the target, so the row lands exactly at i and the rows between
            // shift down by one.
            beginMoveRows({}, found, found, {}, i);
            m_rows.move(found, i);
            endMoveRows();
            if (m_rows[i] != row) {
                m_rows[i] = row;
                emit dataChanged(index(i), index(i));
            }
        } else {
            beginInsertRows({}, i, i);
            m_rows.insert(i, row);
            endInsertRows();
        }
    }

    // Compares totals only: one row removed and one inserted leave the count unannounced.
    if (count() != before)
        emit countChanged();
}

QVariant KeyedRowModel::value(int row, const QByteArray &role) const
{
    // An unknown role name gives -1 and so an invalid value.
    const int column = int(m_roles.indexOf(role));
    if (row < 0 || row >= m_rows.size() || column < 0)
        return {};
    return m_rows[row][column];
}

int KeyedRowModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant KeyedRowModel::data(const QModelIndex &index, int role) const
{
    // Undoes the numbering of roleNames(). Qt's built-in roles below UserRole come out negative
    // and get an invalid value.
    const int column = role - Qt::UserRole;
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid) || column < 0
        || column >= m_roles.size())
        return {};
    return m_rows[index.row()][column];
}

QHash<int, QByteArray> KeyedRowModel::roleNames() const
{
    QHash<int, QByteArray> names;
    for (int i = 0; i < m_roles.size(); ++i)
        names.insert(Qt::UserRole + i, m_roles[i]);
    return names;
}
