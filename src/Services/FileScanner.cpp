#include "Services/FileScanner.h"

#include "Platform/Text.h"
#include "Services/MessScore.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <thread>
#include <vector>

namespace FileScanner {
namespace {

QString trimSpacesAndTabs(const QString &text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    while (start < end && blank(text[start]))
        ++start;
    while (end > start && blank(text[end - 1]))
        --end;
    return (start == 0 && end == text.size()) ? text : text.mid(start, end - start);
}

// Any-of tests: whichever pattern would match first, the answer is the same,
// so each list is one alternation searched once.
QRegularExpression anyOf(const QStringList &patterns)
{
    QStringList groups;
    for (const QString &p : patterns)
        groups.append(QStringLiteral("(?:") + p + QLatin1Char(')'));
    return Text::pattern(groups.join(QLatin1Char('|')), true);
}

const QRegularExpression &defaultNamePattern()
{
    static const QRegularExpression re = anyOf({
        QStringLiteral(R"(^(IMG|DSC|DSCF|DSCN|PXL|MVIMG|VID|MOV|GOPR|GX|P)[_-]?\d{3,}([_-]\d+)*(~\d+)?$)"),
        QStringLiteral(R"(^\d{8}[_-]\d{6}$)"),
        QStringLiteral(R"(^Scan(ned)?([ _-]?(Document|Dokument))?([ _-]?\d.*)?$)"),
        QStringLiteral(
            R"(^(Screenshot|Screen Shot|Screen Recording|Bildschirmfoto|Bildschirmaufnahme)( \d.*|\s?\(?\d*\)?)$)"),
        QStringLiteral(R"(^WhatsApp (Image|Video|Audio)\b)"),
        QStringLiteral(R"(^(Untitled|Unbenannt|Unnamed|Sans titre)\b)"),
        QStringLiteral(R"(^(document|dokument|download|downloads|image|img|file|datei|photo|foto|picture|bild|)"
                       R"(attachment|anhang|export|new document)([ _-]?\d+)?$)"),
        QStringLiteral(R"(^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$)"),
        QStringLiteral(R"(^[0-9a-f]{24,}$)"),
        QStringLiteral(R"(^[\d _.-]+$)"),
    });
    return re;
}

const QRegularExpression &versionNamePattern()
{
    static const QRegularExpression re = anyOf({
        QStringLiteral(R"([ _.-](final|copy|kopie|neu|new)([ _.-]|$))"),
        QStringLiteral(R"(final.*final)"),
        QStringLiteral(R"(^(copy of|kopie von) )"),
        QStringLiteral(R"(\(\d+\)$)"),
        QStringLiteral(R"( copy( \d+)?$)"),
    });
    return re;
}

QString removeFirstMatch(const QString &text, const QRegularExpression &re)
{
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        return text;
    QString out = text;
    out.remove(m.capturedStart(), m.capturedLength());
    return out;
}

} // namespace

const QStringList &installerExtensions()
{
    static const QStringList list = {QStringLiteral("dmg"), QStringLiteral("pkg"), QStringLiteral("iso")};
    return list;
}

const QStringList &documentExtensions()
{
    static const QStringList list = {
        QStringLiteral("doc"), QStringLiteral("docx"), QStringLiteral("pages"),   QStringLiteral("txt"),
        QStringLiteral("rtf"), QStringLiteral("md"),   QStringLiteral("odt"),     QStringLiteral("xls"),
        QStringLiteral("xlsx"), QStringLiteral("numbers"), QStringLiteral("csv"), QStringLiteral("ppt"),
        QStringLiteral("pptx"), QStringLiteral("key"), QStringLiteral("odp"),     QStringLiteral("ods"),
    };
    return list;
}

const QStringList &invoiceWords()
{
    static const QStringList list = {QStringLiteral("invoice"), QStringLiteral("rechnung"), QStringLiteral("receipt"),
                                     QStringLiteral("beleg"),   QStringLiteral("quittung"), QStringLiteral("bill")};
    return list;
}

const QStringList &screenshotPrefixes()
{
    static const QStringList list = {QStringLiteral("screenshot"), QStringLiteral("screen shot"),
                                     QStringLiteral("bildschirmfoto")};
    return list;
}

QString pathExtension(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0)
        return {};
    return name.mid(dot + 1);
}

QString nfcStem(const QString &name)
{
    const QString normal = Text::nfc(name);
    const qsizetype dot = normal.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot > 0 ? normal.left(dot) : normal;
    return trimSpacesAndTabs(stem.isEmpty() ? normal : stem);
}


namespace {

QString baseOfStem(const QString &stem)
{
    static const QRegularExpression counter = Text::pattern(QStringLiteral(R"(\s?\(\d+\)$)"), true);
    static const QRegularExpression copy = Text::pattern(QStringLiteral(R"( copy( \d+)?$)"), true);
    static const QRegularExpression kopie = Text::pattern(QStringLiteral(R"( Kopie( \d+)?$)"), true);
    // Each suffix pattern is anchored at the end; most stems end in a way
    // none of them can match, so look at the last character first.
    auto endsIn = [](const QString &text, QLatin1Char letter) {
        if (text.isEmpty())
            return false;
        const QChar last = text.back();
        return last.isDigit() || last.toCaseFolded() == letter;
    };
    QString out = stem;
    if (out.endsWith(QLatin1Char(')')))
        out = removeFirstMatch(out, counter);
    if (endsIn(out, QLatin1Char('y')))
        out = removeFirstMatch(out, copy);
    if (endsIn(out, QLatin1Char('e')))
        out = removeFirstMatch(out, kopie);
    return trimSpacesAndTabs(out);
}

bool versionStem(const QString &stem)
{
    // Every version pattern holds one of these words or a parenthesis.
    static const QLatin1String needles[] = {QLatin1String("final"), QLatin1String("cop"), QLatin1String("kopie"),
                                            QLatin1String("neu"), QLatin1String("new"), QLatin1String("(")};
    bool possible = false;
    for (const QLatin1String &needle : needles) {
        if (stem.contains(needle, Qt::CaseInsensitive)) {
            possible = true;
            break;
        }
    }
    return possible && versionNamePattern().match(stem).hasMatch();
}

} // namespace

QString baseStem(const QString &name)
{
    return baseOfStem(nfcStem(name));
}

bool hasDefaultName(const QString &name)
{
    return defaultNamePattern().match(baseStem(name)).hasMatch();
}

bool isVersionName(const QString &name)
{
    return versionStem(nfcStem(name));
}

FileKind kind(const QString &name, const std::optional<FileTypes::ContentType> &contentType)
{
    using FileTypes::ContentType;
    const QString lower = name.toLower();
    const QString ext = pathExtension(lower);
    const std::optional<ContentType> type = contentType ? contentType : FileTypes::forExtension(ext);
    auto conforms = [&](FileTypes::Trait trait) { return type && type->conformsTo(trait); };

    if (conforms(FileTypes::image)) {
        for (const QString &prefix : screenshotPrefixes()) {
            if (lower.startsWith(prefix))
                return FileKind::screenshot;
        }
        return FileKind::photo;
    }
    if (installerExtensions().contains(ext))
        return FileKind::installer;
    for (const QString &word : invoiceWords()) {
        if (lower.contains(word))
            return FileKind::invoice;
    }
    if (conforms(FileTypes::pdf))
        return FileKind::pdf;
    if (documentExtensions().contains(ext))
        return FileKind::document;
    if (conforms(FileTypes::text) || conforms(FileTypes::spreadsheet) || conforms(FileTypes::presentation))
        return FileKind::document;
    return FileKind::other;
}

namespace {

// Runs work(begin, end, worker) over [0, count) in a few threads for big
// scans; each worker index gets its own slice.
template <typename Work>
void inParallel(qsizetype count, Work work)
{
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const qsizetype workers = count < 2000 ? 1 : std::min<qsizetype>(4, cores);
    if (workers == 1) {
        work(0, count);
        return;
    }
    std::vector<std::thread> threads;
    const qsizetype slice = (count + workers - 1) / workers;
    for (qsizetype w = 1; w < workers; ++w) {
        const qsizetype begin = std::min(count, w * slice);
        const qsizetype end = std::min(count, begin + slice);
        threads.emplace_back([&work, begin, end] { work(begin, end); });
    }
    work(0, std::min(count, slice));
    for (std::thread &t : threads)
        t.join();
}

} // namespace

FolderScan scan(const QString &folder, const QLocale &locale, DirectoryWalker::FileSystem &fs)
{
    using namespace DirectoryWalker;
    FolderScan result;
    result.url = folder;

    std::vector<ScannedFile> files;
    const Outcome outcome = walk(
        folder,
        [&](const Item &item) {
            switch (item.type) {
            case ItemType::symlink:
            case ItemType::package:
            case ItemType::special: return Step::skip;
            case ItemType::directory:
                if (item.level == 1)
                    ++result.subfolderCount;
                return Step::descend;
            case ItemType::file: break;
            }
            if (qsizetype(files.size()) >= fileLimit) {
                result.truncated = true;
                return Step::stop;
            }
            ScannedFile file;
            file.url = item.path;
            file.name = item.name;
            file.depth = item.level;
            file.created = item.created;
            file.modified = item.modified;
            file.size = item.size;
            file.exactPath = item.exactPath;
            files.push_back(std::move(file));
            return Step::skip;
        },
        fs);
    result.unreadable = !outcome.opened || outcome.hadErrors;

    // Names are judged and sort keys built off the walk, in parallel for big
    // folders. Every file shares the folder's prefix, so keys cover only the
    // part below it: the order is the same and the keys are shorter.
    std::vector<std::optional<QCollatorSortKey>> keys(files.size());
    QString base = folder;
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    const qsizetype rootLength = base.size() + 1; // every file path is base + "/" + below
    inParallel(qsizetype(files.size()), [&](qsizetype begin, qsizetype end) {
        const Text::FinderOrder order(locale);
        for (qsizetype i = begin; i < end; ++i) {
            ScannedFile &f = files[size_t(i)];
            f.kind = kind(f.name, std::nullopt);
            const QString stem = nfcStem(f.name);
            f.hasDefaultName = defaultNamePattern().match(baseOfStem(stem)).hasMatch();
            f.hasMessyName = versionStem(stem);
            keys[size_t(i)] = order.key(f.url.mid(rootLength));
        }
    });
    std::vector<qsizetype> byOrder(files.size());
    for (size_t i = 0; i < byOrder.size(); ++i)
        byOrder[i] = qsizetype(i);
    std::stable_sort(byOrder.begin(), byOrder.end(), [&](qsizetype x, qsizetype y) {
        const int c = keys[size_t(x)]->compare(*keys[size_t(y)]);
        if (c != 0)
            return c < 0;
        return Text::compareCodePoints(files[size_t(x)].url, files[size_t(y)].url) < 0;
    });

    result.files.reserve(qsizetype(files.size()));
    for (const qsizetype i : byOrder) {
        ScannedFile &f = files[size_t(i)];
        ++result.counts[f.kind];
        result.files.append(std::move(f));
    }
    result.reading = MessScore::reading(result.files);
    return result;
}

} // namespace FileScanner
