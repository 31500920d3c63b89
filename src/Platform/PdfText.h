#pragma once

#include <QImage>
#include <QString>

#include <memory>

namespace Poppler {
class Document;
}

// One PDF opened through Poppler: its state, page texts in reading order and
// the rendering of a page. Locked (encrypted, not unlocked) documents give
// nothing.
class PdfText
{
public:
    enum class Status { ok, unreadable, locked, noPages };

    explicit PdfText(const QString &path);
    ~PdfText();
    PdfText(const PdfText &) = delete;
    PdfText &operator=(const PdfText &) = delete;

    Status status() const { return m_status; }
    int pageCount() const;
    // Empty for a page that is missing or holds no text.
    QString pageText(int index) const;
    // The page drawn on white paper (PageRenderer); null when not possible.
    QImage renderPage(int index) const;

private:
    std::unique_ptr<Poppler::Document> m_document;
    Status m_status = Status::unreadable;
};
