/*
 * Keeps the preview's trip lines in a list and offers them to QML as flat rows with a count. The
 * lines change only through setLines(), which leaves the row updates to the base class's
 * updateRows().
 */
#pragma once

#include "App/KeyedRowsModel.h"

#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The preview's photo trips, one line each, keyed by the trip's id.
class TripListModel : public KeyedRowsModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The preview's screen model makes its trip list")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    struct Line
    {
        QString id;
        QString folder;
        QString detail;
        // Compares all three fields, so a line with the same id but a new detail counts as
        // changed.
        bool operator==(const Line &) const = default;
    };
    enum Role { IdRole = Qt::UserRole + 1, FolderRole, DetailRole };

    using KeyedRowsModel::KeyedRowsModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(m_lines.size()); }
    const QList<Line> &lines() const { return m_lines; }
    void setLines(QList<Line> lines);

signals:
    void countChanged();

private:
    QList<Line> m_lines;
};
