#pragma once

#include "App/Common/KeyedRuns.h"

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QSet>
#include <QtQml/qqml.h>

#include <utility>

// The base of the screens' list models: a row count QML can bind to.
class ListModelBase : public QAbstractListModel
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : count(); }
    virtual int count() const = 0;

signals:
    void countChanged();
};

// A list of records, each with a stable identity (`Row::key()`, unique within
// the list). setRows() brings the list to a new state in place: rows whose key
// went away are removed, new keys inserted, rows that moved are moved and rows
// whose value changed get dataChanged. A row that stayed the same is never
// touched, so what a delegate holds (focus, a text being typed) survives.
//
// A subclass names its roles and says what each role of a row is, and
// declares `Q_PROPERTY(int count READ count NOTIFY countChanged)` itself:
// QML's type tools can't see through this template to the base's.
template <typename Row>
class KeyedListModel : public ListModelBase
{
public:
    using Key = std::decay_t<decltype(std::declval<const Row &>().key())>;

    using ListModelBase::ListModelBase;

    int count() const override { return int(m_rows.size()); }
    const QList<Row> &rows() const { return m_rows; }
    const Row &at(int row) const { return m_rows.at(row); }
    // The row of a key, or -1.
    int indexOf(const Key &key) const
    {
        for (int i = 0; i < m_rows.size(); ++i) {
            if (m_rows[i].key() == key)
                return i;
        }
        return -1;
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
            return {};
        return roleData(m_rows.at(index.row()), role);
    }

protected:
    virtual QVariant roleData(const Row &row, int role) const = 0;

    // Empties the list in one removal and hands its rows to the caller.
    QList<Row> takeRows()
    {
        if (m_rows.isEmpty())
            return {};
        beginRemoveRows({}, 0, int(m_rows.size()) - 1);
        QList<Row> rows = std::exchange(m_rows, {});
        endRemoveRows();
        emit countChanged();
        return rows;
    }

    void setRows(QList<Row> next)
    {
        const int before = count();
        if (sameKeys(next)) {
            // The common case of an edit: the same rows in the same order.
            for (int i = 0; i < next.size(); ++i) {
                if (!(m_rows[i] == next[i])) {
                    m_rows[i] = std::move(next[i]);
                    emit dataChanged(index(i), index(i));
                }
            }
            return;
        }
        if (before == 0) {
            // Nothing to keep: the rows go in at once, without the tables
            // that match keys (a later update copes with repeated keys).
            beginInsertRows({}, 0, int(next.size()) - 1);
            m_rows = std::move(next);
            endInsertRows();
            emit countChanged();
            return;
        }
        QHash<Key, int> wanted;
        wanted.reserve(next.size());
        for (int i = 0; i < next.size(); ++i) {
            if (wanted.contains(next[i].key())) {
                // Not a keyed list after all: no identity to keep.
                beginResetModel();
                m_rows = std::move(next);
                endResetModel();
                if (count() != before)
                    emit countChanged();
                return;
            }
            wanted.insert(next[i].key(), i);
        }

        removeUnwanted(wanted);

        QSet<Key> present;
        present.reserve(m_rows.size());
        for (const Row &row : std::as_const(m_rows))
            present.insert(row.key());

        for (int i = 0; i < next.size(); ++i) {
            if (i < m_rows.size() && m_rows[i].key() == next[i].key()) {
                if (!(m_rows[i] == next[i])) {
                    m_rows[i] = next[i];
                    emit dataChanged(index(i), index(i));
                }
                continue;
            }
            if (!present.contains(next[i].key())) {
                // A run of new rows goes in at once.
                int end = i + 1;
                while (end < next.size() && !present.contains(next[end].key()))
                    ++end;
                beginInsertRows({}, i, end - 1);
                m_rows.insert(i, end - i, Row());
                for (int k = i; k < end; ++k)
                    m_rows[k] = next[k];
                endInsertRows();
                i = end - 1;
                continue;
            }
            // A row from further down moved up to here.
            int from = i + 1;
            while (m_rows[from].key() != next[i].key())
                ++from;
            beginMoveRows({}, from, from, {}, i);
            m_rows.move(from, i);
            endMoveRows();
            if (!(m_rows[i] == next[i])) {
                m_rows[i] = next[i];
                emit dataChanged(index(i), index(i));
            }
        }
        if (m_rows.size() > next.size()) {
            // Rows that shared a key with another (a list that came in
            // whole) are left over at the end.
            beginRemoveRows({}, int(next.size()), int(m_rows.size()) - 1);
            m_rows.resize(next.size());
            endRemoveRows();
        }
        if (count() != before)
            emit countChanged();
    }

private:
    bool sameKeys(const QList<Row> &next) const
    {
        if (next.size() != m_rows.size())
            return false;
        for (qsizetype i = 0; i < next.size(); ++i) {
            if (!(m_rows[i].key() == next[i].key()))
                return false;
        }
        return true;
    }

    void removeUnwanted(const QHash<Key, int> &wanted)
    {
        KeyedRuns::removeLeaving(
            m_rows.size(), [&](qsizetype i) { return !wanted.contains(m_rows[i].key()); },
            [&](qsizetype begin, qsizetype end) {
                beginRemoveRows({}, int(begin), int(end - 1));
                m_rows.remove(begin, end - begin);
                endRemoveRows();
            });
    }

    QList<Row> m_rows;
};
