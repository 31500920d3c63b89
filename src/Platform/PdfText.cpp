/*
 * Opens a PDF once in the constructor and then serves text and images page by page. The document
 * is kept only when the status is ok, so a null document is what makes the later calls return
 * empty results.
 */
#include "Platform/PdfText.h"

#include "Platform/PageRenderer.h"

#include <poppler-qt6.h>

PdfText::PdfText(const QString &path)
{
    m_document = Poppler::Document::load(path);
    // The status keeps its initial value, unreadable.
    if (!m_document)
        return;
    if (m_document->isLocked()) {
        m_status = Status::locked;
        // Dropping the document makes pageCount() return 0 and the page calls return nothing.
        m_document.reset();
        return;
    }
    if (m_document->numPages() <= 0) {
        m_status = Status::noPages;
        m_document.reset();
        return;
    }
    m_document->setPaperColor(Qt::white);
    m_document->setRenderHint(Poppler::Document::Antialiasing);
    m_document->setRenderHint(Poppler::Document::TextAntialiasing);
    m_status = Status::ok;
}

PdfText::~PdfText() = default;

int PdfText::pageCount() const
{
    return m_document ? m_document->numPages() : 0;
}

QString PdfText::pageText(int index) const
{
    if (!m_document || index < 0 || index >= m_document->numPages())
        return {};
    const std::unique_ptr<Poppler::Page> page = m_document->page(index);
    // A null rectangle asks Poppler for the text of the whole page.
    return page ? page->text(QRectF()) : QString();
}

QImage PdfText::renderPage(int index) const
{
    if (!m_document || index < 0 || index >= m_document->numPages())
        return {};
    const std::unique_ptr<Poppler::Page> page = m_document->page(index);
    return page ? PageRenderer::render(*page) : QImage();
}
