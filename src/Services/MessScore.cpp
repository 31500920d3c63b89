#include "Services/MessScore.h"

#include "Models/ScanSummary.h"
#include "Platform/DesktopWords.h"
#include "Platform/Text.h"

#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace {

bool unclear(const ScannedFile &f)
{
    return f.hasDefaultName || f.hasMessyName;
}

bool loose(const ScannedFile &f)
{
    return f.depth == 1;
}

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

int kindIndex(FileKind kind)
{
    return static_cast<int>(kind);
}

// A file with its texts in NFC, compared by two of them in code-point order.
struct Ranked {
    const ScannedFile *file = nullptr;
    QString first;
    QString second;

    bool operator<(const Ranked &other) const
    {
        const int c = Text::compareCodePoints(first, other.first);
        return c != 0 ? c < 0 : Text::compareCodePoints(second, other.second) < 0;
    }
};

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
    std::array<std::optional<Ranked>, allFileKinds.size()> best;
    for (const auto &item : files) {
        const ScannedFile &f = record(item);
        if (!select(f))
            continue;
        std::optional<Ranked> &slot = best[size_t(kindIndex(f.kind))];
        Ranked candidate = rank(f);
        if (!slot || candidate < *slot)
            slot = std::move(candidate);
    }
    std::vector<Ranked> firsts;
    for (auto &slot : best) {
        if (slot)
            firsts.push_back(std::move(*slot));
    }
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

int roundedClamped(double raw, int max)
{
    return std::clamp(static_cast<int>(std::round(raw)), 0, max);
}

QString folderDisplayName(const QString &path)
{
    QString trimmed = path;
    while (trimmed.size() > 1 && trimmed.endsWith(QLatin1Char('/')))
        trimmed.chop(1);
    const QString name = QFileInfo(trimmed).fileName();
    return name.isEmpty() ? trimmed : name;
}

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

} // namespace

namespace MessScore {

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
    if (files.empty()) {
        result.label = QStringLiteral("Nothing to tidy");
        return result;
    }

    const qint64 total = qint64(files.size());
    qint64 unclearCount = 0;
    qint64 looseCount = 0;
    qint64 toSortCount = 0;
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
    const double namesRaw = (double(unclearCount) * 30.0 / nD) * scale;
    const double looseRaw = scale * (double(looseCount) * 15.0 / nD);
    const double kindsRaw = kinds < 2 ? 0.0
                                      : std::min(double(toSortCount) / 10.0, 1.0)
                                            * (std::min(double(kinds - 1) / 5.0, 1.0) * 25.0);
    const double volumeRaw = double(toSortCount) * 0.3;

    QStringList nameExamples;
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

    result.messPoints = names.points + kindsFactor.points + volume.points + looseFactor.points;
    result.label = label(100 - result.messPoints);
    result.factors = {names, kindsFactor, volume, looseFactor};
    return result;
}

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
        if (largestCount >= 5 && double(largestCount) / double(total) >= 0.5)
            sentences.append(folderDisplayName(largest->url) + QStringLiteral(" is doing the heavy lifting."));
    }

    std::array<qint64, allFileKinds.size()> byKind{};
    qint64 unclearCount = 0;
    for (const auto &item : files) {
        const ScannedFile &f = record(item);
        ++byKind[size_t(kindIndex(f.kind))];
        unclearCount += unclear(f);
    }
    sentences.append(QStringLiteral("That’s ") + list(kindPhrases(byKind)) + QLatin1Char('.'));

    if (unclearCount > 0) {
        QStringList examples;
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

    sentences.append(closing(std::max(0, 100 - std::max(0, overall.messPoints))));
    return sentences.join(QLatin1Char(' '));
}

template <typename Files>
QList<FileTip> tipsFor(const Files &files)
{
    struct Rule {
        const char *id;
        bool (*selects)(const ScannedFile &);
        qint64 threshold;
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
        std::vector<Ranked> first; // the three earliest in name order, kept sorted
        for (const auto &item : files) {
            const ScannedFile &f = record(item);
            if (!rule.selects(f))
                continue;
            ++count;
            if (!rule.examples)
                continue;
            Ranked candidate = byName(f);
            if (first.size() == 3 && !(candidate < first.back()))
                continue;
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
    return summaryTextFor(folders, ScanSummary::uniqueFileRefs(folders), overall);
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

} // namespace MessScore
