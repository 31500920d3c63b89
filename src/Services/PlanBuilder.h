#pragma once

#include "Models/CustomStructure.h"
#include "Models/DocumentRead.h"
#include "Models/FolderSystem.h"
#include "Models/NameProposal.h"
#include "Models/PlannedChange.h"
#include "Models/StyleAnswers.h"
#include "Platform/Clock.h"
#include "Services/TypeSorter.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QTimeZone>

#include <memory>
#include <optional>

// Turns name proposals into plan rows: final names, destinations under the
// active system or the user's own structure, exclusions and collision notes.
namespace PlanBuilder {

struct Inputs
{
    PlanOptions options{true, true, true, false}; // only rename and sort are read
    std::optional<FolderSystemKind> system;
    StyleAnswers answers;
    QSet<QString> excluded;             // file paths the user left out
    QHash<QString, QString> nameEdits;  // file path → cleaned edit
    QSet<QString> existingPaths;        // lower-case paths relative to the chosen folder
    // The chosen folder. When given, a row whose destination folder is taken
    // there by something that is not a folder (a file named "Archive") stays
    // as it is; the rest of the plan is not held back by it.
    QString root;
    std::optional<CustomStructure> custom;
    TypeSortContext typeContext;
    QHash<QString, DocType> docTypes;   // file path → type read from its text
    QTimeZone zone = Clock::system().timeZone(); // years and months of dates are read in it
    // The clock's day table of `zone`, when the caller has it at hand.
    std::shared_ptr<const ZoneDays> days;
};

class BuildCache;

// One row per proposal, in proposal order. With a cache, a build after one
// that differed only in exclusions and name edits redoes just those rows.
QList<PlannedChange> build(const QList<NameProposal> &proposals, const Inputs &inputs, BuildCache *cache = nullptr);

// The drafted rows of the last build.
class BuildCache
{
public:
    BuildCache();
    ~BuildCache();
    BuildCache(const BuildCache &) = delete;
    BuildCache &operator=(const BuildCache &) = delete;

    // Lets go of the kept rows and the proposals they were drafted from.
    void clear();

private:
    struct Kept;
    std::unique_ptr<Kept> m_kept;
    friend QList<PlannedChange> build(const QList<NameProposal> &, const Inputs &, BuildCache *);
};

// The user's typed name made safe as a file name, or nothing when it is empty
// or the suggested name itself.
std::optional<QString> cleanedEdit(const QString &edit, const QString &suggested);

}
