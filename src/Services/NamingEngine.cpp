#include "Services/NamingEngine.h"

#include "Platform/ThreadPriority.h"
#include "Services/CopyMarks.h"
#include "Services/FileFormats.h"
#include "Services/NameText.h"

#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

namespace NamingEngine {

namespace {

qsizetype utf8Length(QStringView s)
{
    qsizetype n = 0;
    for (QChar c : s) {
        const char16_t u = c.unicode();
        n += u < 0x80 ? 1 : u < 0x800 ? 2 : QChar::isSurrogate(u) ? 2 : 3;
    }
    return n;
}

// Removes whole characters from the end until at least `bytes` UTF-8 bytes
// are gone (or nothing is left).
void cutTail(QString &s, qsizetype bytes)
{
    s = NameSafety::fittedToBytes(s, int(utf8Length(s) - bytes));
}

// Shortens the parts until the standard rendering fits in `limit` bytes: the
// sender first, then what, then trailing numbers. Any pattern of the same parts
// renders no longer than the standard one.
bool fitParts(NameParts &parts, qsizetype limit)
{
    const NamePattern &standard = NamePattern::standard();
    for (;;) {
        const qsizetype excess = utf8Length(standard.render(parts)) - limit;
        if (excess <= 0)
            return true;
        if (parts.who && !parts.who->isEmpty()) {
            cutTail(*parts.who, excess);
            if (parts.who->isEmpty())
                parts.who.reset();
        } else if (parts.what && !parts.what->isEmpty()) {
            cutTail(*parts.what, excess);
        } else if (!parts.number.isEmpty()) {
            parts.number.removeLast();
        } else {
            return false;
        }
    }
}

NameProposal leftAsIs(const ScannedFile &file, Confidence confidence)
{
    NameProposal p;
    p.file = file;
    p.proposedName = file.name;
    p.tag = DetectionTag::leftAsIs;
    p.confidence = confidence;
    return p;
}

// A new name the file system would not take is shortened when it is too long;
// anything else that is wrong with it cannot be mended here.
bool settle(NameProposal &p)
{
    if (p.proposedName == p.file.name || isUsableName(p.proposedName))
        return true;
    if (utf8Length(p.proposedName) > maxNameBytes) {
        if (p.parts) {
            if (!fitParts(*p.parts, maxNameBytes))
                return false;
            p.proposedName = NamePattern::standard().render(*p.parts);
        } else {
            const auto fitted = NameSafety::withSuffixKeepingExtension(p.proposedName, QString());
            if (!fitted)
                return false;
            p.proposedName = *fitted;
        }
    }
    return p.proposedName == p.file.name || isUsableName(p.proposedName);
}

bool isInvoiceWord(const QString &word)
{
    for (const char *w : {"invoice", "rechnung", "receipt", "beleg", "quittung", "bill"}) {
        if (isLowerCaseOf(word, QLatin1StringView(w)))
            return true;
    }
    return false;
}

NameParts invoiceParts(const QString &day, const QString &remaining, const QString &ext)
{
    CleanWords clean = cleanWords(remaining);
    NameParts parts;
    parts.date = day;
    parts.what = QStringLiteral("Invoice");
    for (qsizetype i = 0; i < clean.words.size(); ++i) {
        if (isInvoiceWord(clean.words[i])) {
            parts.what = clean.words.takeAt(i);
            break;
        }
    }
    if (!clean.words.isEmpty())
        parts.who = clean.words.join(QLatin1Char('-'));
    parts.number = clean.versions;
    parts.ext = ext;
    return parts;
}

// The run of digits after which no other digit follows ("\d+(?=\D*$)").
QString lastDigits(const QString &s)
{
    qsizetype end = s.size();
    qsizetype start = 0;
    while (end > 0 && !NameText::isDigit(NameText::codePointBefore(s, end, &start)))
        end = start;
    qsizetype from = end;
    while (from > 0 && NameText::isDigit(NameText::codePointBefore(s, from, &start)))
        from = start;
    return s.mid(from, end - from);
}

NameParts wordParts(const QString &day, const QString &remaining, const QString &defaultWord, const QString &ext)
{
    const CleanWords clean = cleanWords(remaining);
    NameParts parts;
    parts.date = day;
    parts.what = clean.words.isEmpty() ? defaultWord : clean.words.join(QLatin1Char('-'));
    parts.number = clean.versions;
    parts.ext = ext;
    return parts;
}

// Text from a document goes into a name: a slash would make it a path and a
// control character is no name at all.
QString nameSafe(QString text)
{
    for (QChar &c : text) {
        if (c == u'/' || c.category() == QChar::Other_Control)
            c = u'-';
    }
    return text;
}

// Equal names have equal lower-case forms; the hash runs over the lower-case
// form of plain ASCII on the fly, without making a lower-case copy first.
size_t fnv(QStringView s, bool fold)
{
    size_t h = 1469598103934665603ull;
    for (QChar c : s) {
        char16_t u = c.unicode();
        if (fold && u >= 'A' && u <= 'Z')
            u += 'a' - 'A';
        h = (h ^ u) * 1099511628211ull;
    }
    return h;
}

size_t caselessHash(QStringView s)
{
    for (QChar c : s) {
        if (c.unicode() >= 0x80)
            return fnv(lowered(s.toString()), false);
    }
    return fnv(s, true);
}

bool caselessEqual(QStringView a, QStringView b)
{
    if (a.size() == b.size()) {
        bool ascii = true;
        for (qsizetype i = 0; i < a.size() && ascii; ++i) {
            char16_t x = a[i].unicode(), y = b[i].unicode();
            if (x >= 0x80 || y >= 0x80) {
                ascii = false;
                break;
            }
            if (x >= 'A' && x <= 'Z')
                x += 'a' - 'A';
            if (y >= 'A' && y <= 'Z')
                y += 'a' - 'A';
            if (x != y)
                return false;
        }
        if (ascii)
            return true;
    }
    return lowered(a.toString()) == lowered(b.toString());
}

// The names taken in one folder, told apart without regard to letter case.
// It holds views: every name put in must outlive the set and stay unchanged.
// Open addressing over small slots (a piece of the hash and the name's place
// in a list), so the table of a large folder stays in cache.
class TakenNames
{
public:
    void reserve(size_t names)
    {
        m_names.reserve(names);
        rehash(capacityFor(names));
    }

    // False when an equal name is already taken.
    bool insert(QStringView name)
    {
        if ((m_names.size() + 1) * 2 > m_slots.size())
            rehash(capacityFor(m_names.size() + 1));
        const size_t hash = mixed(caselessHash(name));
        Slot &slot = m_slots[find(name, hash)];
        if (slot.tag != 0)
            return false;
        slot = {tagOf(hash), quint32(m_names.size())};
        m_names.push_back(name);
        return true;
    }

    bool contains(QStringView name) const
    {
        return !m_slots.empty() && m_slots[find(name, mixed(caselessHash(name)))].tag != 0;
    }

private:
    struct Slot
    {
        quint32 tag = 0; // 0: free
        quint32 name = 0;
    };

    // The low bits of the name hash alone cluster: mix the high ones in.
    static size_t mixed(size_t hash)
    {
        hash ^= hash >> 33;
        hash *= 0xff51afd7ed558ccdull;
        hash ^= hash >> 33;
        return hash;
    }

    static quint32 tagOf(size_t hash) { return quint32(hash >> 32) | 1u; }

    // The slot holding an equal name, else the free slot where it would go.
    size_t find(QStringView name, size_t hash) const
    {
        const quint32 tag = tagOf(hash);
        size_t i = hash & m_mask;
        while (m_slots[i].tag != 0 && !(m_slots[i].tag == tag && caselessEqual(m_names[m_slots[i].name], name)))
            i = (i + 1) & m_mask;
        return i;
    }

    // At most half full.
    static size_t capacityFor(size_t names)
    {
        size_t capacity = 16;
        while (capacity < names * 2)
            capacity *= 2;
        return capacity;
    }

    void rehash(size_t capacity)
    {
        if (capacity <= m_slots.size())
            return;
        m_slots.assign(capacity, Slot{});
        m_mask = capacity - 1;
        for (size_t n = 0; n < m_names.size(); ++n) {
            const size_t hash = mixed(caselessHash(m_names[n]));
            size_t i = hash & m_mask;
            while (m_slots[i].tag != 0)
                i = (i + 1) & m_mask;
            m_slots[i] = {tagOf(hash), quint32(n)};
        }
    }

    std::vector<Slot> m_slots;
    std::vector<QStringView> m_names;
    size_t m_mask = 0;
};

struct Candidate
{
    QString name;
    std::optional<NameParts> parts;
};

// p's name with the counter n, kept within the length a name may have.
std::optional<Candidate> withCounter(const NameProposal &p, int n)
{
    const QString suffix = QLatin1Char('_') + QString::number(n);
    if (p.parts) {
        NameParts parts = *p.parts;
        if (!fitParts(parts, maxNameBytes - suffix.size()))
            return std::nullopt;
        parts.number.append(QString::number(n));
        return Candidate{NamePattern::standard().render(parts), parts};
    }
    const auto fitted = NameSafety::withSuffixKeepingExtension(p.proposedName, suffix);
    if (!fitted)
        return std::nullopt;
    return Candidate{*fitted, std::nullopt};
}

} // namespace

void forEachRange(qsizetype n, const std::function<void(qsizetype from, qsizetype to)> &work)
{
    // Large enough that handing a range to another thread pays off.
    constexpr qsizetype rangeSize = 256;
    if (n <= rangeSize) {
        if (n > 0)
            work(0, n);
        return;
    }
    const qsizetype ranges = (n + rangeSize - 1) / rangeSize;
    // Helpers that start late find nothing left and touch only this.
    struct Shared
    {
        std::atomic<qsizetype> next{0};
        std::mutex mutex;
        std::condition_variable finished;
        qsizetype done = 0;
    };
    const auto shared = std::make_shared<Shared>();
    const auto *job = &work;
    const auto take = [shared, job, n, ranges] {
        qsizetype mine = 0;
        for (qsizetype r = shared->next.fetch_add(1); r < ranges; r = shared->next.fetch_add(1)) {
            (*job)(r * rangeSize, std::min((r + 1) * rangeSize, n));
            ++mine;
        }
        if (mine == 0)
            return;
        std::lock_guard lock(shared->mutex);
        shared->done += mine;
        if (shared->done == ranges)
            shared->finished.notify_all();
    };
    // The caller waits for the last range: helpers only for the idle cores,
    // or on a busy desktop that range waits for its thread to get a core.
    const qsizetype helpers = std::min<qsizetype>(ranges - 1, ThreadPriority::idleCores());
    for (qsizetype i = 0; i < helpers; ++i)
        ThreadPriority::workPool().start(take);
    take();
    std::unique_lock lock(shared->mutex);
    shared->finished.wait(lock, [&] { return shared->done == ranges; });
}

bool hasPdfName(const QString &name)
{
    return name.endsWith(u".pdf", Qt::CaseInsensitive);
}

SplitName splitName(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0)
        return {name, QString()};
    return {name.left(dot), name.mid(dot + 1)};
}

bool isUsableName(const QString &name)
{
    return NameSafety::isSafeComponent(name);
}

NameProposal proposal(const ScannedFile &file, bool untrustedDate, const std::optional<QDateTime> &photoDate,
                      const ZoneDays &zone)
{
    // A path that is not valid UTF-8 can't be named through a QString.
    if (!file.exactPath || file.kind == FileKind::installer || file.kind == FileKind::other)
        return leftAsIs(file, Confidence::high);

    const SplitName own = splitName(file.name);
    if (isAlreadyTidy(own.stem)) {
        NameProposal p = leftAsIs(file, Confidence::high);
        p.tag = DetectionTag::alreadyTidy;
        if (auto found = extractDate(own.stem, zone))
            p.date = found->date;
        else if (photoDate)
            p.date = photoDate;
        else if (!untrustedDate)
            p.date = fileDate(file);
        return p;
    }

    // Words, dates and the extension come from the name of the original: a
    // copy mark ("(another copy)", the ".1" of report.pdf.1) is no part of them.
    const QString original = CopyMarks::original(file.name);
    const bool marked = original.size() != file.name.size();
    const SplitName split = marked ? splitName(original) : own;
    const QString ext = lowered(split.ext);

    QDateTime date;
    DateSource source;
    QString remaining;
    if (auto found = extractDate(split.stem, zone)) {
        date = found->date;
        source = DateSource::fileName;
        remaining = found->remaining;
    } else if (photoDate) {
        date = *photoDate;
        source = DateSource::photoMetadata;
        remaining = split.stem;
    } else if (untrustedDate) {
        if (file.hasDefaultName || file.kind == FileKind::screenshot)
            return leftAsIs(file, Confidence::high);
        const QString cleaned = withoutCopyJunk(split.stem);
        if (cleaned == split.stem && !marked)
            return leftAsIs(file, Confidence::high);
        NameProposal p = leftAsIs(file, Confidence::high);
        p.proposedName = split.ext.isEmpty() ? cleaned : cleaned + QLatin1Char('.') + split.ext;
        switch (file.kind) {
        case FileKind::photo: p.tag = DetectionTag::photo; break;
        case FileKind::invoice: p.tag = DetectionTag::invoiceFromName; break;
        case FileKind::pdf: p.tag = DetectionTag::pdf; break;
        default: p.tag = DetectionTag::document; break;
        }
        return settle(p) ? p : leftAsIs(file, Confidence::low);
    } else if (auto own = fileDate(file)) {
        date = *own;
        source = DateSource::fileDate;
        remaining = split.stem;
    } else {
        return leftAsIs(file, Confidence::low);
    }

    const QString day = format(date, zone);
    NameProposal p = leftAsIs(file, source == DateSource::fileDate ? Confidence::medium : Confidence::high);
    NameParts parts;
    switch (file.kind) {
    case FileKind::screenshot:
        parts.date = day;
        parts.what = QStringLiteral("Screenshot");
        parts.ext = ext;
        p.tag = DetectionTag::screenshot;
        break;
    case FileKind::photo:
        if (file.hasDefaultName) {
            parts.date = day;
            // Only a camera-style PNG can be a screenshot's format; most
            // photos are spared the format lookup.
            const bool screenshotFormat = file.name.endsWith(u".png", Qt::CaseInsensitive)
                && FileFormats::of(file.name, FileKind::photo) == FileFormat::screenshot;
            parts.what = screenshotFormat ? QStringLiteral("Screenshot") : QStringLiteral("Photo");
            const QString digits = lastDigits(split.stem);
            if (!digits.isEmpty())
                parts.number = {digits};
            parts.ext = ext;
        } else {
            parts = wordParts(day, remaining, QStringLiteral("Photo"), ext);
        }
        p.tag = DetectionTag::photo;
        break;
    case FileKind::invoice:
        parts = invoiceParts(day, remaining, ext);
        p.tag = DetectionTag::invoiceFromName;
        p.confidence = Confidence::medium;
        break;
    case FileKind::pdf:
        parts = wordParts(day, remaining, QStringLiteral("Document"), ext);
        p.tag = DetectionTag::pdf;
        break;
    default:
        parts = wordParts(day, remaining, QStringLiteral("Document"), ext);
        p.tag = DetectionTag::document;
        break;
    }
    p.proposedName = NamePattern::standard().render(parts);
    p.dateSource = source;
    p.date = date;
    p.parts = std::move(parts);
    return settle(p) ? p : leftAsIs(file, Confidence::low);
}

std::optional<NameProposal> applying(const DocumentRead &read, const NameProposal &p, const ZoneDays &zone)
{
    if (!read.docType || p.tag == DetectionTag::alreadyTidy
        || !isLowerCaseOf(splitName(CopyMarks::withoutDownloadNumber(p.file.name)).ext, QLatin1StringView("pdf")))
        return std::nullopt;
    const std::optional<QDateTime> date = read.date ? read.date : p.date;
    if (!date)
        return std::nullopt;
    Confidence confidence = read.confidence;
    if (!read.date && confidence == Confidence::high)
        confidence = Confidence::medium;

    NameParts parts;
    parts.date = format(*date, zone);
    if (read.vendor)
        parts.who = nameSafe(*read.vendor);
    parts.what = rawValue(*read.docType);
    parts.ext = QStringLiteral("pdf");

    NameProposal out = p;
    out.proposedName = NamePattern::standard().render(parts);
    out.parts = std::move(parts);
    out.tag = DetectionTag::readFromText;
    if (read.date)
        out.dateSource = DateSource::documentText;
    out.confidence = confidence;
    out.date = date;
    out.detail = read.summary;
    out.kindOverride = *read.docType == DocType::contract ? FileKind::document : FileKind::invoice;
    if (!settle(out))
        return std::nullopt;
    return out;
}

std::optional<NameProposal> applying(const TripAssignment &trip, const NameProposal &p)
{
    if (p.file.kind != FileKind::photo || p.tag == DetectionTag::alreadyTidy)
        return std::nullopt;
    const QString ext = lowered(splitName(CopyMarks::withoutDownloadNumber(p.file.name)).ext);
    NameProposal out = p;
    out.proposedName = trip.folder + QLatin1Char('_') + QString::asprintf("%03d", trip.sequence);
    if (!ext.isEmpty())
        out.proposedName += QLatin1Char('.') + ext;
    out.tag = DetectionTag::photo;
    out.dateSource = DateSource::photoMetadata;
    out.confidence = Confidence::high;
    out.date = trip.date;
    out.tripFolder = trip.folder;
    // Without parts an own naming order leaves trip names as they are.
    out.parts.reset();
    QString detail = trip.hasLocation ? QStringLiteral("photo date and GPS") : QStringLiteral("photo date");
    detail += QStringLiteral(" \u00b7 trip of ");
    detail += trip.tripSize == 1 ? QStringLiteral("1 photo") : QString::number(trip.tripSize) + QStringLiteral(" photos");
    out.detail = detail;
    if (!settle(out))
        return std::nullopt;
    return out;
}

NameProposal fileProposal(const ScannedFile &file, const DocumentRead *read, const TripAssignment *trip,
                          bool untrustedDate, const std::optional<QDateTime> &photoDate, const ZoneDays &zone)
{
    NameProposal p = proposal(file, untrustedDate, photoDate, zone);
    if (read) {
        if (auto withRead = applying(*read, p, zone))
            p = std::move(*withRead);
    }
    if (trip) {
        if (auto withTrip = applying(*trip, p))
            p = std::move(*withTrip);
    }
    return p;
}

QList<NameProposal> proposals(const QList<ScannedFile> &files, const QHash<QString, DocumentRead> &reads,
                              const QHash<QString, TripAssignment> &trips, const QSet<QString> &untrustedDates,
                              const QHash<QString, QDateTime> &photoDates, const Clock &clock,
                              NameProposalCache *cache)
{
    const std::shared_ptr<const ZoneDays> days = clock.days();
    const ZoneDays &zone = *days;
    if (cache)
        cache->useZone(zone);

    // Names taken in each folder, in lower case. Files of one folder mostly
    // come together, so the folder is looked up only when it changes.
    std::vector<TakenNames> takenIn;
    QHash<QString, int> folderIndex;
    std::vector<int> folderOf(size_t(files.size()));
    {
        QStringView lastFolder;
        int last = -1;
        for (qsizetype i = 0; i < files.size(); ++i) {
            const QString &url = files[i].url;
            const QStringView folder = QStringView(url).left(std::max<qsizetype>(url.lastIndexOf(QLatin1Char('/')), 0));
            if (last < 0 || folder != lastFolder) {
                const auto found = folderIndex.constFind(folder.toString());
                if (found == folderIndex.constEnd()) {
                    last = int(takenIn.size());
                    folderIndex.insert(folder.toString(), last);
                    takenIn.emplace_back();
                } else {
                    last = *found;
                }
                lastFolder = folder;
            }
            folderOf[size_t(i)] = last;
        }
        // Room for every current and every new name, so the sets never grow.
        std::vector<qsizetype> count(takenIn.size(), 0);
        for (int f : folderOf)
            ++count[size_t(f)];
        for (size_t f = 0; f < takenIn.size(); ++f)
            takenIn[f].reserve(size_t(count[f]) * 2);
        for (qsizetype i = 0; i < files.size(); ++i)
            takenIn[size_t(folderOf[size_t(i)])].insert(files[i].name);
    }

    // Each file's own proposal, before names are told apart: every file is
    // independent of the others and the work is spread over threads.
    struct Inputs
    {
        const DocumentRead *read;
        const TripAssignment *trip;
        std::optional<QDateTime> photoDate;
        bool untrusted;
    };
    auto inputsOf = [&](qsizetype i) {
        const ScannedFile &file = files[i];
        // A read applies only to a PDF and a trip only to a photo: the other
        // files are spared those lookups.
        const DocumentRead *read = nullptr;
        if (!reads.isEmpty() && hasPdfName(file.name)) {
            const auto readIt = reads.constFind(file.url);
            read = readIt == reads.constEnd() ? nullptr : &*readIt;
        }
        const TripAssignment *trip = nullptr;
        if (!trips.isEmpty() && file.kind == FileKind::photo) {
            const auto tripIt = trips.constFind(file.url);
            trip = tripIt == trips.constEnd() ? nullptr : &*tripIt;
        }
        const auto photoIt = photoDates.constFind(file.url);
        const std::optional<QDateTime> photoDate =
            photoIt == photoDates.constEnd() ? std::nullopt : std::optional<QDateTime>(*photoIt);
        const bool untrusted = untrustedDates.contains(file.url);
        return Inputs{read, trip, photoDate, untrusted};
    };
    // Every file's inputs are found once: by the cache check when there is a
    // cache, else by the thread that computes the file's proposal.
    std::vector<Inputs> inputs(size_t(files.size()));
    QList<NameProposal> out(files.size());
    NameProposal *const filled = out.data();
    // Files the cache can't answer; the cache is only read while the threads
    // work, and filled in file order afterwards.
    std::vector<char> missed(size_t(files.size()), 1);
    if (cache) {
        for (qsizetype i = 0; i < files.size(); ++i) {
            const Inputs &in = inputs[size_t(i)] = inputsOf(i);
            if (const NameProposal *kept = cache->find(files[i], in.read, in.trip, in.untrusted, in.photoDate)) {
                filled[i] = *kept;
                missed[size_t(i)] = 0;
            }
        }
    }
    forEachRange(files.size(), [&](qsizetype from, qsizetype to) {
        for (qsizetype i = from; i < to; ++i) {
            if (!missed[size_t(i)])
                continue;
            if (!cache)
                inputs[size_t(i)] = inputsOf(i);
            const Inputs &in = inputs[size_t(i)];
            filled[i] = fileProposal(files[i], in.read, in.trip, in.untrusted, in.photoDate, zone);
        }
    });
    if (cache) {
        const qsizetype misses = std::count(missed.cbegin(), missed.cend(), char(1));
        cache->reserveMore(misses);
        for (qsizetype i = 0; i < files.size(); ++i) {
            if (!missed[size_t(i)])
                continue;
            const Inputs &in = inputs[size_t(i)];
            cache->store(files[i], in.read, in.trip, in.untrusted, in.photoDate, filled[i]);
        }
    }

    // The next counter worth trying for a contested name: every lower one is
    // known to be taken, and taken names stay taken.
    QHash<QString, int> nextCounter;
    for (qsizetype i = 0; i < files.size(); ++i) {
        const ScannedFile &file = files[i];
        NameProposal &p = filled[i];
        if (p.proposedName != file.name) {
            TakenNames &taken = takenIn[size_t(folderOf[size_t(i)])];
            if (!taken.insert(p.proposedName)) {
                const QString key = QString::number(folderOf[size_t(i)]) + QLatin1Char('/') + lowered(p.proposedName);
                int n = nextCounter.value(key, 2);
                for (;; ++n) {
                    const auto candidate = withCounter(p, n);
                    if (!candidate) {
                        p = leftAsIs(file, Confidence::low);
                        break;
                    }
                    if (taken.contains(candidate->name))
                        continue;
                    nextCounter.insert(key, n + 1);
                    p.proposedName = candidate->name;
                    if (p.parts)
                        p.parts = candidate->parts;
                    // The set keeps a view: the name it sees is the one kept.
                    taken.insert(p.proposedName);
                    break;
                }
            }
        }
    }
    if (cache)
        cache->keepOnly(files);
    return out;
}

QList<NameProposal> examples(const QList<ScannedFile> &files, int limit, const Clock &clock)
{
    QList<NameProposal> taken;
    if (limit <= 0)
        return taken;
    const QList<NameProposal> all = proposals(files, {}, {}, {}, {}, clock);
    QSet<DetectionTag> tags;
    for (const NameProposal &p : all) {
        if (p.proposedName == p.file.name || tags.contains(p.tag))
            continue;
        tags.insert(p.tag);
        taken.append(p);
        if (taken.size() >= limit)
            break;
    }
    return taken;
}

QList<NameProposal> fallbackExamples(const Clock &clock)
{
    struct Sample
    {
        const char *name;
        FileKind kind;
        int day;
        bool hasDefaultName;
        bool hasMessyName;
    };
    static constexpr Sample samples[] = {
        {"invoice_final_FINAL.pdf", FileKind::invoice, 12, false, true},
        {"offer v2.docx", FileKind::document, 8, false, false},
        {"Screenshot 2026-11-04 at 21.18.02.png", FileKind::screenshot, 4, true, false},
        {"IMG_4821.JPG", FileKind::photo, 8, true, false},
    };
    QList<ScannedFile> files;
    for (const Sample &s : samples) {
        ScannedFile f;
        f.name = QString::fromUtf8(s.name);
        f.url = QStringLiteral("/example/") + f.name;
        f.kind = s.kind;
        f.depth = 1;
        f.created = clock.days()->noon(QDate(2026, 11, s.day));
        f.modified = f.created;
        f.size = 0;
        f.hasDefaultName = s.hasDefaultName;
        f.hasMessyName = s.hasMessyName;
        files.append(f);
    }
    return proposals(files, {}, {}, {}, {}, clock);
}

} // namespace NamingEngine

namespace {

bool sameRead(const std::optional<DocumentRead> &a, const DocumentRead *b)
{
    if (!a || !b)
        return !a && !b;
    return a->source == b->source && a->docType == b->docType && a->vendor == b->vendor && a->date == b->date
        && a->confidence == b->confidence && a->summary == b->summary;
}

bool sameTrip(const std::optional<TripAssignment> &a, const TripAssignment *b)
{
    if (!a || !b)
        return !a && !b;
    return *a == *b;
}

} // namespace

const NameProposal *NameProposalCache::find(const ScannedFile &file, const DocumentRead *read,
                                            const TripAssignment *trip, bool untrustedDate,
                                            const std::optional<QDateTime> &photoDate) const
{
    const auto found = m_entries.find(file.url);
    if (found == m_entries.cend())
        return nullptr;
    const Entry &entry = found->second;
    if (entry.untrustedDate == untrustedDate && entry.photoDate == photoDate && sameTrip(entry.trip, trip)
        && sameRead(entry.read, read) && entry.result.file == file)
        return &entry.result;
    return nullptr;
}

void NameProposalCache::store(const ScannedFile &file, const DocumentRead *read, const TripAssignment *trip,
                              bool untrustedDate, const std::optional<QDateTime> &photoDate,
                              const NameProposal &result)
{
    ++m_computed;
    m_entries.insert_or_assign(file.url, Entry{read ? std::optional<DocumentRead>(*read) : std::nullopt,
                                               trip ? std::optional<TripAssignment>(*trip) : std::nullopt,
                                               untrustedDate, photoDate, result});
}

void NameProposalCache::useZone(const ZoneDays &zone)
{
    if (zone.zone() != m_zone) {
        m_entries.clear();
        m_zone = zone.zone();
    }
}

void NameProposalCache::keepOnly(const QList<ScannedFile> &files)
{
    // Entries of files that left the list go once they outnumber the list.
    if (qsizetype(m_entries.size()) <= files.size() * 2)
        return;
    std::unordered_map<QString, Entry> kept;
    kept.reserve(size_t(files.size()));
    for (const ScannedFile &file : files) {
        if (auto node = m_entries.extract(file.url))
            kept.insert(std::move(node));
    }
    m_entries = std::move(kept);
}
