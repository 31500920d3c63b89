/*
 * Keeps the cleanup defaults as compact JSON in one file. A failed save is only logged, and load()
 * answers with the fallback when the file can't be opened, is too large or yields no defaults.
 */
#include "Services/CleanupDefaultsStore.h"

#include "Platform/AtomicFile.h"
#include "Platform/DataPaths.h"
#include "Platform/IgnoredFailures.h"

#include <QFile>
#include <QJsonDocument>

QString CleanupDefaultsStore::defaultFileURL()
{
    return DataPaths::dataFile(QStringLiteral("cleanup-defaults.json"));
}

void CleanupDefaultsStore::save(const CleanupDefaults &defaults) const
{
    if (QString error; !AtomicFile::write(fileURL, QJsonDocument(defaults.toJson()).toJson(QJsonDocument::Compact), &error))
        qCDebug(lcIgnored) << "cleanup defaults not saved:" << error;
}

CleanupDefaults CleanupDefaultsStore::load() const
{
    QFile file(fileURL);
    if (!file.open(QIODevice::ReadOnly))
        return CleanupDefaults::fallback();
    // The extra byte tells a file over the limit from one exactly at it.
    const QByteArray bytes = file.read(maxFileBytes + 1);
    if (bytes.size() > maxFileBytes)
        return CleanupDefaults::fallback();
    return CleanupDefaults::fromJsonBytes(bytes).value_or(CleanupDefaults::fallback());
}
