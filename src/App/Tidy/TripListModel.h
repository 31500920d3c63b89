#pragma once

#include "App/Common/KeyedListModel.h"

#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One trip of the preview: its folder name and its detail line.
struct TripLine
{
    QString id;
    QString folder;
    QString detail;

    const QString &key() const { return id; }
    bool operator==(const TripLine &) const = default;
};

// The preview's photo trips, one line each, keyed by the trip's id.
class TripListModel : public KeyedListModel<TripLine>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The preview's screen model makes its trip list")

public:
    using Line = TripLine;
    enum Role { IdRole = Qt::UserRole + 1, FolderRole, DetailRole };

    using KeyedListModel::KeyedListModel;

    QHash<int, QByteArray> roleNames() const override;
    void setLines(QList<Line> lines) { setRows(std::move(lines)); }

protected:
    QVariant roleData(const Line &line, int role) const override;
};
