#pragma once

#include "App/Common/KeyedListModel.h"
#include "Models/PlannedChange.h"
#include "Models/PreviewFilter.h"

#include <QHashFunctions>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

// A row's identity: its section and its file. Made from what the row holds,
// so a plan of many files is keyed without building a string per row.
struct PlanTableKey
{
    bool check = false;
    QString url;
    bool operator==(const PlanTableKey &) const = default;
};
inline size_t qHash(const PlanTableKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.check, key.url);
}

// One row of the preview's tables: a planned change in its section.
struct PlanTableRow
{
    PlannedChange change;
    bool check = false; // in the "Check these" section
    bool last = false;  // the last row of its section

    PlanTableKey key() const { return {check, change.file.url}; }
    bool operator==(const PlanTableRow &other) const;
};
// Made of Qt's shared types and plain values, none pointing into the row
// itself: a table of many rows shifts its rows in one move of memory when
// some come or go.
Q_DECLARE_TYPEINFO(PlanTableRow, Q_RELOCATABLE_TYPE);

// The rows of the preview's tables: first the rows whose name deserves a
// check, then everything else, each row in its section. Rows are keyed by
// section and file path, so a rebuilt plan updates only the rows that
// changed: a name being typed in a row survives a document read or a place
// name landing, and a row that moves to the other section is a fresh row.
class PlanTableModel : public KeyedListModel<PlanTableRow>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The preview's screen model makes its tables")

public:
    enum Role {
        UrlRole = Qt::UserRole + 1,
        CurrentNameRole,
        NewNameRole,
        GoesToRole,
        HasDestinationRole,
        TagTextRole,
        SecondLineRole,
        IncludedRole,
        NameEditedRole,
        NeedsCheckRole,
        NoteKindRole,
        NoteTextRole,
        SectionRole,
        LastInSectionRole,
    };

    // The one note line under a row.
    enum class NoteKind { None, Warning, Edited, NoChange };
    Q_ENUM(NoteKind)
    struct Note
    {
        NoteKind kind = NoteKind::None;
        QString text;
        bool operator==(const Note &) const = default;
    };

    using Row = PlanTableRow;
    using Edit = KeyedListModel::Edit;

    using KeyedListModel::KeyedListModel;

    QHash<int, QByteArray> roleNames() const override;

    // The rows to show and the steps from the rows shown to them, each
    // group's last row marked; of the rows, only those the steps take are
    // kept. Works on copies, so a plan of many files can be worked out off
    // the GUI thread.
    struct Update
    {
        QList<Row> rows;
        Edit edit;
        int checkCount = 0;
    };
    static Update update(const QList<Row> &shown, QList<Row> rows);
    // Shows the rows of an update worked out from the rows shown now.
    void apply(Update update);
    void setRows(QList<Row> rows) { apply(update(this->rows(), std::move(rows))); }
    // The rows of a plan narrowed by a filter (none: all), check rows first,
    // each group in plan order.
    static QList<Row> sections(const QList<PlannedChange> &plan, const std::optional<PreviewFilter> &filter);
    // The row of a file, or -1.
    Q_INVOKABLE int rowOfFile(const QString &url) const;
    int checkCount() const { return m_checkCount; }

    // What the row's cells and note say.
    static Note note(const PlannedChange &row);
    static QString goesTo(const PlannedChange &row);
    static QString tagText(const PlannedChange &row);
    static QString secondLine(const PlannedChange &row);

protected:
    QVariant roleData(const Row &row, int role) const override;

private:
    int m_checkCount = 0;
};
