#pragma once

#include "Models/DocumentRead.h"
#include "Models/FileFormat.h"
#include "Models/ScannedFile.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

struct TopicMatch
{
    QString folder;
    QString word; // as written in the name

    bool operator==(const TopicMatch &) const = default;
};

// What the sorting rules read about one file's name and kind.
struct SortFacts
{
    QString name;
    FileKind kind = FileKind::other;
    FileFormat format = FileFormat::other;
    std::optional<TopicMatch> topic; // only looked for in formats sorted by topic
    bool webAssetName = false;       // an image named like a web asset
    bool appDownloadName = false;    // an archive named like an app download

    bool operator==(const SortFacts &) const = default;
};

// What the type sorter gathers once per folder, so that each file's decision
// is a few lookups. Keys are file paths.
struct TypeSortContext
{
    QHash<QString, QString> duplicates; // copy → name of the file it copies
    QHash<QString, QString> projects;   // file → its project folder
    QSet<QString> existingProjectFolders;
    QHash<QString, int> projectSizes; // project folder → files assigned
    bool hasDesignFiles = false;
    // The name facts of every file the context was built from, shared with
    // the folder's: one copy for thousands of files.
    QHash<QString, SortFacts> facts;

    static TypeSortContext empty() { return {}; }

    bool operator==(const TypeSortContext &) const = default;
};

struct SortDestination
{
    QString folder; // relative to the chosen folder
    std::optional<QString> reason;

    bool operator==(const SortDestination &) const = default;
};

// Destinations for the file-type and the project system: copies, projects,
// topics (taxes, travel, health), design and installer rules, then the
// format's own folder.
namespace TypeSorter {

// What the context reads from the files and the folder's subfolders alone,
// before copies are known: worked out once per choice of folder and kept
// while only the copies change.
struct FolderFacts
{
    QHash<QString, SortFacts> facts;
    std::vector<QStringList> projectWords;  // per file, in list order: the words that may name a project
    QHash<QString, QString> folderForWord;  // lower-case word → existing folder named by it alone
    bool hasDesignFiles = false;
};

FolderFacts folderFacts(const QList<ScannedFile> &files, const QStringList &existingFolders);
// `folder` must have been made from the same files.
TypeSortContext contextFrom(const QList<ScannedFile> &files, const FolderFacts &folder,
                            const QHash<QString, QString> &duplicates);
TypeSortContext context(const QList<ScannedFile> &files, const QStringList &existingFolders,
                        const QHash<QString, QString> &duplicates);

// `projectsFirst` is true for the project system.
SortDestination destination(const ScannedFile &file, std::optional<DocType> docType,
                            const std::optional<QString> &tripFolder, const TypeSortContext &context,
                            bool projectsFirst);

std::optional<TopicMatch> topic(const QString &name);

SortFacts facts(const ScannedFile &file);

// Runs of letters and digits; a digit/letter change always starts a new word,
// a lower-to-upper change only when `splitJoined`.
QStringList words(const QString &text, bool splitJoined);

// Keeps the last context and builds a new one only when one of its inputs
// changed; new copies alone reuse the facts of the files and folders.
// Unchanged inputs that share data compare in constant time.
class ContextCache
{
public:
    const TypeSortContext &context(const QList<ScannedFile> &files, const QStringList &existingFolders,
                                   const QHash<QString, QString> &duplicates);
    int builds() const { return m_builds; }
    int factsBuilds() const { return m_factsBuilds; }

private:
    QList<ScannedFile> m_files;
    QStringList m_existingFolders;
    QHash<QString, QString> m_duplicates;
    FolderFacts m_facts;
    TypeSortContext m_context;
    int m_builds = 0;
    int m_factsBuilds = 0;
};

}
