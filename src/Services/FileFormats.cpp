/*
 * Sorts a file into a format from its name and scanned kind, without opening it. The tests run
 * from specific to general: the screenshot kind, the camera-style PNG name, a fixed extension
 * table, then the traits of the type registered for the extension. What none of them settles is
 * "other". Partial downloads and design sources are separate questions with their own answers,
 * which the sorting doesn't consult.
 */
#include "Services/FileFormats.h"

#include "Platform/FileTypes.h"
#include "Platform/Text.h"
#include "Services/CopyMarks.h"
#include "Services/FileScanner.h"

#include <QHash>
#include <QRegularExpression>

namespace FileFormats {
namespace {

// Built once, on the first call, then only read. Keys are lower case, so a caller must lower the
// extension before looking it up.
const QHash<QString, FileFormat> &formatOfExtension()
{
    static const QHash<QString, FileFormat> table = [] {
        const struct {
            FileFormat format;
            const char *extensions;
        } rows[] = {
            {FileFormat::image, "jpg jpeg png heic heif gif webp tif tiff bmp cr2 cr3 nef arw dng raf orf"},
            {FileFormat::video, "mp4 mov m4v avi mkv webm wmv mpg mpeg 3gp"},
            {FileFormat::audio, "mp3 m4a wav aac flac aiff aif ogg opus wma caf"},
            {FileFormat::pdf, "pdf"},
            {FileFormat::word, "doc docx pages odt rtf"},
            {FileFormat::excel, "xls xlsx numbers csv ods tsv"},
            {FileFormat::powerPoint, "ppt pptx key odp"},
            {FileFormat::text, "txt md markdown"},
            {FileFormat::archive, "zip rar 7z tar gz tgz bz2 xz"},
            {FileFormat::installer, "dmg pkg iso mpkg deb rpm appimage flatpak flatpakref snap run"},
            {FileFormat::design, "psd ai aep prproj fig sketch xd indd afdesign afphoto afpub blend svg eps drp "
                                 "fcpbundle"},
            {FileFormat::code, "swift js ts tsx jsx py rb go rs java kt c h cpp m json yaml yml xml html css scss sh "
                               "zsh sql pine"},
            {FileFormat::font, "ttf otf woff woff2"},
        };
        QHash<QString, FileFormat> out;
        for (const auto &row : rows) {
            // A later row would overwrite an earlier one, so an extension belongs in one row only.
            for (const QString &ext : QString::fromLatin1(row.extensions).split(QLatin1Char(' ')))
                out.insert(ext, row.format);
        }
        return out;
    }();
    return table;
}

} // namespace

// Narrower than the design row of the table: afpub, svg, eps, drp and fcpbundle are missing here.
// The two lists are separate, so an extension added to one doesn't reach the other.
const QSet<QString> &designSourceExtensions()
{
    static const QSet<QString> set = {
        QStringLiteral("psd"),      QStringLiteral("ai"),      QStringLiteral("aep"),    QStringLiteral("prproj"),
        QStringLiteral("fig"),      QStringLiteral("sketch"),  QStringLiteral("xd"),     QStringLiteral("indd"),
        QStringLiteral("afdesign"), QStringLiteral("afphoto"), QStringLiteral("blend"),
    };
    return set;
}

bool isPartialDownload(const QString &name)
{
    const QString ext = Text::lowered(FileScanner::pathExtension(name));
    if (ext.isEmpty())
        return false;
    // Edge's (and the old Internet Explorer's) mark, which the shared MIME database doesn't type.
    if (ext == QLatin1StringView("partial"))
        return true;
    const std::optional<FileTypes::ContentType> type = FileTypes::forExtension(ext);
    return type && type->conformsTo(FileTypes::partialDownload);
}

FileFormat of(const QString &name, FileKind kind)
{
    if (kind == FileKind::screenshot)
        return FileFormat::screenshot;
    // A numbered download copy is sorted with its original (report.pdf.1 is a PDF).
    const QString lower = Text::lowered(CopyMarks::withoutDownloadNumber(name));
    // Matched against the lowered name: IMG_0042.PNG counts as a screenshot, while img_0042.jpg
    // goes on to the table and becomes an image. The prefix test below spares other names the
    // regular expression.
    static const QRegularExpression cameraPng = Text::pattern(QStringLiteral(R"(^img_\d+\.png$)"));
    if (lower.startsWith(u"img_") && cameraPng.match(lower).hasMatch())
        return FileFormat::screenshot;
    const QString ext = FileScanner::pathExtension(lower);
    // The table goes before the registered type, so its choice wins: svg is design here, whatever
    // its type conforms to.
    const auto listed = formatOfExtension().constFind(ext);
    if (listed != formatOfExtension().constEnd())
        return *listed;
    if (ext.isEmpty())
        return FileFormat::other;
    const std::optional<FileTypes::ContentType> type = FileTypes::forExtension(ext);
    if (!type)
        return FileFormat::other;
    const struct {
        FileTypes::Trait trait;
        FileFormat format;
    } conformance[] = {
        {FileTypes::image, FileFormat::image},     {FileTypes::movie, FileFormat::video},
        {FileTypes::audio, FileFormat::audio},     {FileTypes::font, FileFormat::font},
        {FileTypes::sourceCode, FileFormat::code}, {FileTypes::archive, FileFormat::archive},
        {FileTypes::plainText, FileFormat::text},
    };
    // The first matching trait wins, so the order of the rows matters: a type that is both source
    // code and plain text becomes code, because plain text comes last.
    for (const auto &c : conformance) {
        if (type->conformsTo(c.trait))
            return c.format;
    }
    return FileFormat::other;
}

} // namespace FileFormats
