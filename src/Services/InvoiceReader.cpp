/*
 * Takes a file's text from the shared reader pool and hands it to `InvoiceParser`.
 */
#include "Services/InvoiceReader.h"

#include "Platform/ReaderProcess.h"
#include "Platform/DocumentText.h"
#include "Services/InvoiceParser.h"

namespace InvoiceReader {

std::optional<DocumentRead> read(const QString &path, const std::function<bool()> &abandoned)
{
    const std::optional<ExtractedText> text = ReaderPool::shared().read(path, abandoned);
    if (!text)
        return std::nullopt;
    return parse(*text);
}

DocumentRead parse(const ExtractedText &text)
{
    // A confidence value is present only for recognised text, so its presence alone tells the two
    // sources apart; a value of 0 still means recognition.
    const TextSource source = text.ocrConfidence ? TextSource::ocr : TextSource::textLayer;
    return InvoiceParser::parse(text.text, source, text.ocrConfidence);
}

}
