/*
 * Maps between role names, role numbers and columns, so a row can be a plain list of values in
 * role order.
 */
#include "App/Common/KeyedRowModel.h"

KeyedRowModel::KeyedRowModel(QList<QByteArray> roles, QObject *parent)
    : KeyedListModel(parent), m_roles(std::move(roles))
{
}

QVariant KeyedRowModel::value(int row, const QByteArray &role) const
{
    const int column = int(m_roles.indexOf(role));
    if (row < 0 || row >= count() || column < 0)
        return {};
    return at(row).value(column);
}

QVariant KeyedRowModel::roleData(const VariantRow &row, int role) const
{
    // Role numbers start at Qt::UserRole, so UserRole + 2 reads column 2; built-in roles such as
    // Qt::DisplayRole turn negative and give an invalid value.
    const int column = role - Qt::UserRole;
    if (column < 0 || column >= m_roles.size())
        return {};
    return row.value(column);
}

QHash<int, QByteArray> KeyedRowModel::roleNames() const
{
    QHash<int, QByteArray> names;
    for (int i = 0; i < m_roles.size(); ++i)
        names.insert(Qt::UserRole + i, m_roles[i]);
    return names;
}
