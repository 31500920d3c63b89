#pragma once

#include "App/KeyedRowsModel.h"
#include "Models/PlannedChange.h"

#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The rows of one table of the preview, keyed by the file's path. A rebuilt
// plan updates only the rows that changed, so a name being typed in a row
// survives a document read or a place name landing.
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

    using KeyedRowsModel::KeyedRowsModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(m_rows.size()); }
    const QList<PlannedChange> &rows() const { return m_rows; }
    void setRows(QList<PlannedChange> rows);
    // The row of a file, or -1.
    Q_INVOKABLE int indexOf(const QString &url) const;

    // What the row's cells and note say.
    static Note note(const PlannedChange &row);
    static QString goesTo(const PlannedChange &row);
    static QString tagText(const PlannedChange &row);
    static QString secondLine(const PlannedChange &row);

signals:
    void countChanged();

private:
    QList<PlannedChange> m_rows;
};
