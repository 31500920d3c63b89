#include "Services/StructureRules.h"

#include "Platform/Text.h"
#include "Services/NameSafety.h"

#include <QSet>
#include <QUuid>

#include <algorithm>

namespace StructureRules {

CustomStructure cleaned(const CustomStructure &structure)
{
    CustomStructure result = structure;
    if (result.folders.isEmpty())
        result.folders = {{QUuid::createUuid(), QStringLiteral("Documents"), {}}};
    if (result.folders.size() > CustomStructure::maxFolders)
        result.folders.resize(CustomStructure::maxFolders);

    QSet<QString> taken;
    for (CustomStructure::Folder &folder : result.folders) {
        const QString base = safeName(folder.name);
        QString candidate = base;
        for (int number = 2; taken.contains(candidate.toLower()); ++number) {
            // The numbered name keeps to the same limits, or the destination
            // would cut the number off again and share the first folder.
            const QString suffix = QLatin1Char(' ') + QString::number(number);
            const int room = NameSafety::maxNameBytes - int(suffix.toUtf8().size());
            const QString shortened = Text::leftGraphemes(base, CustomStructure::maxNameLength - suffix.size());
            const QString stem = NameSafety::fittedToBytes(shortened, room).trimmed();
            candidate = (stem.isEmpty() ? QStringLiteral("Folder") : stem) + suffix;
        }
        taken.insert(candidate.toLower());
        folder.name = candidate;
    }

    bool seen[allFileKinds.size()] = {};
    for (CustomStructure::Folder &folder : result.folders) {
        QList<FileKind> kept;
        for (FileKind kind : folder.kinds) {
            bool &wasSeen = seen[static_cast<size_t>(kind)];
            if (!wasSeen) {
                wasSeen = true;
                kept << kind;
            }
        }
        folder.kinds = kept;
    }

    const bool catchAllExists = std::any_of(result.folders.cbegin(), result.folders.cend(),
                                            [&](const CustomStructure::Folder &f) { return f.id == result.catchAllID; });
    if (!catchAllExists)
        result.catchAllID = result.folders.first().id;

    QList<NamePart> parts;
    for (NamePart part : result.naming.parts) {
        if (!parts.contains(part))
            parts << part;
    }
    if (!parts.contains(NamePart::what))
        parts << NamePart::what;
    result.naming.parts = parts;
    return result;
}

QString safeName(const QString &name)
{
    // Names of a cleaned structure are already safe; this is asked for every
    // file of a plan, so say so without copying.
    const bool plain = !name.isEmpty() && name.size() <= CustomStructure::maxNameLength
        && NameSafety::isSafeComponent(name) && !name.contains(QLatin1Char(':')) && !name.front().isSpace() && !name.back().isSpace();
    if (plain)
        return name;

    QString result = NameSafety::replacingControlCharacters(name);
    result.replace(QLatin1Char('/'), QLatin1Char('-'));
    result.replace(QLatin1Char(':'), QLatin1Char('-'));
    result = NameSafety::trimmedWithoutLeadingDots(result);
    if (Text::graphemeCount(result) > CustomStructure::maxNameLength)
        result = Text::leftGraphemes(result, CustomStructure::maxNameLength);
    // A cut can end on spaces, which the next look at the name would trim:
    // trimmed now, the name is the same every time it is cleaned.
    result = NameSafety::fittedToBytes(result).trimmed();
    return result.isEmpty() ? QStringLiteral("Folder") : result;
}

QString destination(const CustomStructure &structure, FileKind kind, const std::optional<QDateTime> &date,
                    const std::optional<QString> &tripFolder, const ZoneDays &days)
{
    QString path = safeName(structure.folder(kind).name);
    if (structure.yearFolders && date && date->isValid())
        path += QLatin1Char('/') + QString::number(days.day(*date).year());
    if (tripFolder && kind == FileKind::photo) {
        // The trip's name comes from photo places; it must stay one folder.
        const QString trip = NameSafety::safeComponent(*tripFolder);
        if (!trip.isEmpty())
            path += QLatin1Char('/') + trip;
    }
    return path;
}

} // namespace StructureRules
