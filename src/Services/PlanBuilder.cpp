#include "Services/PlanBuilder.h"

#include "Platform/Text.h"
#include "Services/FileFormats.h"
#include "Services/FileOps.h"
#include "Services/FileScanner.h"
#include "Services/NameSafety.h"
#include "Services/NamingEngine.h"
#include "Services/StructureRules.h"

#include <deque>
#include <mutex>

namespace PlanBuilder {

namespace {

const QString archive = QStringLiteral("Archive");

struct Draft
{
    const NameProposal *p = nullptr;
    QString name;
    QString dest;
    bool edited = false;
    std::optional<QString> reason;
    bool counted = false; // included and changing its file
    bool changes = false; // changing its file, included or not
    QString target;       // lower-case path relative to the chosen folder, when it changes its file
};

FileKind effectiveKind(const NameProposal &p)
{
    return p.kindOverride.value_or(p.file.kind);
}

QString fourDigits(int value)
{
    return QStringLiteral("%1").arg(value, 4, 10, QLatin1Char('0'));
}

QString baseDestination(const NameProposal &p, FolderSystemKind system, const StyleAnswers &answers,
                        const QSet<QString> &treeNames, const ZoneDays &days)
{
    const FileKind kind = effectiveKind(p);
    if (kind == FileKind::installer || kind == FileKind::other)
        return archive;

    if (system == FolderSystemKind::LifeAreas) {
        QStringList candidates;
        switch (kind) {
        case FileKind::screenshot:
            candidates = {QStringLiteral("Screenshots")};
            break;
        case FileKind::photo:
            candidates = {QStringLiteral("Photos"), QStringLiteral("Personal"), QStringLiteral("Work")};
            break;
        case FileKind::invoice:
            candidates = {QStringLiteral("Invoices")};
            break;
        default:
            if (answers.purpose == Purpose::Work)
                candidates = {QStringLiteral("Work"), QStringLiteral("Admin")};
            else if (answers.purpose == Purpose::Personal)
                candidates = {QStringLiteral("Personal"), QStringLiteral("Admin")};
            else
                candidates = {QStringLiteral("Admin")};
            break;
        }
        for (const QString &candidate : std::as_const(candidates)) {
            if (treeNames.contains(candidate))
                return candidate;
        }
        return archive;
    }

    if (!p.date || !p.date->isValid())
        return archive;
    const QDate day = days.day(*p.date);
    const QString year = fourDigits(day.year());
    if (answers.finding == Finding::Search)
        return year;
    return year + QLatin1Char('/') + year + QLatin1Char('-') + QStringLiteral("%1").arg(day.month(), 2, 10, QLatin1Char('0'));
}

// Building a zone's day table reads decades of offsets: keep the last one.
std::shared_ptr<const ZoneDays> daysFor(const QTimeZone &zone)
{
    static std::mutex mutex;
    static std::shared_ptr<const ZoneDays> last;
    const std::lock_guard lock(mutex);
    if (!last || last->zone() != zone)
        last = std::make_shared<const ZoneDays>(zone);
    return last;
}

// A proposed or rendered name from file contents that could leave the folder
// or hide the file is cleaned; nothing usable left means the name stays.
QString safeNewName(const QString &name, const QString &current)
{
    if (name == current || NameSafety::isSafeComponent(name))
        return name;
    QString cleaned = NameSafety::replacingControlCharacters(name);
    cleaned.replace(QLatin1Char('/'), QLatin1Char('-'));
    cleaned = NameSafety::fittedKeepingExtension(NameSafety::trimmedWithoutLeadingDots(cleaned));
    return NameSafety::isSafeComponent(cleaned) ? cleaned : current;
}

void sortDraft(Draft &d, const Inputs &in, const QSet<QString> &treeNames, const ZoneDays &days)
{
    const NameProposal &p = *d.p;
    if (in.custom) {
        d.dest = StructureRules::destination(*in.custom, effectiveKind(p), p.date, p.tripFolder, days);
        return;
    }
    if (!in.system)
        return;

    switch (*in.system) {
    case FolderSystemKind::LifeAreas:
    case FolderSystemKind::DateBased: {
        const QString base = baseDestination(p, *in.system, in.answers, treeNames, days);
        d.dest = base;
        const QString trip = p.tripFolder ? NameSafety::safeComponent(*p.tripFolder) : QString();
        if (!trip.isEmpty() && base != archive) {
            if (*in.system == FolderSystemKind::DateBased)
                d.dest = base.section(QLatin1Char('/'), 0, 0) + QLatin1Char('/') + trip;
            else
                d.dest = base + QLatin1Char('/') + trip;
        }
        if (*in.system == FolderSystemKind::DateBased && !p.date && d.dest == archive) {
            const FileKind kind = effectiveKind(p);
            if (kind != FileKind::installer && kind != FileKind::other)
                d.reason = QStringLiteral("No reliable date");
        }
        break;
    }
    case FolderSystemKind::FileType:
    case FolderSystemKind::ProjectClient: {
        const auto docType = in.docTypes.constFind(p.file.url);
        const SortDestination sorted = TypeSorter::destination(
            p.file, docType == in.docTypes.constEnd() ? std::nullopt : std::optional<DocType>(*docType),
            p.tripFolder, in.typeContext, *in.system == FolderSystemKind::ProjectClient);
        d.dest = sorted.folder;
        d.reason = sorted.reason;
        break;
    }
    }
}

bool changesFile(const Draft &d)
{
    return d.name != d.p->file.name || !d.dest.isEmpty();
}

QString lowerTarget(const Draft &d)
{
    const QString name = Text::lowered(d.name);
    if (d.dest.isEmpty())
        return name;
    return Text::lowered(d.dest) + QLatin1Char('/') + name;
}

// A file whose own name can't be spelled exactly (not UTF-8) or isn't a safe
// name (control characters) can't be moved under that name: it stays put.
bool hasPlannableName(const ScannedFile &file)
{
    return file.exactPath && NameSafety::isSafeComponent(file.name);
}

// The draft of a file that keeps its name and place, and why.
Draft leftAsIs(const NameProposal &p, const QString &reason)
{
    return Draft{&p, p.file.name, {}, false, reason};
}

Draft draft(const NameProposal &p, const Inputs &in, const QSet<QString> &treeNames, const ZoneDays *days)
{
    if (!hasPlannableName(p.file))
        return leftAsIs(p, QStringLiteral("Its name has characters Nimbrel can’t handle safely, so it stays as it is."));
    // Moving a file a browser is still writing would break the download.
    if (FileFormats::isPartialDownload(p.file.name))
        return leftAsIs(p, QStringLiteral("It’s a download that hasn’t finished, so it stays as it is."));
    Draft d{&p, {}, {}, false, std::nullopt};
    if (in.options.rename) {
        d.name = in.custom && p.parts ? in.custom->naming.render(*p.parts) : p.proposedName;
        const auto edit = in.nameEdits.constFind(p.file.url);
        if (edit != in.nameEdits.constEnd() && *edit != d.name) {
            d.name = *edit;
            d.edited = true;
        }
        d.name = safeNewName(d.name, p.file.name);
    } else {
        d.name = p.file.name;
    }
    if (in.options.sort)
        sortDraft(d, in, treeNames, *days);
    d.changes = changesFile(d);
    d.counted = d.changes && !in.excluded.contains(p.file.url);
    if (d.changes)
        d.target = lowerTarget(d);
    return d;
}

// The first component of `dest` that something other than a folder already
// takes below `root` (lstat: a link, even to a folder, is no folder), or
// nothing. A missing component ends the walk: it and the rest will be made.
std::optional<QString> takenComponent(const QString &root, const QString &dest)
{
    QString path = root;
    for (const QString &part : dest.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        path += QLatin1Char('/') + part;
        const auto st = FileOps::status(path);
        if (!st)
            return std::nullopt;
        if (!st->isDirectory())
            return part;
    }
    return std::nullopt;
}

// The row of one draft; `counts` holds how many counted rows share each target.
void fillRow(PlannedChange &row, const Draft &d, const Inputs &in, const QHash<QString, int> &counts)
{
    static const QString separator = QStringLiteral(" · ");
    const NameProposal &p = *d.p;
    row.file = p.file;
    row.newName = d.name;
    row.destination = d.dest;
    row.tag = p.tag;
    row.dateSource = p.dateSource;
    row.confidence = p.confidence;
    row.isNameEdited = d.edited;
    row.isIncluded = d.counted || !in.excluded.contains(p.file.url);
    if (d.counted) {
        if (counts.value(d.target) > 1)
            row.note = QStringLiteral("Another file would get this name too. Nimbrel will add a number.");
        else if (in.existingPaths.contains(d.target) && d.target != Text::lowered(p.file.name))
            row.note = QStringLiteral("A file with this name is already there. Nimbrel will add a number.");
    }
    if (p.detail && d.reason)
        row.detail = *p.detail + separator + *d.reason;
    else if (p.detail && !p.detail->isEmpty())
        row.detail = *p.detail;
    else if (d.reason && !d.reason->isEmpty())
        row.detail = *d.reason;
}

} // namespace

// What the drafts were made from, but for the user's exclusions and name
// edits, which are looked at row by row.
struct DraftInputs
{
    QList<NameProposal> proposals;
    PlanOptions options;
    std::optional<FolderSystemKind> system;
    StyleAnswers answers;
    std::optional<CustomStructure> custom;
    TypeSortContext typeContext;
    QHash<QString, DocType> docTypes;
    std::shared_ptr<const ZoneDays> days;

    bool operator==(const DraftInputs &o) const
    {
        // A day table is made from its zone alone.
        const bool sameDays = days == o.days || (days && o.days && days->zone() == o.days->zone());
        return sameDays && options == o.options && system == o.system && answers == o.answers && custom == o.custom
            && docTypes == o.docTypes && typeContext == o.typeContext && proposals == o.proposals;
    }
};

struct BuildCache::Kept
{
    DraftInputs inputs;
    QHash<QString, QString> nameEdits;
    std::vector<Draft> drafts; // point into inputs.proposals
};

BuildCache::BuildCache() = default;
BuildCache::~BuildCache() = default;

void BuildCache::clear()
{
    m_kept.reset();
}

QList<PlannedChange> build(const QList<NameProposal> &proposals, const Inputs &in, BuildCache *cache)
{
    QSet<QString> treeNames;
    if (in.system)
        treeNames = FolderSystem::make(*in.system, in.answers).topLevelNames();

    std::shared_ptr<const ZoneDays> days = in.days;
    if (in.options.sort && (!days || days->zone() != in.zone))
        days = daysFor(in.zone);

    DraftInputs made{proposals, in.options, in.system, in.answers, in.custom, in.typeContext, in.docTypes, days};
    std::unique_ptr<BuildCache::Kept> kept;
    if (cache && cache->m_kept && cache->m_kept->inputs == made)
        kept = std::move(cache->m_kept);
    // Drafts of other inputs are of no use: they, and the old names they
    // point into, go before the new ones are made beside them.
    if (cache)
        cache->m_kept.reset();

    std::vector<Draft> drafts;
    if (kept) {
        // Only the rows whose name edit changed are drafted again; the
        // exclusions are read for every row.
        drafts = std::move(kept->drafts);
        const DraftInputs &from = kept->inputs;
        for (size_t i = 0; i < drafts.size(); ++i) {
            const QString &url = from.proposals[qsizetype(i)].file.url;
            if (in.nameEdits.value(url) != kept->nameEdits.value(url))
                drafts[i] = draft(from.proposals[qsizetype(i)], in, treeNames, days.get());
            else
                drafts[i].counted = drafts[i].changes && !in.excluded.contains(url);
        }
    } else {
        kept = std::make_unique<BuildCache::Kept>();
        kept->inputs = std::move(made);
        // Every row's name, place and target depend on its own proposal only:
        // they are worked out in parallel, the collisions between rows after.
        const QList<NameProposal> &own = kept->inputs.proposals;
        drafts.resize(size_t(own.size()));
        NamingEngine::forEachRange(own.size(), [&](qsizetype from, qsizetype to) {
            for (qsizetype i = from; i < to; ++i)
                drafts[size_t(i)] = draft(own[i], in, treeNames, days.get());
        });
    }

    // Rows whose destination folder can't be made because its name is taken
    // on disk stay as they are. The kept drafts are left untouched: the disk
    // is looked at again on every build.
    std::vector<const Draft *> rowDrafts(drafts.size());
    std::deque<Draft> blocked;
    {
        QHash<QString, std::optional<QString>> takenIn;
        for (size_t i = 0; i < drafts.size(); ++i) {
            const Draft &d = drafts[i];
            rowDrafts[i] = &d;
            if (in.root.isEmpty() || !d.changes || d.dest.isEmpty())
                continue;
            auto taken = takenIn.constFind(d.dest);
            if (taken == takenIn.constEnd())
                taken = takenIn.insert(d.dest, takenComponent(in.root, d.dest));
            if (!*taken)
                continue;
            rowDrafts[i] = &blocked.emplace_back(leftAsIs(
                *d.p, FileOps::quoted(**taken) + QStringLiteral(" already exists but isn’t a normal folder, so it stays as it is.")));
        }
    }

    QHash<QString, int> targetCounts;
    targetCounts.reserve(qsizetype(drafts.size()));
    for (const Draft *d : rowDrafts) {
        if (d->counted)
            ++targetCounts[d->target];
    }

    QList<PlannedChange> rows(qsizetype(drafts.size()));
    PlannedChange *const filled = rows.data();
    const QHash<QString, int> &counts = targetCounts;
    NamingEngine::forEachRange(rows.size(), [&](qsizetype from, qsizetype to) {
        for (qsizetype i = from; i < to; ++i)
            fillRow(filled[i], *rowDrafts[size_t(i)], in, counts);
    });
    if (cache) {
        kept->nameEdits = in.nameEdits;
        kept->drafts = std::move(drafts);
        cache->m_kept = std::move(kept);
    }
    return rows;
}

std::optional<QString> cleanedEdit(const QString &edit, const QString &suggested)
{
    QString result = edit;
    result.replace(QLatin1Char('/'), QLatin1Char('-'));
    result.replace(QLatin1Char(':'), QLatin1Char('-'));
    // Line feeds, and any other control character, would make a name the
    // file system or the user cannot work with.
    result = NameSafety::replacingControlCharacters(result);

    // An edit of spaces and dots in any order leaves nothing.
    result = NameSafety::trimmedWithoutLeadingDots(result);
    if (result.isEmpty())
        return std::nullopt;

    const QString ext = FileScanner::pathExtension(suggested);
    if (!ext.isEmpty() && !result.toLower().endsWith(QLatin1Char('.') + ext.toLower()))
        result += QLatin1Char('.') + ext;
    result = NameSafety::fittedKeepingExtension(result);

    // Cut down to its extension (one huge character) or given one the
    // preflight would refuse: the suggested name stays.
    if (result == suggested || !NameSafety::isSafeComponent(result))
        return std::nullopt;
    return result;
}

}
