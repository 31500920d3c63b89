#pragma once

#include "Models/DocumentRead.h"
#include "Models/NamePattern.h"
#include "Models/RawValue.h"
#include "Models/ScannedFile.h"

#include <QDateTime>
#include <QHashFunctions>
#include <QString>

#include <optional>
#include <utility>

// How a proposed name was found; the raw values are the preview's labels.
enum class DetectionTag { screenshot, photo, invoiceFromName, readFromText, document, pdf, alreadyTidy, leftAsIs };

template <>
struct RawValues<DetectionTag>
{
    static constexpr std::pair<DetectionTag, const char *> table[] = {
        {DetectionTag::screenshot, "Screenshot"},
        {DetectionTag::photo, "Photo"},
        {DetectionTag::invoiceFromName, "Invoice (from name)"},
        {DetectionTag::readFromText, "Read from text"},
        {DetectionTag::document, "Document"},
        {DetectionTag::pdf, "PDF"},
        {DetectionTag::alreadyTidy, "Already tidy"},
        {DetectionTag::leftAsIs, "Left as is"},
    };
};

// Where the date in a name came from; the preview writes "from " before it.
enum class DateSource { fileName, fileDate, documentText, photoMetadata };

template <>
struct RawValues<DateSource>
{
    static constexpr std::pair<DateSource, const char *> table[] = {
        {DateSource::fileName, "date in the file name"},
        {DateSource::fileDate, "the file\u2019s own date"},
        {DateSource::documentText, "the document"},
        {DateSource::photoMetadata, "the photo\u2019s own date"},
    };
};

inline size_t qHash(DetectionTag t, size_t seed = 0) noexcept { return qHash(int(t), seed); }
inline size_t qHash(DateSource s, size_t seed = 0) noexcept { return qHash(int(s), seed); }

// A proposed new name for one file. Its identity is file.url.
struct NameProposal
{
    ScannedFile file;
    QString proposedName; // with extension; equals file.name when the name stays
    DetectionTag tag = DetectionTag::leftAsIs;
    std::optional<DateSource> dateSource;
    Confidence confidence = Confidence::high;
    std::optional<QString> detail;         // the document's summary, or the photo's trip
    std::optional<FileKind> kindOverride;  // what the document's text revealed
    std::optional<QString> tripFolder;
    std::optional<QDateTime> date;         // also kept for names that are already tidy
    std::optional<NameParts> parts;        // absent when the name was not built from parts

    const QString &id() const { return file.url; }

    bool operator==(const NameProposal &) const = default;
};
