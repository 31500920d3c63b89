#pragma once

#include "App/KeyedRowsModel.h"
#include "Models/PlannedChange.h"
#include "Models/PreviewFilter.h"

#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The rows of the preview's tables: first the rows whose name deserves a
// check, then everything else, each row in its section. Rows are keyed by
// section and file path, so a rebuilt plan updates only the rows that
// changed: a name being typed in a row survives a document read or a place
// name landing, and a row that moves to the other section is a fresh row.
class PlanTableModel : public KeyedRowsModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The preview's screen model makes its tables")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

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

    struct Row
    {
        PlannedChange change;
        bool check = false; // in the "Check these" section
        bool last = false;  // the last row of its section
        QString key() const { return (check ? QStringLiteral("c:") : QStringLiteral("o:")) + change.file.url; }
    };

    using KeyedRowsModel::KeyedRowsModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(m_rows.size()); }
    const QList<Row> &rows() const { return m_rows; }
    void setRows(QList<Row> rows);
    // The rows of a plan narrowed by a filter (none: all), check rows first,
    // each group in plan order.
    static QList<Row> sections(const QList<PlannedChange> &plan, const std::optional<PreviewFilter> &filter);
    // The row of a file, or -1.
    Q_INVOKABLE int indexOf(const QString &url) const;
    int checkCount() const { return m_checkCount; }

    // What the row's cells and note say.
    static Note note(const PlannedChange &row);
    static QString goesTo(const PlannedChange &row);
    static QString tagText(const PlannedChange &row);
    static QString secondLine(const PlannedChange &row);

signals:
    void countChanged();

private:
    QList<Row> m_rows;
    int m_checkCount = 0;
};
