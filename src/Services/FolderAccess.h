#pragma once

#include "Platform/FileSystem.h"
#include "Platform/FolderPicker.h"

#include <QString>
#include <QStringList>

#include <optional>

// Letting the user choose the folders to tidy.
namespace FolderAccess {

FolderPicker::Request request(const std::optional<QString> &start);

// Shows the picker at `start` (the home folder when absent) and returns the
// chosen folders, each once, in the form first returned; empty on cancel.
QStringList pickFolders(FolderPicker &picker, const std::optional<QString> &start);

// Why `folder` can't be cleaned, or none: the whole disk, the home folder
// itself or a folder holding it, and the system's own folders are never
// cleaned, under their own path or the one their links lead to.
std::optional<QString> cleanupProblem(const QString &folder, FileSystem &fs = FileSystem::real());

} // namespace FolderAccess
