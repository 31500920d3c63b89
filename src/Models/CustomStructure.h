#pragma once

#include "Models/FileKind.h"
#include "Models/FolderSystem.h"
#include "Models/NamePattern.h"
#include "Models/StyleAnswers.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

// The user's own folder structure: up to eight folders, each receiving some
// file kinds, one of them the catch-all, optional year subfolders and an own
// order of name parts. Everything that stores or uses one passes it through
// StructureRules::cleaned() first.
struct CustomStructure
{
    struct Folder
    {
        QUuid id;
        QString name;
        QList<FileKind> kinds;

        bool operator==(const Folder &) const = default;
    };

    QList<Folder> folders;
    QUuid catchAllID;
    bool yearFolders = false;
    NamePattern naming = NamePattern::standard();

    static constexpr int maxFolders = 8;
    static constexpr int maxNameLength = 40;

    // The starter structure for a ready-made system, or for none.
    static CustomStructure starting(std::optional<FolderSystemKind> from, const StyleAnswers &answers);

    // Both need at least one folder (always true once cleaned).
    const Folder &catchAll() const;
    const Folder &folder(FileKind kind) const;

    // custom-structure.json: strict, every key required, unknown keys ignored.
    QJsonObject toJson() const;
    static std::optional<CustomStructure> fromJson(const QJsonObject &json);
    static std::optional<CustomStructure> fromJsonBytes(const QByteArray &bytes);

    bool operator==(const CustomStructure &) const = default;
};
