#pragma once

#include "Models/DocumentRead.h"
#include "Models/ScannedFile.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

// What the type sorter gathers once per folder, so that each file's decision
// is a few lookups. Keys are file paths.
struct TypeSortContext
{
    QHash<QString, QString> duplicates; // copy → name of the file it copies
    QHash<QString, QString> projects;   // file → its project folder
    QSet<QString> existingProjectFolders;
    QHash<QString, int> projectSizes; // project folder → files assigned
    bool hasDesignFiles = false;

    static TypeSortContext empty() { return {}; }

    bool operator==(const TypeSortContext &) const = default;
};

struct SortDestination
{
    QString folder; // relative to the chosen folder
    std::optional<QString> reason;

    bool operator==(const SortDestination &) const = default;
};

struct TopicMatch
{
    QString folder;
    QString word; // as written in the name

    bool operator==(const TopicMatch &) const = default;
};

// Destinations for the file-type and the project system: copies, projects,
// topics (taxes, travel, health), design and installer rules, then the
// format's own folder.
namespace TypeSorter {

TypeSortContext context(const QList<ScannedFile> &files, const QStringList &existingFolders,
                        const QHash<QString, QString> &duplicates);

// `projectsFirst` is true for the project system.
SortDestination destination(const ScannedFile &file, std::optional<DocType> docType,
                            const std::optional<QString> &tripFolder, const TypeSortContext &context,
                            bool projectsFirst);

std::optional<TopicMatch> topic(const QString &name);

// Runs of letters and digits; a digit/letter change always starts a new word,
// a lower-to-upper change only when `splitJoined`.
QStringList words(const QString &text, bool splitJoined);

// Keeps the last context and builds a new one only when one of its inputs
// changed. Unchanged inputs that share data compare in constant time.
class ContextCache
{
public:
    const TypeSortContext &context(const QList<ScannedFile> &files, const QStringList &existingFolders,
                                   const QHash<QString, QString> &duplicates);
    int builds() const { return m_builds; }

private:
    QList<ScannedFile> m_files;
    QStringList m_existingFolders;
    QHash<QString, QString> m_duplicates;
    TypeSortContext m_context;
    int m_builds = 0;
};

}
