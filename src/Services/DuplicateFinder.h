#pragma once

#include "Models/ScannedFile.h"
#include "Services/CancelToken.h"

#include <QHash>
#include <QList>
#include <QString>

// Finds files with identical content (byte for byte, so the same SHA-256)
// and picks the copy worth keeping in each group. Reads files; moves or
// deletes nothing.
namespace DuplicateFinder {

// Maps the path of every copy that is not its group's keeper to the keeper's
// file name. Files that cannot be read, or change while read, are left out.
// Once `cancel` is set it returns at once with the duplicates of the size
// groups already complete; reads still in flight end on their own.
QHash<QString, QString> find(const QList<ScannedFile> &files, const CancelToken &cancel = CancelToken());

// The copy to keep: not a version copy, then the shortest name, then the
// earliest date, then the smallest path. `copies` must not be empty.
ScannedFile keeper(const QList<ScannedFile> &copies);

}
