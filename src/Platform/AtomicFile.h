#pragma once

#include <QByteArray>
#include <QString>

namespace AtomicFile {

// Replaces `path` with `data` so that a crash leaves either the old or the new
// file: temporary file in the same folder, fsync, rename, fsync of the folder.
// Creates the parent folder when missing (0700); the file is the user's alone
// (0600). Returns false and fills `error` (the system's description) on
// failure; the old file is then untouched.
bool write(const QString &path, const QByteArray &data, QString *error = nullptr);

}
