#pragma once

#include "Models/FileKind.h"
#include "Models/FolderSystem.h"
#include "Models/NamePattern.h"

#include <QString>

// The words the screens use for folder systems, file kinds and name parts.
namespace FolderSystemTexts {

// "Projects and clients"; the settings' picker uses it too.
QString title(FolderSystemKind kind);
// One sentence under the title.
QString description(FolderSystemKind kind);
// The shorter title of the setup screen's tab.
QString tabTitle(FolderSystemKind kind);

// "Invoice names": what an own-structure folder takes.
QString kindLabel(FileKind kind);

// "Sender or project" and its sample "Telekom".
QString partLabel(NamePart part);
QString partSample(NamePart part);

}
