/*
 * Stores a custom structure as compact JSON and reads it back. StructureRules::cleaned runs in
 * both directions, so content changed on disk between a save and a load is cleaned again before a
 * caller gets it.
 */
#include "Services/CustomStructureStore.h"

#include "Platform/AtomicFile.h"
#include "Platform/DataPaths.h"
#include "Platform/IgnoredFailures.h"
#include "Services/StructureRules.h"

#include <QFile>
#include <QJsonDocument>

QString CustomStructureStore::defaultFileURL()
{
    return DataPaths::dataFile(QStringLiteral("custom-structure.json"));
}

void CustomStructureStore::save(const CustomStructure &structure) const
{
    const QByteArray bytes = QJsonDocument(StructureRules::cleaned(structure).toJson()).toJson(QJsonDocument::Compact);
    if (QString error; !AtomicFile::write(fileURL, bytes, &error))
        qCDebug(lcIgnored) << "custom structure not saved:" << error;
}

std::optional<CustomStructure> CustomStructureStore::load() const
{
    QFile file(fileURL);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Asks for one byte over the limit: a file of exactly maxFileBytes still passes, while a
    // larger one is refused without reading the rest.
    const QByteArray bytes = file.read(maxFileBytes + 1);
    if (bytes.size() > maxFileBytes)
        return std::nullopt;
    const auto structure = CustomStructure::fromJsonBytes(bytes);
    if (!structure)
        return std::nullopt;
    return StructureRules::cleaned(*structure);
}
