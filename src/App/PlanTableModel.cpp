/*
 * Feeds the preview's table with planned changes. A caller turns a plan into rows with sections()
 * and hands them to setRows(), which marks where each section ends and merges the new list into
 * the old one by key. Cell texts aren't stored: data() works them out from the row's change
 * through the static text functions whenever a view asks.
 */
#include "App/PlanTableModel.h"

#include "Models/RawValue.h"

namespace {

// Decides whether a row that kept its key has to be refreshed. The path and section are left out
// because the key already holds them. A role that starts to read another field needs that field
// here too, or the view keeps showing the old value.
bool sameRow(const PlanTableModel::Row &x, const PlanTableModel::Row &y)
{
    const PlannedChange &a = x.change;
    const PlannedChange &b = y.change;
    return x.last == y.last && a.file.name == b.file.name && a.newName == b.newName && a.destination == b.destination && a.tag == b.tag
        && a.dateSource == b.dateSource && a.confidence == b.confidence && a.isIncluded == b.isIncluded
        && a.isNameEdited == b.isNameEdited && a.note == b.note && a.detail == b.detail;
}

} // namespace

int PlanTableModel::rowCount(const QModelIndex &parent) const
{
    // The table is flat, so a valid parent, which is a row, has no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant PlanTableModel::data(const QModelIndex &index, int role) const
{
    // Keeps a stale or foreign index from reaching past the end of the list below.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const PlannedChange &row = m_rows[index.row()].change;
    switch (role) {
    case SectionRole: return m_rows[index.row()].check ? QStringLiteral("check") : QStringLiteral("other");
    case LastInSectionRole: return m_rows[index.row()].last;
    case UrlRole: return row.file.url;
    case Qt::DisplayRole:
    case CurrentNameRole: return row.file.name;
    case NewNameRole: return row.newName;
    case GoesToRole: return goesTo(row);
    case HasDestinationRole: return !row.destination.isEmpty();
    case TagTextRole: return tagText(row);
    case SecondLineRole: return secondLine(row);
    case IncludedRole: return row.isIncluded;
    case NameEditedRole: return row.isNameEdited;
    case NeedsCheckRole: return row.needsCheck();
    case NoteKindRole: return int(note(row).kind);
    case NoteTextRole: return note(row).text;
    }
    return {};
}

QHash<int, QByteArray> PlanTableModel::roleNames() const
{
    return {
        {UrlRole, "url"},
        {CurrentNameRole, "currentName"},
        {NewNameRole, "newName"},
        {GoesToRole, "goesTo"},
        {HasDestinationRole, "hasDestination"},
        {TagTextRole, "tagText"},
        {SecondLineRole, "secondLine"},
        {IncludedRole, "included"},
        {NameEditedRole, "nameEdited"},
        {NeedsCheckRole, "needsCheck"},
        {NoteKindRole, "noteKind"},
        {NoteTextRole, "noteText"},
        {SectionRole, "section"},
        {LastInSectionRole, "lastInSection"},
    };
}

void PlanTableModel::setRows(QList<Row> rows)
{
    // Flags of check, check, other give last as false, true, true. This runs before the merge
    // because sameRow() compares the flag: a row that becomes last must be refreshed. The size
    // test comes first and guards the look at the next row.
    for (qsizetype i = 0; i < rows.size(); ++i)
        rows[i].last = i + 1 == rows.size() || rows[i + 1].check != rows[i].check;
    // The signal depends on the size alone, so swapping one row for another doesn't send it.
    const qsizetype before = m_rows.size();
    // Counted here because the list is moved away on the next line.
    m_checkCount = int(std::count_if(rows.cbegin(), rows.cend(), [](const Row &row) { return row.check; }));
    updateRows(m_rows, std::move(rows), [](const Row &row) { return row.key(); }, sameRow);
    if (m_rows.size() != before)
        emit countChanged();
}

QList<PlanTableModel::Row> PlanTableModel::sections(const QList<PlannedChange> &plan,
                                                    const std::optional<PreviewFilter> &filter)
{
    QList<Row> check;
    QList<Row> other;
    for (const PlannedChange &change : plan) {
        if (filter && !filter->selects(change.file))
            continue;
        if (change.needsCheck())
            check.append({change, true});
        else
            other.append({change, false});
    }
    check.append(std::move(other));
    return check;
}

int PlanTableModel::indexOf(const QString &url) const
{
    // A plain scan from the top, so its cost grows with the table; the match is on the exact path.
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].change.file.url == url)
            return int(i);
    }
    return -1;
}

// The first case that fits wins: the plan's own note, then doubt about the name, then an edit,
// then no change.
PlanTableModel::Note PlanTableModel::note(const PlannedChange &row)
{
    if (row.note)
        return {NoteKind::Warning, *row.note};
    // The doubt is dropped once the user has answered it, by skipping the file or by typing a
    // name.
    if (row.needsCheck() && row.isIncluded && !row.isNameEdited) {
        return {NoteKind::Warning, row.confidence == Confidence::low
                                       ? QStringLiteral("Not sure about this one. Please check the name, or skip the file.")
                                       : QStringLiteral("Fairly sure, but please check the name.")};
    }
    if (row.isNameEdited)
        return {NoteKind::Edited, QStringLiteral("Edited by you. Clear the field to go back to the suggestion.")};
    if (row.file.name == row.newName && row.destination.isEmpty() && row.isIncluded)
        return {NoteKind::NoChange, QStringLiteral("No change needed")};
    return {};
}

QString PlanTableModel::goesTo(const PlannedChange &row)
{
    return row.destination.isEmpty() ? QStringLiteral("Stays here") : row.destination + QLatin1Char('/');
}

QString PlanTableModel::tagText(const PlannedChange &row)
{
    return rawValue(row.tag);
}

QString PlanTableModel::secondLine(const PlannedChange &row)
{
    // A detail takes the place of the date's source, so a row with both shows only the detail.
    if (row.detail)
        return *row.detail;
    if (row.dateSource)
        return QStringLiteral("from ") + rawValue(*row.dateSource);
    return {};
}
