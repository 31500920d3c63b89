#pragma once

#include "Models/RawValue.h"
#include "Models/StyleAnswers.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

// The four ready-made folder systems. The user's own structure is not one of
// them (see CustomStructure).
enum class FolderSystemKind { projectClient, lifeAreas, dateBased, fileType };

template <>
struct RawValues<FolderSystemKind>
{
    static constexpr std::pair<FolderSystemKind, const char *> table[] = {
        {FolderSystemKind::projectClient, "projectClient"},
        {FolderSystemKind::lifeAreas, "lifeAreas"},
        {FolderSystemKind::dateBased, "dateBased"},
        {FolderSystemKind::fileType, "fileType"}};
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
    FolderSystemKind kind = FolderSystemKind::projectClient;
    QList<FolderNode> tree;

    static FolderSystem make(FolderSystemKind kind, const StyleAnswers &answers);

    QList<TreeRow> rows() const;
    QSet<QString> topLevelNames() const;

    bool operator==(const FolderSystem &) const;
};
