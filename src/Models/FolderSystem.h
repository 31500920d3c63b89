#pragma once

#include "Models/RawValue.h"
#include "Models/StyleAnswers.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <optional>

// The four ready-made folder systems. The user's own structure is not one of
// them (see CustomStructure). The screens name them as they are named here
// (`FolderSystems.DateBased`).
namespace FolderSystems {
Q_NAMESPACE

enum class FolderSystemKind { ProjectClient, LifeAreas, DateBased, FileType };
Q_ENUM_NS(FolderSystemKind)

}

using FolderSystems::FolderSystemKind;

template <>
struct RawValues<FolderSystemKind>
{
    static constexpr std::pair<FolderSystemKind, const char *> table[] = {
        {FolderSystemKind::ProjectClient, "projectClient"},
        {FolderSystemKind::LifeAreas, "lifeAreas"},
        {FolderSystemKind::DateBased, "dateBased"},
        {FolderSystemKind::FileType, "fileType"}};
};

// One flattened row of an example tree; `id` is the folder's path from the top
// ("/2026/2026-11").
struct TreeRow
{
    QString id;
    QString name;
    std::optional<QString> note;
    int depth = 0;

    bool operator==(const TreeRow &) const = default;
};

struct FolderNode
{
    QString name;
    std::optional<QString> note;
    QList<FolderNode> children;

    // Pre-order: this node first, then each child's rows one level deeper.
    QList<TreeRow> rows(int depth, const QString &parent) const;

    bool operator==(const FolderNode &) const;
};

// The example tree shown for a system on the setup screen. Where files really
// go is decided by the plan builder, which reads the top-level names.
struct FolderSystem
{
    FolderSystemKind kind = FolderSystemKind::ProjectClient;
    QList<FolderNode> tree;

    static FolderSystem make(FolderSystemKind kind, const StyleAnswers &answers);

    QList<TreeRow> rows() const;
    QSet<QString> topLevelNames() const;

    bool operator==(const FolderSystem &) const;
};
