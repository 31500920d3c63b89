#pragma once

#include "Platform/FolderPicker.h"

// Qt's own (non-native) file dialog in folder mode, so several folders can be
// chosen at once on every desktop.
class QtFolderPicker : public FolderPicker
{
public:
    QStringList choose(const Request &request) override;
};
