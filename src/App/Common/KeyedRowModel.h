#pragma once

#include "App/Common/KeyedListModel.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

// One row of a KeyedRowModel: a value per role, in the model's role order.
// The first value is the row's identity.
struct VariantRow : QList<QVariant> {
    using QList<QVariant>::QList;
    QString key() const { return isEmpty() ? QString() : first().toString(); }
};

// A keyed list whose rows are plain values, one per named role, for the
// short lists of a screen (tabs, folders, tree rows) that need no row type
// of their own. Rows merge in place by their first value, as in every
// KeyedListModel.
class KeyedRowModel final : public KeyedListModel<VariantRow>
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    using Row = VariantRow;

    // `roles[0]` is the key; every row holds one value per role, in this order.
    explicit KeyedRowModel(QList<QByteArray> roles, QObject *parent = nullptr);

    using KeyedListModel::setRows;

    // For C++ readers: the value of a role by name, invalid when out of range.
    QVariant value(int row, const QByteArray &role) const;
    Q_INVOKABLE QVariant get(int row, const QString &role) const { return value(row, role.toUtf8()); }

    QHash<int, QByteArray> roleNames() const override;

protected:
    QVariant roleData(const VariantRow &row, int role) const override;

private:
    QList<QByteArray> m_roles;
};
