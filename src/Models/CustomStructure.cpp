/*
 * Builds starter folder structures, finds the folder for a file kind, and reads and writes a
 * structure as JSON. Folders are tied together by id: starting() gives each folder a fresh UUID
 * and stores one of them as catchAllID, which catchAll() later looks up and folder() uses as its
 * last resort. Reading goes from bytes to object to structure and gives up at the first bad value,
 * so no partly filled structure gets out.
 */
#include "Models/CustomStructure.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

namespace {

CustomStructure::Folder newFolder(const QString &name, QList<FileKind> kinds)
{
    return {QUuid::createUuid(), name, std::move(kinds)};
}

// Canonical textual form only (8-4-4-4-12 hex digits, either case).
std::optional<QUuid> uuidFromJson(const QJsonValue &value)
{
    // QUuid::fromString also takes braces and answers malformed text with a null UUID instead of
    // an error, so the form is tested first and bad text becomes nullopt.
    static const QRegularExpression form(QStringLiteral(
        "^[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}$"));
    if (!value.isString() || !form.match(value.toString()).hasMatch())
        return std::nullopt;
    return QUuid::fromString(value.toString());
}

QString uuidToJson(const QUuid &id)
{
    // Upper case is just the written form; uuidFromJson takes either case, so an id survives a
    // round trip.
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
    // With no system given, the date-based folders are used, but yearFolders below still ends up
    // false.
    switch (from.value_or(FolderSystemKind::DateBased)) {
    case FolderSystemKind::ProjectClient:
        // No folder here lists invoices, so folder(FileKind::invoice) falls through to the
        // catch-all, Documents. Projects has no kinds and is never picked by kind.
        structure.folders = {newFolder(documents, documentKinds), newFolder(QStringLiteral("Projects"), {}),
                             newFolder(QStringLiteral("Images"), {FileKind::photo}),
                             newFolder(screenshots, {FileKind::screenshot}), newFolder(archive, archiveKinds)};
        break;
    case FolderSystemKind::LifeAreas: {
        // Admin stays for Purpose::Both and for an unanswered purpose.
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
        // This layout has no Screenshots folder, so Photos takes both picture kinds.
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
    // Ids are random per call, so the catch-all has to be copied from the finished list. In each
    // layout the first folder is the one that takes documents and PDFs.
    structure.catchAllID = structure.folders.first().id;
    // Compares the optional itself, not the value_or result above: an empty one is unequal to
    // DateBased, so a start from no system gets no year folders.
    structure.yearFolders = from == FolderSystemKind::DateBased;
    structure.naming = NamePattern::standard();
    return structure;
}

// An id that matches no folder falls back to the first one. The reference points into folders and
// is good only until that list changes.
const CustomStructure::Folder &CustomStructure::catchAll() const
{
    for (const Folder &folder : folders) {
        if (folder.id == catchAllID)
            return folder;
    }
    return folders.first();
}

// List order decides: if two folders claim the same kind, the earlier one gets it. A kind nobody
// claims goes to the catch-all.
const CustomStructure::Folder &CustomStructure::folder(FileKind kind) const
{
    for (const Folder &folder : folders) {
        if (folder.kinds.contains(kind))
            return folder;
    }
    return catchAll();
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

// Checks types and known names, not the rules of a usable structure: an empty folder list,
// repeated ids or a catchAllID without a matching folder still parse. folder() and catchAll() must
// wait until the result has been cleaned.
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
            // One unknown or non-string kind rejects the whole structure instead of being dropped,
            // which would quietly send its files to another folder.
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
