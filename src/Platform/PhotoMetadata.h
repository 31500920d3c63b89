#pragma once

#include <QString>

#include <optional>

// The few metadata fields the photo code wants, read with Exiv2 (JPEG, TIFF,
// raw formats, PNG, WebP, HEIC/AVIF through BMFF, ...). Pixels are never read.
namespace PhotoMetadata {

struct Fields
{
    // Each date is present only when the tag exists and holds text.
    std::optional<QString> dateTimeOriginal;  // Exif.Photo.DateTimeOriginal
    std::optional<QString> dateTimeDigitized; // Exif.Photo.DateTimeDigitized
    std::optional<QString> tiffDateTime;      // Exif.Image.DateTime
    // Unsigned decimal degrees; absent when the tag is missing, not a number,
    // has a zero denominator or lies past 90° (latitude) or 180° (longitude).
    std::optional<double> latitude;
    std::optional<double> longitude;
    std::optional<QString> latitudeRef; // present when the tag holds text
    std::optional<QString> longitudeRef;
};

// Exiv2's XMP parser must be set up once before threads read metadata; this
// also turns on BMFF (HEIC) support and silences Exiv2's own warnings. Safe
// to call many times and from any thread; read() calls it too.
void initialize();

// Nothing when the file cannot be opened, is not a regular file (symbolic
// links are not followed), or is not an image Exiv2 understands. Never throws.
std::optional<Fields> read(const QString &path);

}
