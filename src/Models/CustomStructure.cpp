#include "Models/CustomStructure.h"

#include "Platform/Text.h"
#include "Services/NameSafety.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSet>

namespace {

CustomStructure::Folder newFolder(const QString &name, QList<FileKind> kinds)
{
    return {QUuid::createUuid(), name, std::move(kinds)};
}

// Canonical textual form only (8-4-4-4-12 hex digits, either case).
std::optional<QUuid> uuidFromJson(const QJsonValue &value)
{
    static const QRegularExpression form(QStringLiteral(
        "^[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}$"));
    if (!value.isString() || !form.match(value.toString()).hasMatch())
        return std::nullopt;
    return QUuid::fromString(value.toString());
}

QString uuidToJson(const QUuid &id)
{
    return id.toString(QUuid::WithoutBraces).toUpper();
}

} // namespace

CustomStructure CustomStructure::starting(std::optional<FolderSystemKind> from, const StyleAnswers &answers)
{
    const QString documents = QStringLiteral("Documents");
    const QString invoices = QStringLiteral("Invoices");
    const QString screenshots = QStringLiteral("Screenshots");
    const QString archive = QStringLiteral("Archive");
    const QList<FileKind> documentKinds{FileKind::document, FileKind::pdf};
    const QList<FileKind> archiveKinds{FileKind::installer, FileKind::other};

    CustomStructure structure;
    switch (from.value_or(FolderSystemKind::DateBased)) {
    case FolderSystemKind::ProjectClient:
        structure.folders = {newFolder(documents, documentKinds), newFolder(QStringLiteral("Projects"), {}),
                             newFolder(QStringLiteral("Images"), {FileKind::photo}),
                             newFolder(screenshots, {FileKind::screenshot}), newFolder(archive, archiveKinds)};
        break;
    case FolderSystemKind::LifeAreas: {
        QString area = QStringLiteral("Admin");
        if (answers.purpose == Purpose::Work)
            area = QStringLiteral("Work");
        else if (answers.purpose == Purpose::Personal)
            area = QStringLiteral("Personal");
        structure.folders = {newFolder(area, documentKinds), newFolder(invoices, {FileKind::invoice}),
                             newFolder(QStringLiteral("Photos"), {FileKind::photo}),
                             newFolder(screenshots, {FileKind::screenshot}), newFolder(archive, archiveKinds)};
        break;
    }
    case FolderSystemKind::DateBased:
        structure.folders = {newFolder(documents, documentKinds), newFolder(invoices, {FileKind::invoice}),
                             newFolder(QStringLiteral("Photos"), {FileKind::photo, FileKind::screenshot}),
                             newFolder(archive, archiveKinds)};
        break;
    case FolderSystemKind::FileType:
        structure.folders = {newFolder(documents, documentKinds), newFolder(invoices, {FileKind::invoice}),
                             newFolder(QStringLiteral("Images"), {FileKind::photo}),
                             newFolder(screenshots, {FileKind::screenshot}), newFolder(archive, archiveKinds)};
        break;
    }
    structure.catchAllID = structure.folders.first().id;
    structure.yearFolders = from == FolderSystemKind::DateBased;
    structure.naming = NamePattern::standard();
    return structure;
}

CustomStructure CustomStructure::cleaned() const
{
    CustomStructure result = *this;
    if (result.folders.isEmpty())
        result.folders = {newFolder(QStringLiteral("Documents"), {})};
    if (result.folders.size() > maxFolders)
        result.folders.resize(maxFolders);

    QSet<QString> taken;
    for (Folder &folder : result.folders) {
        const QString base = safeName(folder.name);
        QString candidate = base;
        for (int number = 2; taken.contains(candidate.toLower()); ++number) {
            // The numbered name keeps to the same limits, or the destination
            // would cut the number off again and share the first folder.
            const QString suffix = QLatin1Char(' ') + QString::number(number);
            const int room = NameSafety::maxNameBytes - int(suffix.toUtf8().size());
            const QString shortened = Text::leftGraphemes(base, maxNameLength - suffix.size());
            const QString stem = NameSafety::fittedToBytes(shortened, room).trimmed();
            candidate = (stem.isEmpty() ? QStringLiteral("Folder") : stem) + suffix;
        }
        taken.insert(candidate.toLower());
        folder.name = candidate;
    }

    bool seen[allFileKinds.size()] = {};
    for (Folder &folder : result.folders) {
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
                                            [&](const Folder &f) { return f.id == result.catchAllID; });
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

const CustomStructure::Folder &CustomStructure::catchAll() const
{
    for (const Folder &folder : folders) {
        if (folder.id == catchAllID)
            return folder;
    }
    return folders.first();
}

const CustomStructure::Folder &CustomStructure::folder(FileKind kind) const
{
    for (const Folder &folder : folders) {
        if (folder.kinds.contains(kind))
            return folder;
    }
    return catchAll();
}

QString CustomStructure::destination(FileKind kind, const std::optional<QDateTime> &date,
                                     const std::optional<QString> &tripFolder, const ZoneDays &days) const
{
    QString path = safeName(folder(kind).name);
    if (yearFolders && date && date->isValid())
        path += QLatin1Char('/') + QString::number(days.day(*date).year());
    if (tripFolder && kind == FileKind::photo) {
        // The trip's name comes from photo places; it must stay one folder.
        const QString trip = NameSafety::safeComponent(*tripFolder);
        if (!trip.isEmpty())
            path += QLatin1Char('/') + trip;
    }
    return path;
}

QString CustomStructure::safeName(const QString &name)
{
    // Names of a cleaned structure are already safe; this is asked for every
    // file of a plan, so say so without copying.
    const bool plain = !name.isEmpty() && name.size() <= maxNameLength && NameSafety::isSafeComponent(name)
        && !name.contains(QLatin1Char(':')) && !name.front().isSpace() && !name.back().isSpace();
    if (plain)
        return name;

    QString result = NameSafety::replacingControlCharacters(name);
    result.replace(QLatin1Char('/'), QLatin1Char('-'));
    result.replace(QLatin1Char(':'), QLatin1Char('-'));
    result = NameSafety::trimmedWithoutLeadingDots(result);
    if (Text::graphemeCount(result) > maxNameLength)
        result = Text::leftGraphemes(result, maxNameLength);
    // A cut can end on spaces, which the next look at the name would trim:
    // trimmed now, the name is the same every time it is cleaned.
    result = NameSafety::fittedToBytes(result).trimmed();
    return result.isEmpty() ? QStringLiteral("Folder") : result;
}

QJsonObject CustomStructure::toJson() const
{
    QJsonArray folderArray;
    for (const Folder &folder : folders) {
        QJsonArray kinds;
        for (FileKind kind : folder.kinds)
            kinds << rawValue(kind);
        folderArray << QJsonObject{{QStringLiteral("id"), uuidToJson(folder.id)},
                                   {QStringLiteral("name"), folder.name},
                                   {QStringLiteral("kinds"), kinds}};
    }
    return {{QStringLiteral("folders"), folderArray},
            {QStringLiteral("catchAllID"), uuidToJson(catchAllID)},
            {QStringLiteral("yearFolders"), yearFolders},
            {QStringLiteral("naming"), naming.toJson()}};
}

std::optional<CustomStructure> CustomStructure::fromJson(const QJsonObject &json)
{
    const QJsonValue folderArray = json.value(QStringLiteral("folders"));
    const QJsonValue yearFolders = json.value(QStringLiteral("yearFolders"));
    const auto catchAllID = uuidFromJson(json.value(QStringLiteral("catchAllID")));
    const auto naming = NamePattern::fromJson(json.value(QStringLiteral("naming")));
    if (!folderArray.isArray() || !yearFolders.isBool() || !catchAllID || !naming)
        return std::nullopt;

    CustomStructure structure;
    structure.catchAllID = *catchAllID;
    structure.yearFolders = yearFolders.toBool();
    structure.naming = *naming;
    for (const QJsonValue &value : folderArray.toArray()) {
        if (!value.isObject())
            return std::nullopt;
        const QJsonObject object = value.toObject();
        const auto id = uuidFromJson(object.value(QStringLiteral("id")));
        const QJsonValue name = object.value(QStringLiteral("name"));
        const QJsonValue kinds = object.value(QStringLiteral("kinds"));
        if (!id || !name.isString() || !kinds.isArray())
            return std::nullopt;
        Folder folder{*id, name.toString(), {}};
        for (const QJsonValue &kind : kinds.toArray()) {
            const auto parsed = kind.isString() ? fromRawValue<FileKind>(kind.toString()) : std::nullopt;
            if (!parsed)
                return std::nullopt;
            folder.kinds << *parsed;
        }
        structure.folders << folder;
    }
    return structure;
}

std::optional<CustomStructure> CustomStructure::fromJsonBytes(const QByteArray &bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return fromJson(document.object());
}
