#pragma once

#include <QString>

#include <optional>

// File types decided by the name's extension alone, from the shared MIME
// database. An extension the database does not know (or only knows as
// application/octet-stream) gives no type.
namespace FileTypes {

enum Trait : unsigned {
    image = 1u << 0,
    movie = 1u << 1,
    audio = 1u << 2,
    pdf = 1u << 3,
    text = 1u << 4,      // text/plain and every type derived from it
    plainText = 1u << 5, // the same set: the database does not tell the two apart
    spreadsheet = 1u << 6,
    presentation = 1u << 7,
    font = 1u << 8,
    sourceCode = 1u << 9,
    archive = 1u << 10,
    partialDownload = 1u << 11, // a download a browser is still writing (.crdownload, .part)
};

struct ContentType {
    QString mimeName;
    unsigned traits = 0;

    bool conformsTo(Trait trait) const { return (traits & trait) != 0; }
    bool operator==(const ContentType &) const = default;
};

// `extension` without the dot, in any case. Thread-safe; answers are cached.
std::optional<ContentType> forExtension(const QString &extension);

} // namespace FileTypes
