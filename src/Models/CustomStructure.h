#pragma once

#include "Models/FileKind.h"
#include "Models/FolderSystem.h"
#include "Models/NamePattern.h"
#include "Models/StyleAnswers.h"
#include "Platform/Clock.h"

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
// cleaned() first.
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

    // At least one folder, at most eight, unique safe names (ignoring case),
    // each kind in one folder at most, a catch-all that exists, and a naming
    // order that keeps `what` and repeats nothing.
    CustomStructure cleaned() const;

    // Both need at least one folder (always true after cleaned()).
    const Folder &catchAll() const;
    const Folder &folder(FileKind kind) const;

    // Relative to the chosen folder: the kind's folder, then the year of the
    // date (when year folders are on), then the trip folder for photos.
    QString destination(FileKind kind, const std::optional<QDateTime> &date,
                        const std::optional<QString> &tripFolder,
                        const ZoneDays &days = *Clock::system().days()) const;

    // A typed name made safe as one folder name.
    static QString safeName(const QString &name);

    // custom-structure.json: strict, every key required, unknown keys ignored.
    QJsonObject toJson() const;
    static std::optional<CustomStructure> fromJson(const QJsonObject &json);
    static std::optional<CustomStructure> fromJsonBytes(const QByteArray &bytes);

    bool operator==(const CustomStructure &) const = default;
};
