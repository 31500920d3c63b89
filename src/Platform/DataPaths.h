#pragma once

#include <QString>

// Where Nimbrel keeps its own files (~/.local/share/Nimbrel by default).
// The names of the user's files are in there, so it is the user's alone:
// folders 0700, files 0600.
namespace DataPaths {
QString appDataDir();
QString undoDir();
QString dataFile(const QString &fileName);

// Creates `folder` and any missing parents, each new one 0700; false when it
// still isn't there.
bool makePrivateFolder(const QString &folder);
// Start-up: a data folder and Undo folder made by an earlier, laxer version
// become the user's alone. A link in their place is left as it is.
void tighten();
}
