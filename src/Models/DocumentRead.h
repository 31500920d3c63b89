#pragma once

#include "Models/RawValue.h"

#include <QDateTime>
#include <QHashFunctions>
#include <QString>

#include <optional>
#include <utility>

// How far a document read or a proposed name can be trusted.
enum class Confidence { high, medium, low };

template <>
struct RawValues<Confidence>
{
    static constexpr std::pair<Confidence, const char *> table[] = {
        {Confidence::high, "high"},
        {Confidence::medium, "medium"},
        {Confidence::low, "low"},
    };
};

// Where a document's text came from.
enum class TextSource { textLayer, ocr };

template <>
struct RawValues<TextSource>
{
    static constexpr std::pair<TextSource, const char *> table[] = {
        {TextSource::textLayer, "text layer"},
        {TextSource::ocr, "scanned text (OCR)"},
    };
};

enum class DocType { invoice, receipt, contract };

template <>
struct RawValues<DocType>
{
    static constexpr std::pair<DocType, const char *> table[] = {
        {DocType::invoice, "Invoice"},
        {DocType::receipt, "Receipt"},
        {DocType::contract, "Contract"},
    };
};

inline size_t qHash(Confidence c, size_t seed = 0) noexcept { return qHash(int(c), seed); }
inline size_t qHash(TextSource t, size_t seed = 0) noexcept { return qHash(int(t), seed); }
inline size_t qHash(DocType t, size_t seed = 0) noexcept { return qHash(int(t), seed); }

// What was learnt from a document's own text. Built only by the document
// parser, which keeps the promises below; never stored on disk.
//  - summary is never empty and begins with the raw value of source;
//  - vendor is absent whenever confidence is low;
//  - date, when present, is 12:00 of a valid calendar day.
struct DocumentRead
{
    TextSource source = TextSource::textLayer;
    std::optional<DocType> docType;
    std::optional<QString> vendor;
    std::optional<QDateTime> date;
    Confidence confidence = Confidence::low;
    QString summary;
};
