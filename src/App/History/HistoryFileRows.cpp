/*
 * Keeps a list model that holds only the card's files inside a scroll window and turns each change
 * into small row signals. setShown, setWindow and the timer all end in update, which compares the
 * rows held with the rows wanted, then removes, renumbers, inserts and reports changes, in that
 * order. New rows above the step limit are left for the timer, which calls update again until none
 * is missing. The comparison needs both lists in ascending record order.
 */
#include "App/History/HistoryFileRows.h"

#include "App/History/HistoryText.h"
#include "App/Common/KeyedRuns.h"

#include <algorithm>

HistoryFileRows::HistoryFileRows(QObject *parent)
    : QAbstractListModel(parent)
{
    m_more.setSingleShot(true);
    m_more.setInterval(stepInterval);
    connect(&m_more, &QTimer::timeout, this, [this] { update(false); });
}

void HistoryFileRows::setShown(const QList<int> &shown, const QList<UndoFileRecord> &records,
                               const QString &sourceFolderPath)
{
    // Cheap while the card's records are the ones held (shared, not copied).
    const bool contentChanged = records != m_records || sourceFolderPath != m_sourceFolderPath;
    if (!contentChanged && shown == m_shown)
        return;
    // Compared before m_shown is replaced. The signal itself waits until update is done, so its
    // listeners find the new rows.
    const bool totalMoved = shown.size() != m_shown.size();
    m_shown = shown;
    m_records = records;
    m_sourceFolderPath = sourceFolderPath;
    update(contentChanged);
    if (totalMoved)
        emit totalChanged();
}

void HistoryFileRows::setWindow(int first, int last)
{
    // A negative start becomes 0, and an end before the start gives an empty window: (8, 2) is
    // held as [8, 8).
    first = std::max(0, first);
    last = std::max(first, last);
    if (first == m_first && last == m_last)
        return;
    m_first = first;
    m_last = last;
    update(false);
}

void HistoryFileRows::update(bool contentChanged)
{
    // The rows the window holds now; like the rows held before, they are in
    // record order, so one walk over both tells which stay.
    const int first = std::min<int>(m_first, int(m_shown.size()));
    const int last = std::min<int>(m_last, int(m_shown.size()));
    QList<Visible> next;
    next.reserve(last - first);
    for (int position = first; position < last; ++position)
        next.append({m_shown.at(position), position});

    QList<bool> oldStays(m_visible.size(), false);
    QList<bool> newStays(next.size(), false);
    // With records 2, 5, 7 held and 5, 6, 7 wanted, 2 leaves, 6 is new, and 5 and 7 stay.
    for (qsizetype i = 0, j = 0; i < m_visible.size() && j < next.size();) {
        const int had = m_visible.at(i).record;
        const int has = next.at(j).record;
        if (had == has) {
            oldStays[i++] = true;
            newStays[j++] = true;
        } else if (had < has) {
            ++i;
        } else {
            ++j;
        }
    }

    // A row's item takes about a millisecond to make: a few come in now, the
    // rest over the next frames.
    if (newStays.count(false) > rowsPerStep) {
        // Ten new rows come in as 4, 4 and 2. Rows that stay are not held back, and next shrinks
        // to what this pass shows.
        QList<Visible> now;
        QList<bool> nowStays;
        int coming = 0;
        for (qsizetype j = 0; j < next.size(); ++j) {
            if (!newStays.at(j) && coming++ >= rowsPerStep)
                continue;
            now.append(next.at(j));
            nowStays.append(newStays.at(j));
        }
        next = std::move(now);
        newStays = std::move(nowStays);
        m_more.start();
    } else {
        m_more.stop();
    }

    KeyedRuns::removeLeaving(
        m_visible.size(), [&](qsizetype i) { return !oldStays.at(i); },
        [&](qsizetype begin, qsizetype end) {
            beginRemoveRows({}, int(begin), int(end - 1));
            m_visible.remove(begin, end - begin);
            endRemoveRows();
        });

    // The rows that stayed take their new place; then the new ones come in.
    QList<bool> moved(m_visible.size(), false);
    // Only the rows that stayed are left in m_visible here, so the kept-th of them is the kept-th
    // staying row of next. After the insertion these indexes would no longer line up.
    for (qsizetype j = 0, kept = 0; j < next.size(); ++j) {
        if (newStays.at(j)) {
            moved[kept] = m_visible.at(kept).position != next.at(j).position;
            m_visible[kept].position = next.at(j).position;
            ++kept;
        }
    }
    KeyedRuns::insertNew(
        next.size(), [&](qsizetype i) { return !newStays.at(i); },
        [&](qsizetype begin, qsizetype end) {
            // begin counts in next but is used in m_visible too, so the runs before it must
            // already be in.
            beginInsertRows({}, int(begin), int(end - 1));
            m_visible.insert(begin, end - begin, Visible{});
            for (qsizetype i = begin; i < end; ++i)
                m_visible[i] = next.at(i);
            endInsertRows();
        });

    // Tell the rows that stayed what changed of them, in runs.
    for (qsizetype i = 0, kept = 0; i < next.size();) {
        const bool stayed = newStays.at(i);
        // moved has one entry for each row that stayed, so stayed is tested first: past the last
        // of them, kept is out of range.
        const bool changed = stayed && (contentChanged || moved.at(kept));
        kept += stayed;
        if (!changed) {
            ++i;
            continue;
        }
        qsizetype end = i + 1;
        while (end < next.size() && newStays.at(end) && (contentChanged || moved.at(kept))) {
            ++kept;
            ++end;
        }
        if (contentChanged)
            emit dataChanged(index(int(i)), index(int(end - 1)));
        else
            emit dataChanged(index(int(i)), index(int(end - 1)), {PositionRole});
        i = end;
    }
}

int HistoryFileRows::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_visible.size());
}

QVariant HistoryFileRows::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Visible &row = m_visible.at(index.row());
    // row.record picks the file in the journal and row.position is its place in the card's list.
    // Neither is the model row, which counts only the rows held.
    const UndoFileRecord &record = m_records.at(row.record);
    switch (role) {
    case PositionRole:
        return row.position;
    case RecordRole:
        return row.record;
    case OldNameRole:
        return HistoryText::fileName(record.oldPath).toString();
    case NewPathRole:
        return HistoryText::shownNewPath(record.newPath, m_sourceFolderPath);
    case AccessibleNameRole:
        return HistoryText::fileName(record.oldPath).toString() + tr(", now ")
               + HistoryText::shownNewPath(record.newPath, m_sourceFolderPath);
    }
    return {};
}

QHash<int, QByteArray> HistoryFileRows::roleNames() const
{
    return {
        {PositionRole, "position"},
        {RecordRole, "record"},
        {OldNameRole, "oldName"},
        {NewPathRole, "newPath"},
        {AccessibleNameRole, "accessibleName"},
    };
}
