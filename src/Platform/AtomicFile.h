#pragma once

#include "Platform/FileSystem.h"

#include <QByteArray>
#include <QString>

namespace AtomicFile {

// Replaces `path` with `data` so that a crash leaves either the old or the new
// file: a temporary ".<name>.new" in the same folder, fsync, rename, fsync of
// the folder. Creates the parent folder when missing (0700); the file is the
// user's alone (0600). Returns false and fills `error` (the system's
// description) on failure; the old file is then untouched. Every call goes
// through `fs`, so the undo journals' faults can be injected here too.
bool write(const QString &path, const QByteArray &data, QString *error = nullptr, FileSystem &fs = FileSystem::real());

// The temporary name write() uses for `fileName`; a kill can leave it behind.
QString temporaryName(const QString &fileName);

}
