/*
 * Maps a trip line to its QML roles; the display role gives the folder, and an unknown role an
 * empty value.
 */
#include "App/Tidy/TripListModel.h"

QVariant TripListModel::roleData(const Line &line, int role) const
{
    switch (role) {
    case IdRole: return line.id;
    case Qt::DisplayRole:
    case FolderRole: return line.folder;
    case DetailRole: return line.detail;
    }
    return {};
}

QHash<int, QByteArray> TripListModel::roleNames() const
{
    return {{IdRole, "tripId"}, {FolderRole, "folder"}, {DetailRole, "detail"}};
}
