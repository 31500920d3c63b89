#pragma once

#include "Models/DocumentRead.h"
#include "Models/NameProposal.h"
#include "Models/ScannedFile.h"
#include "Models/Trip.h"
#include "Platform/Clock.h"
#include "Services/NameDates.h"
#include "Services/NameSafety.h"
#include "Services/NameWords.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QTimeZone>

#include <functional>
#include <optional>
#include <unordered_map>

class NameProposalCache;

// Date-first name proposals: 2024-03-15_ACME_Invoice_v2.pdf. Pure functions of
// their arguments; the zone comes from the caller's clock.
namespace NamingEngine {

// A file name cut into stem and extension at the last dot, as the scanner
// cuts it: a name whose only dot is its first has no extension (".profile"),
// and "notes." has an empty one. The plan uses the same rule.
struct SplitName
{
    QString stem;
    QString ext; // as written; empty for none
};
SplitName splitName(const QString &name);

// A PDF, told by its name's ending: only such a file's text is read, and
// only its read applies to its name.
bool hasPdfName(const QString &name);

// What the user's file system takes as a new name: not empty, no "/", no
// control characters, not hidden, at most 255 bytes.
bool isUsableName(const QString &name);
constexpr qsizetype maxNameBytes = NameSafety::maxNameBytes;

// Calls work(from, to) over [0, n) in ranges spread across the shared thread
// pool, the calling thread taking its part; short lists stay on the calling
// thread. Returns when every range is done. Per-file work of a folder is
// independent, so a full recompute uses every core the machine can spare.
void forEachRange(qsizetype n, const std::function<void(qsizetype from, qsizetype to)> &work);

// The proposal from the file alone. untrustedDate: the file's own dates must
// not be used; photoDate: the date from the photo's metadata.
NameProposal proposal(const ScannedFile &file, bool untrustedDate, const std::optional<QDateTime> &photoDate,
                      const ZoneDays &zone);

// The proposal rebuilt from a document read or from the photo's trip;
// nothing when it does not apply.
std::optional<NameProposal> applying(const DocumentRead &read, const NameProposal &p, const ZoneDays &zone);
std::optional<NameProposal> applying(const TripAssignment &trip, const NameProposal &p);

// The proposal of one file before names are made unique: what a caller may
// keep per file and reuse while none of these inputs change.
NameProposal fileProposal(const ScannedFile &file, const DocumentRead *read, const TripAssignment *trip,
                          bool untrustedDate, const std::optional<QDateTime> &photoDate, const ZoneDays &zone);

// One proposal per file, in the order of files, with names made unique within
// each folder (ignoring letter case, and against every file's current name).
// Keys of the maps and the set are file paths. A cache, when given, keeps the
// per-file work between calls.
QList<NameProposal> proposals(const QList<ScannedFile> &files, const QHash<QString, DocumentRead> &reads,
                              const QHash<QString, TripAssignment> &trips, const QSet<QString> &untrustedDates,
                              const QHash<QString, QDateTime> &photoDates, const Clock &clock,
                              NameProposalCache *cache = nullptr);

// Up to limit proposals that rename, each with a different tag.
QList<NameProposal> examples(const QList<ScannedFile> &files, int limit, const Clock &clock);

// The proposals for four built-in sample files, dated November 2026.
QList<NameProposal> fallbackExamples(const Clock &clock);

} // namespace NamingEngine

// Per-file proposals kept between recomputes of the preview. A file's entry is
// reused only when the file record, its document read, its trip, its photo
// date and whether its dates are trusted are all the same as last time, and
// the zone has not changed.
class NameProposalCache
{
public:
    // The kept proposal for these inputs, or null. Only reads: safe from
    // several threads while nothing stores.
    const NameProposal *find(const ScannedFile &file, const DocumentRead *read, const TripAssignment *trip,
                             bool untrustedDate, const std::optional<QDateTime> &photoDate) const;
    // Keeps a proposal computed elsewhere for these inputs.
    void store(const ScannedFile &file, const DocumentRead *read, const TripAssignment *trip, bool untrustedDate,
               const std::optional<QDateTime> &photoDate, const NameProposal &result);
    // Room for `more` entries beyond those kept, so a large batch of stores never rehashes.
    void reserveMore(qsizetype more)
    {
        // Only ever grown: a reserve below the buckets there are would rehash them all to fewer.
        if (more > 0 && m_entries.size() + size_t(more) > m_entries.bucket_count() * m_entries.max_load_factor())
            m_entries.reserve(m_entries.size() + size_t(more));
    }

    // Called once per run: entries made in another zone are dropped.
    void useZone(const ZoneDays &zone);
    // Drops entries of files no longer listed, once they pile up.
    void keepOnly(const QList<ScannedFile> &files);

    void clear() { m_entries.clear(); }
    qsizetype size() const { return qsizetype(m_entries.size()); }
    // How many proposals were stored (computed) since the cache was made.
    qint64 computed() const { return m_computed; }

private:
    struct Entry
    {
        std::optional<DocumentRead> read;
        std::optional<TripAssignment> trip;
        bool untrustedDate = false;
        std::optional<QDateTime> photoDate;
        NameProposal result; // its file is the file the entry was made for
    };
    // A node each: entries of hundreds of bytes would leave a quarter of a
    // QHash's slots for them empty.
    std::unordered_map<QString, Entry> m_entries;
    QTimeZone m_zone;
    qint64 m_computed = 0;
};
