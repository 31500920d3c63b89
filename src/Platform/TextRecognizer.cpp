/*
 * Turns a page image into text and a mean line confidence. recognise() goes through isAvailable()
 * first, which loads the engine on the first call and remembers the outcome, so m_engine is set
 * past that check. Each run gives the engine a grayscale copy, collects the lines and clears the
 * engine before returning.
 */
#include "Platform/TextRecognizer.h"

#include <tesseract/baseapi.h>
#include <tesseract/resultiterator.h>

#include <memory>

TextRecognizer::TextRecognizer(QString languages, Layout layout) : m_languages(std::move(languages)), m_layout(layout)
{
}

TextRecognizer::~TextRecognizer()
{
    if (m_engine)
        m_engine->End();
}

bool TextRecognizer::isAvailable()
{
    // A failed load is remembered too, so later pages return at once instead of trying again.
    if (m_loaded || m_failed)
        return m_loaded;
    try {
        auto engine = std::make_unique<tesseract::TessBaseAPI>();
        // The LSTM engine is Tesseract's most accurate mode; its dictionaries
        // do the language correction.
        if (engine->Init(nullptr, m_languages.toUtf8().constData(), tesseract::OEM_LSTM_ONLY) == 0) {
            engine->SetPageSegMode(static_cast<tesseract::PageSegMode>(m_layout));
            m_engine = std::move(engine);
            m_loaded = true;
        } else {
            m_failed = true;
        }
    } catch (...) {
        m_failed = true;
    }
    return m_loaded;
}

TextRecognizer::Result TextRecognizer::recognise(const QImage &image)
{
    if (image.isNull() || !isAvailable())
        return {};
    const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    Result result;
    try {
        // QImage pads rows to four bytes, so a 1001-pixel row takes 1004; the stride must be
        // passed, not the width.
        m_engine->SetImage(gray.constBits(), gray.width(), gray.height(), 1, static_cast<int>(gray.bytesPerLine()));
        // Dots per metre to dots per inch: 11811 * 0.0254 rounds to 300.
        const int dpi = qRound(image.dotsPerMeterX() * 0.0254);
        if (dpi >= 70)
            m_engine->SetSourceResolution(dpi);
        if (m_engine->Recognize(nullptr) != 0) {
            m_engine->Clear();
            return {};
        }
        QStringList lines;
        double sum = 0;
        std::unique_ptr<tesseract::ResultIterator> it(m_engine->GetIterator());
        if (it) {
            do {
                const std::unique_ptr<char[]> raw(it->GetUTF8Text(tesseract::RIL_TEXTLINE));
                const QString line = raw ? QString::fromUtf8(raw.get()).trimmed() : QString();
                // In a do-while, continue still runs Next(), so blank lines are passed over and
                // don't count in the mean.
                if (line.isEmpty())
                    continue;
                lines << line;
                sum += std::clamp(static_cast<double>(it->Confidence(tesseract::RIL_TEXTLINE)) / 100.0, 0.0, 1.0);
            } while (it->Next(tesseract::RIL_TEXTLINE));
        }
        m_engine->Clear();
        if (lines.isEmpty())
            return {};
        result.text = lines.join(QLatin1Char('\n'));
        result.confidence = sum / lines.size();
    } catch (...) {
        m_engine->Clear();
        return {};
    }
    return result;
}
