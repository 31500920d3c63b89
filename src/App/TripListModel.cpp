/*
 * Serves the stored lines to views and takes each new list whole through setLines(), where
 * updateRows() matches old and new lines by id and compares them by all fields.
 */
#include "App/TripListModel.h"

int TripListModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent has no rows, which keeps the list flat.
    return parent.isValid() ? 0 : int(m_lines.size());
}

QVariant TripListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Line &line = m_lines[index.row()];
    switch (role) {
    case IdRole: return line.id;
    case Qt::DisplayRole:
    case FolderRole: return line.folder;
    case DetailRole: return line.detail;
    }
    return {};
}

QHash<int, QByteArray> TripListModel::roleNames() const
{
    return {{IdRole, "tripId"}, {FolderRole, "folder"}, {DetailRole, "detail"}};
}

void TripListModel::setLines(QList<Line> lines)
{
    // Read before updateRows() changes m_lines; replacing three lines with three others emits no
    // countChanged.
    const qsizetype before = m_lines.size();
    updateRows(m_lines, std::move(lines), [](const Line &line) -> const QString & { return line.id; },
               [](const Line &a, const Line &b) { return a == b; });
    if (m_lines.size() != before)
        emit countChanged();
}
