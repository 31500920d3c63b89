#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <utility>

// A list model whose rows have a stable key. A new list of rows changes only
// what changed: rows that went are removed, new ones inserted, rows whose
// content differs get dataChanged. A delegate of a row that stays (and any
// text being typed in it) is never recreated.
class KeyedRowsModel : public QAbstractListModel
{
public:
    using QAbstractListModel::QAbstractListModel;

protected:
    // `key(row)` gives a row's identity, `same(a, b)` whether two versions of
    // a row show the same. When the kept rows come in another order the model
    // is reset, which only a reorder of the source does.
    template <typename Row, typename Key, typename Same>
    void updateRows(QList<Row> &rows, QList<Row> next, Key key, Same same);
};

template <typename Row, typename Key, typename Same>
void KeyedRowsModel::updateRows(QList<Row> &rows, QList<Row> next, Key key, Same same)
{
    QSet<QString> nextIndex;
    nextIndex.reserve(next.size());
    for (qsizetype i = 0; i < next.size(); ++i)
        nextIndex.insert(key(next[i]));

    // Removals, from the end, in contiguous runs.
    for (qsizetype end = rows.size(); end > 0;) {
        if (nextIndex.contains(key(rows[end - 1]))) {
            --end;
            continue;
        }
        qsizetype first = end - 1;
        while (first > 0 && !nextIndex.contains(key(rows[first - 1])))
            --first;
        beginRemoveRows({}, int(first), int(end - 1));
        rows.remove(first, end - first);
        endRemoveRows();
        end = first;
    }

    // The rows both lists hold must keep their order.
    QSet<QString> kept;
    kept.reserve(rows.size());
    for (const Row &row : std::as_const(rows))
        kept.insert(key(row));
    qsizetype at = 0;
    for (const Row &row : std::as_const(next)) {
        if (!kept.contains(key(row)))
            continue;
        if (key(rows[at]) != key(row)) {
            beginResetModel();
            rows = std::move(next);
            endResetModel();
            return;
        }
        ++at;
    }

    // Insertions in contiguous runs, and the changed rows noted.
    QList<qsizetype> changed;
    for (qsizetype i = 0; i < next.size();) {
        if (i < rows.size() && key(rows[i]) == key(next[i])) {
            if (!same(rows[i], next[i])) {
                rows[i] = std::move(next[i]);
                changed.append(i);
            }
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < next.size() && !kept.contains(key(next[end])))
            ++end;
        beginInsertRows({}, int(i), int(end - 1));
        rows.insert(i, end - i, Row{});
        for (qsizetype j = i; j < end; ++j)
            rows[j] = std::move(next[j]);
        endInsertRows();
        i = end;
    }

    for (qsizetype i = 0; i < changed.size();) {
        qsizetype j = i;
        while (j + 1 < changed.size() && changed[j + 1] == changed[j] + 1)
            ++j;
        emit dataChanged(index(int(changed[i])), index(int(changed[j])));
        i = j + 1;
    }
}
