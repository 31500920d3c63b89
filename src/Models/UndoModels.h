#pragma once

#include "Models/RawValue.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <optional>

// One step of a cleanup, as the journal keeps it.
struct UndoAction
{
    enum class Kind { move, rename, createDirectory };

    QUuid id;
    Kind kind = Kind::move;
    QString fromPath;
    QString toPath;

    bool operator==(const UndoAction &) const = default;
};

template <>
struct RawValues<UndoAction::Kind>
{
    static constexpr std::pair<UndoAction::Kind, const char *> table[] = {
        {UndoAction::Kind::move, "move"},
        {UndoAction::Kind::rename, "rename"},
        {UndoAction::Kind::createDirectory, "createDirectory"},
    };
};

// A file a cleanup renamed or moved.
struct UndoFileRecord
{
    QString oldPath;
    QString newPath;

    bool operator==(const UndoFileRecord &) const = default;

    // One record per move or rename, in order; folder creations give nothing.
    static QList<UndoFileRecord> from(const QList<UndoAction> &actions);
};

size_t qHash(const UndoFileRecord &record, size_t seed = 0);

// The journal of one cleanup.
struct UndoBatch
{
    QUuid id;
    QDateTime createdAt;
    QString sourceFolderPath;
    std::optional<QString> note;
    QList<UndoAction> actions;
    std::optional<QDateTime> undoneAt;
    std::optional<QList<UndoFileRecord>> files;
    std::optional<int> tidyBefore;
    std::optional<int> tidyAfter;

    bool operator==(const UndoBatch &) const = default;

    // "<UPPER-CASE-UUID>.json"
    static QString fileName(const QUuid &id);
};

// What an apply did; `batch` holds every step carried out.
struct ApplySkip
{
    QString name;
    QString reason;

    bool operator==(const ApplySkip &) const = default;
};

struct ApplyResult
{
    UndoBatch batch;
    QString root;
    QList<ApplySkip> skipped;
    std::optional<QString> stoppedReason;

    QList<UndoAction> fileActions() const;
    int createdFolderCount() const;
};

struct UndoResult
{
    int restoredCount = 0;
    QStringList removedFolders;
    QStringList keptFolders;
    std::optional<QString> stoppedReason;
    int remainingSteps = 0;

    bool operator==(const UndoResult &) const = default;
};

// The journal file format: sorted keys, pretty-printed, whole-second UTC dates.
namespace UndoJournal {
QString uuidText(const QUuid &id);
QString dateText(const QDateTime &date);
std::optional<QUuid> parseUuid(const QString &text);
std::optional<QDateTime> parseDate(const QString &text);

QJsonObject toJson(const UndoAction &action);
std::optional<UndoAction> actionFromJson(const QJsonObject &object);
QJsonObject toJson(const UndoBatch &batch);
QByteArray encode(const UndoBatch &batch);
// Strict: any missing required key or malformed value makes the whole file unreadable.
std::optional<UndoBatch> decode(const QByteArray &bytes);

// No cleanup of 20,000 files writes a journal anywhere near this size.
inline constexpr qint64 maxFileBytes = 64ll << 20;

// A folder a cleanup can have run in: absolute and already in clean form
// (no ".", "..", doubled or trailing slash), with no NUL.
bool isCleanRoot(const QString &root);
// `path` names an item strictly below `root`, spelt as the apply spells its
// paths: the root, "/", then non-empty components other than "." and "..".
bool isStrictlyInside(const QString &path, const QString &root);
// Why a decoded journal can't be trusted to act on, or none. Only a journal
// whose every path lies inside its own folder is ever undone.
std::optional<QString> pathProblem(const UndoBatch &batch);
}
