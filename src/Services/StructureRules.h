#pragma once

#include "Models/CustomStructure.h"
#include "Platform/Clock.h"

#include <QDateTime>
#include <QString>

#include <optional>

// What a custom structure may hold, and where it puts a file.
namespace StructureRules {

// At least one folder, at most eight, unique safe names (ignoring case),
// each kind in one folder at most, a catch-all that exists, and a naming
// order that keeps `what` and repeats nothing.
CustomStructure cleaned(const CustomStructure &structure);

// A typed name made safe as one folder name.
QString safeName(const QString &name);

// Relative to the chosen folder: the kind's folder, then the year of the
// date (when year folders are on), then the trip folder for photos.
QString destination(const CustomStructure &structure, FileKind kind, const std::optional<QDateTime> &date,
                    const std::optional<QString> &tripFolder, const ZoneDays &days = *Clock::system().days());

} // namespace StructureRules
