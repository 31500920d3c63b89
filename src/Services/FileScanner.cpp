#include "Services/FileScanner.h"

#include "Platform/Text.h"
#include "Services/MessScore.h"

#include <QHash>
#include <QRegularExpression>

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

QString baseStem(const QString &name)
{
    static const QRegularExpression counter = Text::pattern(QStringLiteral(R"(\s?\(\d+\)$)"), true);
    static const QRegularExpression copy = Text::pattern(QStringLiteral(R"( copy( \d+)?$)"), true);
    static const QRegularExpression kopie = Text::pattern(QStringLiteral(R"( Kopie( \d+)?$)"), true);
    QString stem = nfcStem(name);
    stem = removeFirstMatch(stem, counter);
    stem = removeFirstMatch(stem, copy);
    stem = removeFirstMatch(stem, kopie);
    return trimSpacesAndTabs(stem);
}

bool hasDefaultName(const QString &name)
{
    return defaultNamePattern().match(baseStem(name)).hasMatch();
}

bool isVersionName(const QString &name)
{
    return versionNamePattern().match(nfcStem(name)).hasMatch();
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

FolderScan scan(const QString &folder, const QLocale &locale, DirectoryWalker::FileSystem &fs)
{
    using namespace DirectoryWalker;
    FolderScan result;
    result.url = folder;

    std::vector<ScannedFile> files;
    bool unreadable = false;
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
            file.kind = kind(item.name, std::nullopt);
            file.depth = item.level;
            file.created = item.created;
            file.modified = item.modified;
            file.size = item.size;
            file.hasDefaultName = hasDefaultName(item.name);
            file.hasMessyName = isVersionName(item.name);
            file.exactPath = item.exactPath;
            files.push_back(std::move(file));
            return Step::skip;
        },
        fs);
    unreadable = !outcome.opened || outcome.hadErrors;
    result.unreadable = unreadable;

    Text::FinderOrder(locale).sort(files, [](const ScannedFile &f) -> const QString & { return f.url; });
    result.files.reserve(qsizetype(files.size()));
    for (ScannedFile &f : files) {
        ++result.counts[f.kind];
        result.files.append(std::move(f));
    }
    result.reading = MessScore::reading(result.files);
    return result;
}

} // namespace FileScanner
