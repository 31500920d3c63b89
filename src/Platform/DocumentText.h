#pragma once

#include "Models/ExtractedText.h"

#include <QFileInfo>
#include <QString>

#include <optional>

class PdfText;
class TextRecognizer;

// Collects a PDF's text in this process: the text layer of its first pages,
// or text recognition of its first page when that layer is too sparse. The
// app runs this inside the reader helper (InvoiceReader::read), never in its
// own process, because the libraries below can crash or hang on a bad file.
namespace DocumentText {

constexpr qint64 maxFileSize = 30'000'000;
constexpr int textLayerPages = 3;
constexpr int minTextLayerCharacters = 40;

// The text layer of the document's first `textLayerPages` pages, one line
// break after each page.
QString textLayer(const PdfText &pdf);

// Whether a collected text layer has enough non-white-space characters
// (grapheme clusters) to be used instead of recognition.
bool hasUsableTextLayer(const QString &text);

// False when the file is known to be larger than `maxFileSize`. Inline, so
// that the app, which asks this before handing a file to its reader helper,
// does not link the PDF and recognition libraries it never calls.
inline bool isSmallEnough(const QString &path)
{
    const QFileInfo info(path);
    return !info.exists() || info.size() <= maxFileSize;
}

// None when the file is too large, not a readable PDF, locked, without
// pages, or yields no text.
std::optional<ExtractedText> extract(const QString &path, TextRecognizer &recognizer);

}
