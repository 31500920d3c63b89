/*
 * Splits a cleanup plan into table rows and answers what each cell of a row says. sections() puts
 * check rows ahead of the rest, update() marks each group's last row and works out the edit from
 * the rows shown, and apply() hands both to the keyed list. The first two are static and use no
 * member, so they may run off the GUI thread; apply() needs an edit worked out from the rows the
 * model still holds. Cell texts are made from the row when asked for.
 */
#include "App/Tidy/PlanTableModel.h"

#include "Models/RawValue.h"

// Only what the row shows: a change elsewhere in the record redraws nothing.
bool PlanTableRow::operator==(const PlanTableRow &other) const
{
    // A field that a role below starts to read belongs in this comparison too, or a change to it
    // alone would pass as no change.
    const PlannedChange &a = change;
    const PlannedChange &b = other.change;
    return check == other.check && a.file.url == b.file.url && last == other.last && a.file.name == b.file.name && a.newName == b.newName && a.destination == b.destination && a.tag == b.tag
        && a.dateSource == b.dateSource && a.confidence == b.confidence && a.isIncluded == b.isIncluded
        && a.isNameEdited == b.isNameEdited && a.note == b.note && a.detail == b.detail;
}

QVariant PlanTableModel::roleData(const Row &entry, int role) const
{
    const PlannedChange &row = entry.change;
    switch (role) {
    case SectionRole: return entry.check ? QStringLiteral("check") : QStringLiteral("other");
    case LastInSectionRole: return entry.last;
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

PlanTableModel::Update PlanTableModel::update(const QList<Row> &shown, QList<Row> rows)
{
    // Marks must be set before edit() compares rows, since last is part of their equality. Check
    // flags true, true, false give last as false, true, true. This relies on the rows being
    // grouped already.
    for (qsizetype i = 0; i < rows.size(); ++i)
        rows[i].last = i + 1 == rows.size() || rows[i + 1].check != rows[i].check;
    Update update;
    // Counted before dropUnused(), which leaves only the rows the edit takes.
    update.checkCount = int(std::count_if(rows.cbegin(), rows.cend(), [](const Row &row) { return row.check; }));
    update.edit = edit(shown, rows);
    dropUnused(update.edit, rows);
    update.rows = std::move(rows);
    return update;
}

void PlanTableModel::apply(Update update)
{
    // Set first, so whatever reacts to the rows changing reads the new count.
    m_checkCount = update.checkCount;
    KeyedListModel::apply(update.edit, std::move(update.rows));
}

QList<PlanTableModel::Row> PlanTableModel::sections(const QList<PlannedChange> &plan,
                                                    const std::optional<PreviewFilter> &filter)
{
    QList<Row> rows;
    rows.reserve(plan.size());
    // Two passes keep plan order within each group: A plain, B check, C check become B, C, A.
    for (const bool check : {true, false}) {
        for (const PlannedChange &change : plan) {
            if (change.needsCheck() != check || (filter && !filter->selects(change.file)))
                continue;
            rows.append({change, check, false});
        }
    }
    return rows;
}

int PlanTableModel::rowOfFile(const QString &url) const
{
    // The section is part of the key, so a file has to be looked up in both.
    const int check = indexOf({true, url});
    return check >= 0 ? check : indexOf({false, url});
}

PlanTableModel::Note PlanTableModel::note(const PlannedChange &row)
{
    // The first match wins, and the plan's own note comes before the rest.
    if (row.note)
        return {NoteKind::Warning, *row.note};
    // Unticking the row or editing its name answers the question, so the warning goes.
    if (row.needsCheck() && row.isIncluded && !row.isNameEdited) {
        return {NoteKind::Warning, row.confidence == Confidence::low
                                       ? QStringLiteral("Not sure about this one. Please check the name, or skip the file.")
                                       : QStringLiteral("Fairly sure, but please check the name.")};
    }
    // Tested before the no-change case, so a typed name equal to the current one still says it was
    // edited.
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
    // A detail takes the line even when a date source is known.
    if (row.detail)
        return *row.detail;
    if (row.dateSource)
        return QStringLiteral("from ") + rawValue(*row.dateSource);
    return {};
}
