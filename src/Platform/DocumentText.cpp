/*
 * Tries a PDF's embedded text first and recognition second. extract checks the file size before
 * opening the document, gathers the first pages through textLayer and lets hasUsableTextLayer
 * decide whether that is enough. Only when it isn't is the first page rendered and handed to the
 * recognizer, whose confidence travels with the text.
 */
#include "Platform/DocumentText.h"

#include "Platform/PdfText.h"
#include "Platform/TextRecognizer.h"

#include <QFileInfo>
#include <QTextBoundaryFinder>

namespace DocumentText {

bool hasUsableTextLayer(const QString &text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    qsizetype start = 0;
    // Each pass judges the cluster from start to end by its first character, so a letter with
    // combining accents counts once; the loop ends when the finder returns -1.
    for (qsizetype end = finder.toNextBoundary(); end >= 0; end = finder.toNextBoundary()) {
        // A cluster is white space when its base character is.
        if (!text.at(start).isSpace() && ++count >= minTextLayerCharacters)
            return true;
        start = end;
    }
    return false;
}

QString textLayer(const PdfText &pdf)
{
    QString layer;
    for (int page = 0; page < std::min(pdf.pageCount(), textLayerPages); ++page)
        layer += pdf.pageText(page) + QLatin1Char('\n');
    return layer;
}

std::optional<ExtractedText> extract(const QString &path, TextRecognizer &recognizer)
{
    if (!isSmallEnough(path))
        return std::nullopt;
    const PdfText pdf(path);
    if (pdf.status() != PdfText::Status::ok)
        return std::nullopt;

    const QString layer = textLayer(pdf);
    if (hasUsableTextLayer(layer))
        return ExtractedText{layer, std::nullopt};

    const QImage image = pdf.renderPage(0);
    if (image.isNull())
        return std::nullopt;
    const TextRecognizer::Result recognised = recognizer.recognise(image);
    if (recognised.text.trimmed().isEmpty())
        return std::nullopt;
    return ExtractedText{recognised.text, recognised.confidence};
}

}
