#pragma once

#include "Models/FileFormat.h"
#include "Models/FileKind.h"

#include <QSet>
#include <QString>

// The format a file is sorted by, from its name and the scanner's kind.
namespace FileFormats {

FileFormat of(const QString &name, FileKind kind);

// A download not finished yet (Unconfirmed 123456.crdownload, ubuntu.iso.part):
// the browser is still writing it, or will resume it, under this very name.
bool isPartialDownload(const QString &name);

// Extensions of design source files (a subset of the design format's).
const QSet<QString> &designSourceExtensions();

} // namespace FileFormats
