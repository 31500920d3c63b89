#pragma once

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

} // namespace FolderAccess
