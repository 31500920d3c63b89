#pragma once

#include "App/Common/KeyedRuns.h"

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QSet>
#include <QtQml/qqml.h>

#include <algorithm>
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

    // The steps that bring the rows `from` to `to`, worked out without
    // touching either: on copies, this may run off the GUI thread.
    struct Edit
    {
        // `fill`: the list was empty, every row goes in at once, without the
        // tables that match keys (a later update copes with repeated keys).
        // `reset`: `to` repeats a key, so it has no identity to keep.
        enum class Mode { steps, fill, reset };
        struct Step
        {
            // remove [a, b); insert the new rows [a, b) at a; move row a to
            // b; the rows [a, b) take their new values.
            enum class Kind { remove, insert, move, change };
            Kind kind;
            int a;
            int b = 0;
        };
        Mode mode = Mode::steps;
        QList<Step> steps;
    };
    // The rows of `to` that carrying out `edit` leaves unused are let go of
    // (emptied): off the GUI thread, so freeing thousands of them never
    // holds the frame that shows the few that changed.
    static void dropUnused(const Edit &edit, QList<Row> &to)
    {
        if (edit.mode != Edit::Mode::steps)
            return;
        using Kind = typename Edit::Step::Kind;
        QList<bool> used(to.size(), false);
        for (const typename Edit::Step &step : edit.steps) {
            if (step.kind == Kind::insert || step.kind == Kind::change)
                std::fill(used.begin() + step.a, used.begin() + step.b, true);
        }
        for (qsizetype i = 0; i < to.size(); ++i) {
            if (!used[i])
                to[i] = Row();
        }
    }

    static Edit edit(const QList<Row> &from, const QList<Row> &to)
    {
        using Step = typename Edit::Step;
        Edit edit;
        // Neighbouring rows that change are told in one signal.
        const auto changed = [&edit](int i) {
            if (!edit.steps.isEmpty() && edit.steps.back().kind == Step::Kind::change && edit.steps.back().b == i)
                ++edit.steps.back().b;
            else
                edit.steps.append({Step::Kind::change, i, i + 1});
        };
        if (sameKeys(from, to)) {
            // The common case of an edit: the same rows in the same order.
            for (int i = 0; i < to.size(); ++i) {
                if (!(from[i] == to[i]))
                    changed(i);
            }
            return edit;
        }
        if (from.isEmpty()) {
            edit.mode = Edit::Mode::fill;
            return edit;
        }
        QHash<Key, int> wanted;
        wanted.reserve(to.size());
        for (int i = 0; i < to.size(); ++i) {
            wanted.insert(to[i].key(), i);
            if (wanted.size() == i) {
                // A key seen before.
                edit.mode = Edit::Mode::reset;
                return edit;
            }
        }
        // Which old row each new row is, if any; an old row whose key went
        // away, or repeats an earlier one, leaves.
        QList<int> oldOf(to.size(), -1);
        QList<bool> leaves(from.size(), true);
        for (int k = 0; k < from.size(); ++k) {
            const auto it = wanted.constFind(from[k].key());
            if (it != wanted.cend() && oldOf[*it] < 0) {
                oldOf[*it] = k;
                leaves[k] = false;
            }
        }
        // The rows as the steps leave them: old indexes, -1 for new rows.
        QList<int> rows;
        rows.reserve(to.size());
        for (int k = 0; k < from.size(); ++k) {
            if (!leaves[k])
                rows.append(k);
        }
        KeyedRuns::removeLeaving(from.size(), [&](qsizetype k) { return leaves[k]; },
                                 [&](qsizetype begin, qsizetype end) {
                                     edit.steps.append({Step::Kind::remove, int(begin), int(end)});
                                 });
        for (int i = 0; i < to.size(); ++i) {
            if (oldOf[i] < 0) {
                // A run of new rows goes in at once.
                int end = i + 1;
                while (end < to.size() && oldOf[end] < 0)
                    ++end;
                edit.steps.append({Step::Kind::insert, i, end});
                rows.insert(i, end - i, -1);
                i = end - 1;
                continue;
            }
            if (rows[i] != oldOf[i]) {
                // A row from further down moved up to here.
                const int at = int(rows.indexOf(oldOf[i], i + 1));
                edit.steps.append({Step::Kind::move, at, i});
                rows.move(at, i);
            }
            if (!(from[rows[i]] == to[i]))
                changed(i);
        }
        return edit;
    }

    // Carries out `edit`, worked out from the rows as they are to `next`.
    void apply(const Edit &edit, QList<Row> next)
    {
        const int before = count();
        switch (edit.mode) {
        case Edit::Mode::fill:
            if (next.isEmpty())
                return;
            beginInsertRows({}, 0, int(next.size()) - 1);
            m_rows = std::move(next);
            endInsertRows();
            break;
        case Edit::Mode::reset:
            beginResetModel();
            m_rows = std::move(next);
            endResetModel();
            break;
        case Edit::Mode::steps:
            for (const typename Edit::Step &step : edit.steps)
                carryOut(step, next);
            break;
        }
        if (count() != before)
            emit countChanged();
    }

    void setRows(QList<Row> next)
    {
        const Edit steps = edit(m_rows, next);
        apply(steps, std::move(next));
    }

private:
    static bool sameKeys(const QList<Row> &a, const QList<Row> &b)
    {
        if (a.size() != b.size())
            return false;
        for (qsizetype i = 0; i < a.size(); ++i) {
            if (!(a[i].key() == b[i].key()))
                return false;
        }
        return true;
    }

    void carryOut(const typename Edit::Step &step, QList<Row> &next)
    {
        using Kind = typename Edit::Step::Kind;
        switch (step.kind) {
        case Kind::remove:
            beginRemoveRows({}, step.a, step.b - 1);
            m_rows.remove(step.a, step.b - step.a);
            endRemoveRows();
            return;
        case Kind::insert:
            beginInsertRows({}, step.a, step.b - 1);
            m_rows.insert(step.a, step.b - step.a, Row());
            for (int k = step.a; k < step.b; ++k)
                m_rows[k] = std::move(next[k]);
            endInsertRows();
            return;
        case Kind::move:
            beginMoveRows({}, step.a, step.a, {}, step.b);
            m_rows.move(step.a, step.b);
            endMoveRows();
            return;
        case Kind::change:
            for (int k = step.a; k < step.b; ++k)
                m_rows[k] = std::move(next[k]);
            emit dataChanged(index(step.a), index(step.b - 1));
            return;
        }
    }

    QList<Row> m_rows;
};
