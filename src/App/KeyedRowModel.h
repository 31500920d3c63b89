#pragma once

#include <QAbstractListModel>
#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

// A small list model for screen rows, keyed by the first role. A new set of
// rows is merged into the old one: rows that keep their key are updated in
// place (dataChanged), others are removed, moved or inserted, so a delegate
// being edited keeps its text and focus. Meant for the short lists of a
// screen (tabs, folders, tree rows), not for thousands of rows.
class KeyedRowModel final : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    using Row = QList<QVariant>;

    // `roles[0]` is the key; every row holds one value per role, in this order.
    explicit KeyedRowModel(QList<QByteArray> roles, QObject *parent = nullptr);

    void setRows(const QList<Row> &rows);
    const QList<Row> &rows() const { return m_rows; }
    int count() const { return int(m_rows.size()); }

    // For C++ readers: the value of a role by name, invalid when out of range.
    QVariant value(int row, const QByteArray &role) const;
    Q_INVOKABLE QVariant get(int row, const QString &role) const { return value(row, role.toUtf8()); }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    int indexOfKey(const QVariant &key, int from) const;

    QList<QByteArray> m_roles;
    QList<Row> m_rows;
};
