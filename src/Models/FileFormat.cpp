/*
 * Finds a format's folder name by using its enum value as an index, so the names must keep the
 * enum's order.
 */
#include "Models/FileFormat.h"

QString folderName(FileFormat format)
{
    static constexpr const char *names[] = {
        "Images", "Screenshots", "Videos", "MP3", "PDF", "Word", "Excel", "PowerPoint",
        "Text",   "ZIP",         "Installers", "Design", "Code", "Fonts", "Other",
    };
    return QString::fromLatin1(names[static_cast<int>(format)]);
}
