#pragma once

#include "Models/ScannedFile.h"
#include "Services/CancelToken.h"

#include <QHash>
#include <QList>
#include <QString>

// Finds files with byte-identical content (same SHA-256) and picks the copy
// worth keeping in each group. Reads files; moves or deletes nothing.
namespace DuplicateFinder {

// Maps the path of every copy that is not its group's keeper to the keeper's
// file name. Files that cannot be read are left out. Once `cancel` is set the
// search stops within one chunk read and returns the groups already complete.
QHash<QString, QString> find(const QList<ScannedFile> &files, const CancelToken &cancel = CancelToken());

// The copy to keep: not a version copy, then the shortest name, then the
// earliest date, then the smallest path. `copies` must not be empty.
ScannedFile keeper(const QList<ScannedFile> &copies);

}
