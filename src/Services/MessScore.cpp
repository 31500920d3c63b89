/*
 * Rates how untidy a set of scanned files is and words the result as a label, factors, summary
 * text and tips. `summary` is the full path: `uniqueFileRefs` merges files found by several scans
 * and sorts them, then the reading, the text and the tips are made from that one list. The public
 * functions come in pairs, for a list of records and for a list of pointers, and share templates
 * that reach a file through `record`. The pointers refer into the scans, so those must stay alive
 * and unchanged while the list is in use.
 */
#include "Services/MessScore.h"

#include "Models/ScanSummary.h"
#include "Platform/DesktopWords.h"
#include "Platform/Text.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>

namespace {

bool unclear(const ScannedFile &f)
{
    return f.hasDefaultName || f.hasMessyName;
}

// Depth 1 means directly in the scanned folder; anything deeper counts as filed.
bool loose(const ScannedFile &f)
{
    return f.depth == 1;
}

// The common measure behind the kinds factor, the volume factor and the volume tip, so a change
// here moves all three.
bool toSort(const ScannedFile &f)
{
    return loose(f) || unclear(f);
}

// The score reads files from a list of records or from a summary's list of
// references to them alike.
const ScannedFile &record(const ScannedFile &f)
{
    return f;
}

const ScannedFile &record(const ScannedFile *f)
{
    return *f;
}

// Used as an index into arrays of `allFileKinds.size()` entries, so the kinds must be numbered
// from 0 without gaps.
int kindIndex(FileKind kind)
{
    return static_cast<int>(kind);
}

// A file with its texts in NFC, compared by two of them in code-point order.
struct Ranked {
    // Points into the caller's files and doesn't own the record.
    const ScannedFile *file = nullptr;
    QString first;
    QString second;

    bool operator<(const Ranked &other) const
    {
        const int c = Text::compareCodePoints(first, other.first);
        return c != 0 ? c < 0 : Text::compareCodePoints(second, other.second) < 0;
    }
};

// Path first, name second. `byName` swaps the two, so files with the same name in different
// folders still get a fixed order.
Ranked byPath(const ScannedFile &f)
{
    return {&f, Text::nfc(f.url), Text::nfc(f.name)};
}

Ranked byName(const ScannedFile &f)
{
    return {&f, Text::nfc(f.name), Text::nfc(f.url)};
}

// The first file of each kind among the selected ones, then the `limit`
// earliest of those, in order: what a walk over the sorted list that takes
// one example per kind would give, without sorting every file.
template <typename Files, typename Select>
QList<const ScannedFile *> firstOfEachKind(const Files &files, Select select, qsizetype limit,
                                           Ranked (*rank)(const ScannedFile &))
{
    // One slot per kind, empty until a selected file of that kind turns up.
    std::array<std::optional<Ranked>, allFileKinds.size()> best;
    for (const auto &item : files) {
        const ScannedFile &f = record(item);
        if (!select(f))
            continue;
        std::optional<Ranked> &slot = best[size_t(kindIndex(f.kind))];
        Ranked candidate = rank(f);
        // Keeps the earlier of the two, so the result doesn't depend on the order of the input.
        // Equal candidates keep the first.
        if (!slot || candidate < *slot)
            slot = std::move(candidate);
    }
    std::vector<Ranked> firsts;
    for (auto &slot : best) {
        if (slot)
            firsts.push_back(std::move(*slot));
    }
    // The slots are in kind order, so the winners must be sorted before the limit is applied.
    // Otherwise the first kinds would win, not the earliest files.
    std::sort(firsts.begin(), firsts.end());
    QList<const ScannedFile *> out;
    for (const Ranked &r : firsts) {
        if (out.size() == limit)
            break;
        out.append(r.file);
    }
    return out;
}

QString withoutExtension(const QString &name)
{
    // Only the last dot counts: "photos.tar.gz" becomes "photos.tar", and a name without a dot
    // stays whole.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

// Kinds with their counts, most first, ties by raw value.
QStringList kindPhrases(const std::array<qint64, allFileKinds.size()> &counts)
{
    std::vector<FileKind> kinds;
    for (FileKind k : allFileKinds) {
        if (counts[size_t(kindIndex(k))] > 0)
            kinds.push_back(k);
    }
    // The tie-break on the raw value gives kinds with equal counts a fixed order, so the same
    // files produce the same sentence.
    std::sort(kinds.begin(), kinds.end(), [&](FileKind a, FileKind b) {
        const qint64 ca = counts[size_t(kindIndex(a))];
        const qint64 cb = counts[size_t(kindIndex(b))];
        return ca != cb ? ca > cb : rawValue(a) < rawValue(b);
    });
    QStringList out;
    for (FileKind k : kinds)
        out.append(phrase(k, counts[size_t(kindIndex(k))]));
    return out;
}

// Rounds halves away from zero, then clips: 7.5 becomes 8, and 60 with a maximum of 30 becomes 30.
int roundedClamped(double raw, int max)
{
    return std::clamp(static_cast<int>(std::round(raw)), 0, max);
}

QString folderDisplayName(const QString &path)
{
    QString trimmed = path;
    // Stops at one character so that "/" survives. "/home/docs//" gives "docs", and the root,
    // which has no last component, is shown as "/".
    while (trimmed.size() > 1 && trimmed.endsWith(QLatin1Char('/')))
        trimmed.chop(1);
    const QString name = QFileInfo(trimmed).fileName();
    return name.isEmpty() ? trimmed : name;
}

// Takes the unrounded points. Rounding and the cap are applied here, so callers may pass a raw
// value above `max`.
MessFactor factor(MessFactor::Key key, const char *title, QString detail, int max, double raw, const char *symbol,
                  const char *why, QStringList examples, const char *advice)
{
    return {key,
            QString::fromUtf8(title),
            std::move(detail),
            roundedClamped(raw, max),
            max,
            QString::fromUtf8(symbol),
            QString::fromUtf8(why),
            std::move(examples),
            QString::fromUtf8(advice)};
}

// The five score bands, calmest first: 80+, 60-79, 40-59, 20-39, below 20.
int band(int tidyScore)
{
    return tidyScore >= 80 ? 0 : tidyScore >= 60 ? 1 : tidyScore >= 40 ? 2 : tidyScore >= 20 ? 3 : 4;
}

QString n(qint64 value)
{
    return QString::number(value);
}

// A file's identity across folders is its path with "." and ".." resolved,
// in NFC, lower-cased. Most paths are plain ASCII without dot components:
// for those the identity is the lower-cased path, hashed here without ever
// being built; other paths build it once.
struct Identity {
    quint64 hash = 0;
    // Null marks a plain path, and `uniqueFileRefs` relies on that to build the text only when two
    // hashes meet.
    QString text; // built only for paths that are not plain
    QString orderPath; // the path in NFC
};

// Four UTF-16 units per step; the identity's units are fed in order, so a
// plain path and a built identity with the same text hash alike.
struct Hasher {
    quint64 h = 0x9E3779B97F4A7C15ull;
    quint64 word = 0;
    // Number of units waiting in `word`, 0 to 3. `addWord` may be called directly only while this
    // is 0, or units would be mixed in out of order.
    int filled = 0;

    void add(char16_t unit)
    {
        word |= quint64(unit) << (16 * filled);
        if (++filled == 4) {
            addWord(word);
            word = 0;
            filled = 0;
        }
    }
    // Four units at once, the first in the low bits; only when none is pending.
    void addWord(quint64 units)
    {
        h = (h ^ units) * 0xff51afd7ed558ccdull;
        h ^= h >> 29;
    }
    // Mixes in the units still waiting as well as the length, so a path whose length isn't a
    // multiple of four needs no padding step.
    quint64 result(qsizetype length) const { return ((h ^ word) + quint64(length)) * 0xc4ceb9fe1a85ec53ull; }
};

// Hashes the lower-cased path while checking it is plain (ASCII, no "." or
// ".." components, no doubled or trailing slash), four units at a time.
bool plainHash(const QString &path, quint64 &hash)
{
    const char16_t *p = reinterpret_cast<const char16_t *>(path.constData());
    const qsizetype n = path.size();
    // Empty paths and paths ending in a slash, the root included, go the slower way through
    // `cleanPath`.
    if (n == 0 || p[n - 1] == u'/')
        return false;
    for (qsizetype i = 0; i + 1 < n; ++i) {
        // Any dot after a slash is refused, so a hidden name such as "/home/.notes" also takes the
        // slower way. Its hash is still the one its lower-cased text would give here.
        if (p[i] == u'/' && (p[i + 1] == u'.' || p[i + 1] == u'/'))
            return false;
    }
    Hasher hasher;
    qsizetype i = 0;
    for (; i + 4 <= n; i += 4) {
        quint64 w;
        // On a little-endian machine this puts the first unit in the low lane, the same place
        // `add` gives it. Both ways of hashing depend on that match.
        std::memcpy(&w, p + i, sizeof w);
        // Tests bits 7 to 15 of all four lanes at once; any of them set means a unit beyond ASCII.
        if (w & 0xFF80FF80FF80FF80ull)
            return false;
        // Per 16-bit lane: bit 7 of (v + 0x3F) is set from 'A' up, that of
        // (v + 0x25) from '[' up; both lanes stay below 0x100.
        const quint64 upper = (w + 0x003F003F003F003Full) & ~(w + 0x0025002500250025ull) & 0x0080008000800080ull;
        // The marked bit 0x80 moved down by two is 0x20, the distance from upper to lower case.
        // For 'Q' (0x51), adding 0x3F gives 0x90 and adding 0x25 gives 0x76, so it is marked and
        // becomes 0x71, 'q'. For '[' both sums have bit 7 set and it stays.
        hasher.addWord(w | (upper >> 2));
    }
    // Handles the last one to three units: a path of 10 units is hashed as two whole words and two
    // single units.
    for (; i < n; ++i) {
        const char16_t u = p[i];
        if (u >= 0x80)
            return false;
        hasher.add((u >= u'A' && u <= u'Z') ? char16_t(u + 32) : u);
    }
    hash = hasher.result(n);
    return true;
}

// Builds the text that `identityOf` leaves out for a plain path. Both must lower and clean alike,
// or equal files would have matching hashes but different texts.
QString identityText(const QString &path)
{
    quint64 ignored;
    return Text::lowered(plainHash(path, ignored) ? path : Text::nfc(QDir::cleanPath(path)));
}

Identity identityOf(const QString &path)
{
    Identity id;
    if (plainHash(path, id.hash)) {
        id.orderPath = path;
        return id;
    }
    // Cleaning comes before the hash, so "/a/b/../c" and "/a/c" get the same identity. `orderPath`
    // below keeps the path uncleaned, because it is used only for sorting.
    id.text = Text::lowered(Text::nfc(QDir::cleanPath(path)));
    Hasher hasher;
    for (const QChar c : std::as_const(id.text))
        hasher.add(c.unicode());
    id.hash = hasher.result(id.text.size());
    id.orderPath = Text::nfc(path);
    return id;
}

} // namespace

namespace MessScore {

// Expects the tidy score, where 100 is best. `readingFor` holds mess points and passes 100 minus
// them.
QString label(int tidyScore)
{
    static constexpr const char *labels[] = {"Calm", "A little cluttered", "Getting busy", "Doing the heavy lifting",
                                             "Ready for a big tidy"};
    return QString::fromUtf8(labels[band(tidyScore)]);
}

QString closing(int tidyScore)
{
    static constexpr const char *closings[] = {
        "This looks calm already. Nimbrel will mostly polish names.",
        "A little cluttered, but nothing a short tidy can’t sort out.",
        "It’s getting busy, so it’s a good moment for a tidy.",
        "That’s a lot for one place, but very doable in one sitting.",
        "This is a proper one-Saturday-in-the-kitchen job, and that’s fine. We’ll go step by step.",
    };
    return QString::fromUtf8(closings[band(tidyScore)]);
}

// Joins the items as in a sentence: "a", "a and b", "a, b, and c". No items give an empty string.
QString list(const QStringList &items)
{
    switch (items.size()) {
    case 0: return {};
    case 1: return items.first();
    case 2: return items[0] + QStringLiteral(" and ") + items[1];
    default: return items.first(items.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(", and ") + items.last();
    }
}

namespace {

template <typename Files>
MessReading readingFor(const Files &files)
{
    MessReading result;
    // Returns early because the shares below divide by the number of files. No factors are set,
    // and the points stay at their default.
    if (files.empty()) {
        result.label = QStringLiteral("Nothing to tidy");
        return result;
    }

    const qint64 total = qint64(files.size());
    qint64 unclearCount = 0;
    qint64 looseCount = 0;
    qint64 toSortCount = 0;
    // Counts only files still to sort, so a filed and clearly named file adds no kind to the mix.
    std::array<qint64, allFileKinds.size()> toSortByKind{};
    for (const auto &item : files) {
        const ScannedFile &f = record(item);
        unclearCount += unclear(f);
        looseCount += loose(f);
        if (toSort(f)) {
            ++toSortCount;
            ++toSortByKind[size_t(kindIndex(f.kind))];
        }
    }
    const qint64 kinds = std::count_if(toSortByKind.begin(), toSortByKind.end(), [](qint64 c) { return c > 0; });

    const double nD = double(total);
    const double scale = std::min(nD / 10.0, 1.0);
    // The share of unclear names times 30, reduced for folders of fewer than 10 files. With 4 of 5
    // files unclear, 4 * 30 / 5 is 24, and the scale of 0.5 makes it 12 points.
    const double namesRaw = (double(unclearCount) * 30.0 / nD) * scale;
    const double looseRaw = scale * (double(looseCount) * 15.0 / nD);
    // A single kind isn't a mix and costs nothing. Each further kind adds 5 up to 25, scaled down
    // when fewer than 10 files are to be sorted: 8 files of 4 kinds give 0.8 * 15, which is 12.
    const double kindsRaw = kinds < 2 ? 0.0
                                      : std::min(double(toSortCount) / 10.0, 1.0)
                                            * (std::min(double(kinds - 1) / 5.0, 1.0) * 25.0);
    // Grows with the count itself, not with a share: 20 files give 6 points, and 200 give 60,
    // which `factor` cuts to 30.
    const double volumeRaw = double(toSortCount) * 0.3;

    QStringList nameExamples;
    // At most three examples, each of a different kind, taken in path order.
    for (const ScannedFile *f : firstOfEachKind(files, unclear, 3, byPath))
        nameExamples.append(withoutExtension(f->name));
    const MessFactor names = factor(
        MessFactor::Key::names, "Names that say little",
        n(unclearCount) + QStringLiteral(" of ") + n(total) + QStringLiteral(" have default or unclear names"), 30,
        namesRaw, "textformat",
        "Names like these don’t tell you what a file is, so searching and sorting can’t help you.", nameExamples,
        "Let Nimbrel suggest clearer names. You review each one before anything changes.");

    const MessFactor kindsFactor = factor(
        MessFactor::Key::kinds, "Different kinds mixed together",
        toSortCount == 0 ? QStringLiteral("Everything is filed with a clear name")
        : kinds < 2      ? QStringLiteral("Files still to sort are all one kind")
                         : n(kinds) + QStringLiteral(" kinds among the files still to sort"),
        25, kindsRaw, "square.stack.3d.up",
        "Photos, PDFs and installers side by side are hard to scan. Each extra kind costs up to 5 points. Files "
        "already filed in a subfolder with a clear name don’t count, so a project folder can mix kinds freely.",
        toSortCount > 0 && kinds >= 2 ? kindPhrases(toSortByKind) : QStringList(),
        "Nimbrel sorts each file into a folder system that suits how you think, so different kinds stop sharing one "
        "pile.");

    const MessFactor volume = factor(
        MessFactor::Key::volume, "Files still to sort",
        toSortCount == 0   ? QStringLiteral("Nothing left to sort")
        : toSortCount == 1 ? QStringLiteral("1 file is loose or unclearly named")
                           : n(toSortCount) + QStringLiteral(" files are loose or unclearly named"),
        30, volumeRaw, "number",
        "Every file that is still loose or has an unclear name is one more thing to look through. Files filed in a "
        "subfolder with a clear name don’t count. 100 or more costs the full 30 points.",
        {},
        "Nimbrel plans every move in one go and shows you a preview first. Nothing is ever deleted; installers go to "
        "an Archive folder.");

    const MessFactor looseFactor = factor(
        MessFactor::Key::loose, "Files not yet in folders",
        n(looseCount) + QStringLiteral(" of ") + n(total) + QStringLiteral(" are loose"), 15, looseRaw, "tray.full",
        "Files sitting directly in the folder, not in a subfolder, pile up. Folders give them a home.", {},
        "After a few short questions, Nimbrel suggests folders to give them a home.");

    // Adds the rounded points, so the total equals the sum of the factors shown. The four maxima,
    // 30, 25, 30 and 15, make 100, which keeps the tidy score between 0 and 100.
    result.messPoints = names.points + kindsFactor.points + volume.points + looseFactor.points;
    result.label = label(100 - result.messPoints);
    result.factors = {names, kindsFactor, volume, looseFactor};
    return result;
}

// Expects files that come from `folders` and are sorted as `uniqueFileRefs` leaves them. The
// examples are picked in list order, and files without any folder would leave `max_element` with
// nothing to point at.
template <typename Files>
QString summaryTextFor(const QList<FolderScan> &folders, const Files &files, const MessReading &overall)
{
    if (files.empty())
        return QStringLiteral("Nimbrel didn’t find any files here, so there’s nothing to tidy yet.");

    QStringList sentences;
    const qint64 total = qint64(files.size());
    const QString fileCount = total == 1 ? QStringLiteral("1 file") : n(total) + QStringLiteral(" files");
    if (folders.size() == 1) {
        sentences.append(folderDisplayName(folders.first().url) + QStringLiteral(" has ") + fileCount
                         + QLatin1Char('.'));
    } else {
        sentences.append(QStringLiteral("Across ") + n(folders.size()) + QStringLiteral(" folders you have ")
                         + fileCount + QLatin1Char('.'));
        const auto largest = std::max_element(folders.begin(), folders.end(), [](const auto &a, const auto &b) {
            return a.files.size() < b.files.size(); // max_element keeps the first of equals
        });
        const qint64 largestCount = largest->files.size();
        // Takes both a real number and a real share: 6 of 12 files qualify, while 4 of 5 don't,
        // being fewer than five files.
        if (largestCount >= 5 && double(largestCount) / double(total) >= 0.5)
            sentences.append(folderDisplayName(largest->url) + QStringLiteral(" is doing the heavy lifting."));
    }

    std::array<qint64, allFileKinds.size()> byKind{};
    qint64 unclearCount = 0;
    for (const auto &item : files) {
        const ScannedFile &f = record(item);
        // Counts every file, filed or not, unlike the kinds factor in `readingFor`.
        ++byKind[size_t(kindIndex(f.kind))];
        unclearCount += unclear(f);
    }
    sentences.append(QStringLiteral("That’s ") + list(kindPhrases(byKind)) + QLatin1Char('.'));

    if (unclearCount > 0) {
        QStringList examples;
        // One example per kind, so the two names shown differ in kind. If all unclear files are of
        // one kind, a single name appears.
        std::array<bool, allFileKinds.size()> seen{};
        for (const auto &item : files) { // already in code-point order
            const ScannedFile &f = record(item);
            if (examples.size() == 2)
                break;
            if (!unclear(f) || seen[size_t(kindIndex(f.kind))])
                continue;
            seen[size_t(kindIndex(f.kind))] = true;
            examples.append(QStringLiteral("“") + withoutExtension(f.name) + QStringLiteral("”"));
        }
        sentences.append(n(unclearCount) + QStringLiteral(" of ") + n(total)
                         + QStringLiteral(" still have default or unclear names, like ") + list(examples)
                         + QLatin1Char('.'));
    }

    if (std::count_if(byKind.begin(), byKind.end(), [](qint64 c) { return c > 0; }) >= 4)
        sentences.append(QStringLiteral("Several kinds of files are mixed together in one place."));

    // The same 100 minus mess points that chose the label, so the label and this closing sentence
    // fall in the same band.
    sentences.append(closing(std::max(0, 100 - std::max(0, overall.messPoints))));
    return sentences.join(QLatin1Char(' '));
}

template <typename Files>
QList<FileTip> tipsFor(const Files &files)
{
    // One row per possible tip. Rows are tried in table order, which is also the order of the tips
    // returned.
    struct Rule {
        const char *id;
        // A plain function pointer, so the selecting lambdas can't capture anything.
        bool (*selects)(const ScannedFile &);
        // The least number of matching files for the tip to appear.
        qint64 threshold;
        // Used when exactly one file matches. It may be null where the threshold rules that out,
        // as in the volume row, which needs 30.
        const char *titleOne;
        const char *titleMany; // after the count
        const char *symbol;
        std::optional<GuideID> guide;
        std::optional<PreviewFilter> filter;
        const char *body;
        bool examples;
    };
    // Texts said for Linux: the screenshots reason names the desktop, so it is
    // with the other adapted words; the installers are Linux packages (".deb, .AppImage").
    static const Rule rules[] = {
        {"installers", [](const ScannedFile &f) { return f.kind == FileKind::installer; }, 1,
         "1 installer is waiting around", " installers are waiting around", "shippingbox", std::nullopt,
         PreviewFilter::ofKind(FileKind::installer),
         "Installers (.deb, .AppImage) are only needed once. After the app is installed, the installer is usually safe to "
         "archive. With sorting on, Nimbrel puts them in Archive. It never deletes them.",
         true},
        {"screenshots", [](const ScannedFile &f) { return f.kind == FileKind::screenshot; }, 1,
         "A screenshot landed here", " screenshots landed here", "camera.viewfinder", GuideID::screenshots,
         PreviewFilter::ofKind(FileKind::screenshot),
         ScanWords::screenshotsReason,
         true},
        {"versions", [](const ScannedFile &f) { return f.hasMessyName; }, 1, "1 name looks like an extra version",
         " names look like extra versions", "doc.on.doc", std::nullopt, PreviewFilter::versionNames(),
         "Words like “final”, “copy” or a “(1)” at the end often mean the same file was saved or downloaded twice. "
         "Worth a quick look to see which one you need. Nimbrel gives each a clear name either way.",
         true},
        {"invoices", [](const ScannedFile &f) { return f.kind == FileKind::invoice; }, 1,
         "An invoice worth a good name", " invoices worth a good name", "doc.text", GuideID::goodName,
         PreviewFilter::ofKind(FileKind::invoice),
         "Invoices and receipts are easiest to find with the date and the sender in the name, like "
         "2026-11-12_Telekom_Invoice.pdf. With “Read text in documents” on, Nimbrel suggests names like that for you.",
         true},
        {"photos", [](const ScannedFile &f) { return f.kind == FileKind::photo && f.hasDefaultName; }, 1,
         "1 photo has a camera name", " photos have camera names", "photo", std::nullopt,
         PreviewFilter::ofKind(FileKind::photo),
         "Names like IMG_4821 come from the camera and say nothing about the moment. Nimbrel uses the date stored in "
         "each photo, and groups photos taken close together into trip folders.",
         true},
        {"volume", toSort, 30, nullptr, " files still to sort", "calendar.badge.clock", GuideID::weekly, std::nullopt,
         "Big piles grow back fast. A short weekly look, five minutes on a Friday, keeps them small.", false},
    };

    QList<FileTip> out;
    if (files.empty())
        return out;
    for (const Rule &rule : rules) {
        qint64 count = 0;
        // Pointers into the input with their sort texts; the names are copied into the tip at the
        // end.
        std::vector<Ranked> first; // the three earliest in name order, kept sorted
        for (const auto &item : files) {
            const ScannedFile &f = record(item);
            if (!rule.selects(f))
                continue;
            ++count;
            if (!rule.examples)
                continue;
            Ranked candidate = byName(f);
            // Once three are held, a file that doesn't come before the last of them can't be an
            // example. It has already been counted.
            if (first.size() == 3 && !(candidate < first.back()))
                continue;
            // Inserting at the sorted position keeps the last entry the latest, so dropping it
            // leaves the three earliest.
            first.insert(std::upper_bound(first.begin(), first.end(), candidate), std::move(candidate));
            if (first.size() > 3)
                first.pop_back();
        }
        if (count < rule.threshold)
            continue;
        FileTip tip;
        tip.id = QString::fromLatin1(rule.id);
        tip.symbol = QString::fromLatin1(rule.symbol);
        tip.title = count == 1 && rule.titleOne ? QString::fromUtf8(rule.titleOne)
                                                : n(count) + QString::fromUtf8(rule.titleMany);
        tip.body = QString::fromUtf8(rule.body);
        for (const Ranked &r : first)
            tip.examples.append(r.file->name);
        tip.guide = rule.guide;
        tip.filter = rule.filter;
        out.append(tip);
    }
    return out;
}

} // namespace

MessReading reading(const QList<ScannedFile> &files)
{
    return readingFor(files);
}

MessReading readingOf(const std::vector<const ScannedFile *> &files)
{
    return readingFor(files);
}

QString summaryText(const QList<FolderScan> &folders, const MessReading &overall)
{
    // The temporary list points into `folders`, which outlives the call.
    return summaryTextFor(folders, uniqueFileRefs(folders), overall);
}

QString summaryTextOf(const QList<FolderScan> &folders, const std::vector<const ScannedFile *> &files,
                      const MessReading &overall)
{
    return summaryTextFor(folders, files, overall);
}

QList<FileTip> tips(const QList<ScannedFile> &files)
{
    return tipsFor(files);
}

QList<FileTip> tipsOf(const std::vector<const ScannedFile *> &files)
{
    return tipsFor(files);
}

// Takes the scans by value and moves them into the result before any pointer is taken; pointers
// made earlier could refer to the caller's list instead. The result keeps the records themselves
// and no pointers.
ScanSummary summary(QList<FolderScan> scans)
{
    ScanSummary s;
    s.folders = std::move(scans);
    // The files by reference: a copy of every record would cost more than
    // the summary itself on the first call after a scan.
    const std::vector<const ScannedFile *> files = uniqueFileRefs(std::as_const(s.folders));
    for (const ScannedFile *f : files)
        ++s.totals[f->kind];
    s.totalFiles = qint64(files.size());
    s.overall = readingOf(files);
    s.text = summaryTextOf(s.folders, files, s.overall);
    s.tips = tipsOf(files);
    return s;
}

// Copies the records, so unlike the result of `uniqueFileRefs` this one may outlive the scans.
QList<ScannedFile> uniqueFiles(const QList<FolderScan> &scans)
{
    const std::vector<const ScannedFile *> refs = uniqueFileRefs(scans);
    QList<ScannedFile> out;
    out.reserve(qsizetype(refs.size()));
    for (const ScannedFile *f : refs)
        out.append(*f);
    return out;
}

// Returns each file once, sorted by path, as pointers into `scans`. First a hash table finds files
// reported by more than one scan, then the kept ones are sorted with their common beginning
// skipped.
std::vector<const ScannedFile *> uniqueFileRefs(const QList<FolderScan> &scans)
{
    qsizetype capacity = 0;
    for (const FolderScan &scan : scans)
        capacity += scan.files.size();

    // Small records: the order path of a plain path is its own text, and
    // only the others keep theirs aside.
    struct Kept {
        const ScannedFile *file;
        qint32 ownPath; // index into `orderPaths`, or -1 for the file's path itself
    };
    std::vector<Kept> kept;
    kept.reserve(size_t(capacity));
    std::vector<QString> orderPaths;
    // The views stay valid only while `orderPaths` isn't changed, so this is called after all
    // files have been kept.
    auto orderPath = [&](const Kept &k) -> QStringView {
        return k.ownPath < 0 ? QStringView(k.file->url) : QStringView(orderPaths[size_t(k.ownPath)]);
    };
    auto keep = [&](const ScannedFile &file, Identity &&id) {
        if (id.text.isNull())
            return Kept{&file, -1};
        orderPaths.push_back(std::move(id.orderPath));
        return Kept{&file, qint32(orderPaths.size() - 1)};
    };
    // An open-addressed table of (hash, slot); equal hashes are checked on
    // the identity texts, so a collision never merges two files.
    size_t tableSize = 16;
    // A power of two lets a mask replace the division. At least twice as many cells as files
    // leaves free ones, which is what ends the search below: 100 files get 256 cells.
    while (tableSize < size_t(capacity) * 2)
        tableSize *= 2;
    struct Cell {
        quint32 hash = 0; // the high half of the identity's hash
        // `UINT32_MAX` marks a free cell; any other value is an index into `kept`.
        quint32 slot = UINT32_MAX;
    };
    std::vector<Cell> table(tableSize);
    for (const FolderScan &scan : scans) {
        for (const ScannedFile &file : scan.files) {
            Identity id = identityOf(file.url);
            QString text = id.text;
            const quint32 high = quint32(id.hash >> 32);
            // The low bits choose the cell and the high half is stored in it, so files that land
            // close together can usually be told apart without building texts.
            size_t at = size_t(id.hash) & (tableSize - 1);
            std::optional<size_t> slot;
            for (; table[at].slot != UINT32_MAX; at = (at + 1) & (tableSize - 1)) {
                if (table[at].hash != high)
                    continue;
                // Built at most once per file, and only after a cell with the same high half has
                // been met.
                if (text.isNull())
                    text = identityText(file.url);
                if (identityText(kept[table[at].slot].file->url) == text) {
                    slot = table[at].slot;
                    break;
                }
            }
            if (!slot) {
                table[at] = {high, quint32(kept.size())};
                kept.push_back(keep(file, std::move(id)));
            } else if (file.depth > kept[*slot].file->depth) {
                // For a file reported twice, the deeper record wins and equal depths keep the
                // first. If one scan covers a folder and another its parent, the file counts as
                // filed and not as loose. The slot number stays the same, so the table remains
                // right.
                kept[*slot] = keep(file, std::move(id));
            }
        }
    }

    // All paths usually start with the same folder: compare what follows it.
    // Below U+D800 UTF-16 order is code-point order.
    qsizetype shared = kept.empty() ? 0 : orderPath(kept.front()).size();
    // Narrows the common beginning path by path, each compared with the first one. `shared` can
    // only shrink, so in the end it holds for all of them.
    for (const Kept &k : kept) {
        const QStringView first = orderPath(kept.front());
        const QStringView path = orderPath(k);
        qsizetype i = 0;
        const qsizetype n = std::min(shared, path.size());
        while (i < n && first[i] == path[i])
            ++i;
        shared = i;
    }
    // Never split a surrogate pair: the tie-break must see whole code points.
    if (shared > 0 && QChar::isHighSurrogate(orderPath(kept.front())[shared - 1].unicode()))
        --shared;
    // Code-point order throughout; it is UTF-16 order unless a surrogate meets
    // a unit from U+E000 up, which the comparison handles.
    std::sort(kept.begin(), kept.end(), [&](const Kept &a, const Kept &b) {
        return Text::compareCodePoints(orderPath(a).mid(shared), orderPath(b).mid(shared)) < 0;
    });

    // The order set here is relied on by `summaryTextFor`, which takes its examples from the front
    // of the list.
    std::vector<const ScannedFile *> out;
    out.reserve(kept.size());
    for (const Kept &k : kept)
        out.push_back(k.file);
    return out;
}

} // namespace MessScore
