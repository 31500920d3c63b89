#include "Platform/DataPaths.h"

#include <QStandardPaths>

namespace DataPaths {

QString appDataDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Nimbrel");
}

QString undoDir()
{
    return appDataDir() + QStringLiteral("/Undo");
}

QString dataFile(const QString &fileName)
{
    return appDataDir() + QLatin1Char('/') + fileName;
}

}
