#pragma once

#include <QString>

// Where Nimbrel keeps its own files (~/.local/share/Nimbrel by default).
namespace DataPaths {
QString appDataDir();
QString undoDir();
QString dataFile(const QString &fileName);
}
