#pragma once

#include <QImage>
#include <QString>

#include <memory>

namespace tesseract {
class TessBaseAPI;
}

// Tesseract 5 (LSTM) for German and English. German goes first: with
// English as the main language Tesseract drops umlauts ("März" comes out as
// "Marz"), while English text reads the same either way. The engine is loaded once, on
// first use, and reused for every page: keep one recognizer per worker
// thread, never share one between threads. Tesseract should run with
// OMP_THREAD_LIMIT=1 (set before the process starts).
class TextRecognizer
{
public:
    struct Result {
        QString text;          // recognised lines joined by "\n"
        double confidence = 0; // mean line confidence, 0 to 1
    };

    // Tesseract's page segmentation modes that suit a scanned letter.
    enum class Layout {
        automatic = 3,    // columns and blocks found on the page
        singleColumn = 4, // one column of text of varying sizes
        singleBlock = 6,  // one uniform block of text
        sparseText = 11,  // as much text as possible, in no particular order
    };
    // On generated scanned invoices every mode above found the same dates,
    // senders and types; sparse text took about 40 % less time a page.
    static constexpr Layout defaultLayout = Layout::sparseText;

    explicit TextRecognizer(QString languages = QStringLiteral("deu+eng"), Layout layout = defaultLayout);
    ~TextRecognizer();
    TextRecognizer(const TextRecognizer &) = delete;
    TextRecognizer &operator=(const TextRecognizer &) = delete;

    // False when the engine or its language data cannot be loaded.
    bool isAvailable();
    // The empty text and confidence 0 when nothing was recognised or the
    // engine failed.
    Result recognise(const QImage &image);

private:
    QString m_languages;
    Layout m_layout;
    std::unique_ptr<tesseract::TessBaseAPI> m_engine;
    bool m_loaded = false;
    bool m_failed = false;
};
