/*
 * Turns a bare extension into a MIME type name and a set of trait bits without opening a file.
 * forExtension looks in a process-wide cache behind a reader/writer lock; on a miss it asks
 * QMimeDatabase for the types such a name could have and merges what traitsOf finds for each.
 * Answers stay cached until the process ends, so a later change to the database isn't seen for
 * extensions already asked about.
 */
#include "Platform/FileTypes.h"

#include <QHash>
#include <QMimeDatabase>

#include <initializer_list>
#include <mutex>
#include <shared_mutex>

namespace FileTypes {
namespace {

// inherits also accepts the type itself and its ancestors at any depth, so listing a base type
// covers the formats derived from it.
bool inheritsAny(const QMimeType &type, std::initializer_list<const char *> names)
{
    for (const char *name : names) {
        if (type.inherits(QLatin1String(name)))
            return true;
    }
    return false;
}

// The tests are independent and their bits add up. A CSV type derived from text/plain gets text
// (16), plainText (32) and spreadsheet (64), 112 in all.
unsigned traitsOf(const QMimeType &type)
{
    const QString name = type.name();
    unsigned traits = 0;
    // The image, video and audio tests go by the name's prefix, not by ancestry. An SVG type is an
    // image by its name and, where the database derives it from XML, takes the text bits below as
    // well.
    if (name.startsWith(QLatin1String("image/")))
        traits |= image;
    if (name.startsWith(QLatin1String("video/")))
        traits |= movie;
    if (name.startsWith(QLatin1String("audio/")))
        traits |= audio;
    if (type.inherits(QStringLiteral("application/pdf")))
        traits |= pdf;
    // Every text format in the database (markup, data, code) derives from text/plain.
    if (type.inherits(QStringLiteral("text/plain")))
        traits |= text | plainText;
    if (inheritsAny(type, {"application/vnd.oasis.opendocument.spreadsheet",
                           "application/vnd.oasis.opendocument.spreadsheet-template", "application/vnd.ms-excel",
                           "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet",
                           "application/vnd.openxmlformats-officedocument.spreadsheetml.template",
                           "application/vnd.ms-excel.sheet.macroenabled.12", "application/vnd.apple.numbers",
                           "application/x-gnumeric", "application/vnd.lotus-1-2-3", "application/x-kspread",
                           "text/csv", "text/tab-separated-values"}))
        traits |= spreadsheet;
    if (inheritsAny(type, {"application/vnd.oasis.opendocument.presentation",
                           "application/vnd.oasis.opendocument.presentation-template",
                           "application/vnd.ms-powerpoint",
                           "application/vnd.openxmlformats-officedocument.presentationml.presentation",
                           "application/vnd.openxmlformats-officedocument.presentationml.slideshow",
                           "application/vnd.openxmlformats-officedocument.presentationml.template",
                           "application/vnd.apple.keynote", "application/x-kpresenter"}))
        traits |= presentation;
    if (name.startsWith(QLatin1String("font/"))
        || inheritsAny(type, {"application/x-font-ttf", "application/x-font-otf", "application/x-font-type1",
                              "application/x-font-pcf", "application/x-font-bdf", "application/vnd.ms-fontobject",
                              "application/x-font-ttx", "application/x-font-afm"}))
        traits |= font;
    if (inheritsAny(type, {"text/x-csrc", "text/x-chdr", "text/x-c++src", "text/x-c++hdr", "text/x-objcsrc",
                           "text/x-java", "text/x-python", "text/x-python3", "application/x-python-code",
                           "text/x-ruby", "application/x-ruby", "text/x-perl", "application/x-perl", "text/x-php",
                           "application/x-php", "text/javascript", "application/javascript", "text/x-go",
                           "text/rust", "text/x-rust", "text/x-csharp", "text/x-kotlin", "text/x-scala",
                           "text/x-swift", "text/x-haskell", "text/x-lua", "text/x-pascal", "text/x-fortran",
                           "text/x-makefile", "text/x-cmake", "application/x-shellscript", "text/x-sql",
                           "application/sql", "text/x-tcl", "text/x-erlang", "text/x-elixir", "text/x-dsrc",
                           "text/x-vala", "text/x-ocaml", "text/x-lisp", "text/x-scheme", "text/x-r",
                           "application/x-m4", "text/x-typescript", "application/x-typescript"}))
        traits |= sourceCode;
    // A document format that the database derives from application/zip gets this bit too: such a
    // spreadsheet ends with 64 + 1024 = 1088, so the archive bit alone doesn't rule out a
    // document.
    if (inheritsAny(type, {"application/zip", "application/x-tar", "application/gzip", "application/x-gzip",
                           "application/x-bzip", "application/x-bzip2", "application/x-xz", "application/x-lzma",
                           "application/x-lzip", "application/zstd", "application/x-zstd",
                           "application/x-7z-compressed", "application/vnd.rar", "application/x-rar",
                           "application/x-rar-compressed", "application/x-compressed-tar",
                           "application/x-bzip-compressed-tar", "application/x-xz-compressed-tar",
                           "application/x-zstd-compressed-tar", "application/x-lzma-compressed-tar",
                           "application/x-cpio", "application/x-archive", "application/x-lha",
                           "application/x-arj", "application/x-ace", "application/x-stuffit"}))
        traits |= archive;
    if (type.inherits(QStringLiteral("application/x-partial-download")))
        traits |= partialDownload;
    return traits;
}

} // namespace

std::optional<ContentType> forExtension(const QString &extension)
{
    if (extension.isEmpty())
        return std::nullopt;
    // One key per extension whatever its case: "PDF" and "pdf" share a cache entry.
    const QString key = extension.toLower();

    static std::shared_mutex lock;
    static QHash<QString, std::optional<ContentType>> cache;
    {
        // Readers share the lock, so lookups of known extensions can run side by side. The answer
        // is returned by value; a reference into the hash could break at the next insert.
        std::shared_lock reader(lock);
        const auto found = cache.constFind(key);
        if (found != cache.constEnd())
            return *found;
    }

    // New extensions are looked up one at a time: that happens once per
    // extension, and keeps the database's own caches to a single thread.
    std::unique_lock writer(lock);
    // Checked again because another thread may have added the key between the release of the
    // shared lock and the taking of this one.
    const auto known = cache.constFind(key);
    if (known != cache.constEnd())
        return *known;

    // Some extensions name several types ("otf" is a font and an office
    // template, "ts" a video and a translation file); the file may be any of
    // them, so it takes the traits of all.
    std::optional<ContentType> answer;
    const QMimeDatabase db;
    // A made-up name such as "x.pdf" is matched by its pattern alone; no file is touched.
    for (const QMimeType &type : db.mimeTypesForFileName(QStringLiteral("x.") + key)) {
        if (!type.isValid() || type.isDefault())
            continue;
        // The first usable type gives the MIME name; later ones only add traits. If none is
        // usable, the answer stays empty.
        if (!answer)
            answer = ContentType{type.name(), 0};
        answer->traits |= traitsOf(type);
    }
    // An empty answer is stored as well, so an unknown extension isn't searched for again.
    cache.insert(key, answer);
    return answer;
}

} // namespace FileTypes
