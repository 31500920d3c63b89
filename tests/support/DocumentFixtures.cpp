/*
 * Writes small PDFs to a given path for tests: pages with real text, a page that is only a picture
 * of text, a long document with text on one page, and a locked one. The first three are painted
 * through a QPdfWriter that shares one page setup, while the locked one is assembled byte by byte.
 * A last helper points the process at the built reader helper through its environment.
 */
#include "DocumentFixtures.h"

#include <QFile>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>

namespace {

// With no margins the painter's origin is the sheet's corner, and at 300 dpi a 42 pixel font comes
// to about 10 points.
void setUpWriter(QPdfWriter &writer)
{
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(300);
}

void drawLines(QPainter &painter, const QString &text, int top)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(42);
    painter.setFont(font);
    painter.setPen(Qt::black);
    int y = top;
    // Empty lines still move down 70. Nothing wraps or starts a new page: from 250, the 47th
    // baseline is at 3470, the last on an A4 sheet about 3508 high.
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        painter.drawText(150, y, line);
        y += 70;
    }
}

}

namespace DocumentFixtures {

void writeTextPdf(const QString &path, const QStringList &pages)
{
    QPdfWriter writer(path);
    setUpWriter(writer);
    QPainter painter(&writer);
    for (qsizetype i = 0; i < pages.size(); ++i) {
        // The painter has already begun the first page, so an empty list still gives one blank
        // page.
        if (i > 0)
            writer.newPage();
        drawLines(painter, pages[i], 250);
    }
}

void writeImagePdf(const QString &path, const QStringList &lines)
{
    // A 200 dpi scan of an A4 sheet.
    QImage scan(1654, 2339, QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels.
    scan.fill(Qt::white);
    {
        // The inner scope ends this painter before the scan is drawn into the PDF.
        QPainter painter(&scan);
        painter.setRenderHint(QPainter::TextAntialiasing);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(44);
        painter.setFont(font);
        painter.setPen(Qt::black);
        int y = 200;
        for (const QString &line : lines) {
            painter.drawText(140, y, line);
            y += 80;
        }
    }
    QPdfWriter writer(path);
    setUpWriter(writer);
    QPainter painter(&writer);
    // The words reach the page only as pixels, stretched to the full sheet, so there is no text to
    // extract.
    painter.drawImage(QRect(0, 0, writer.width(), writer.height()), scan);
}

void writePdfWithTextOnPage(const QString &path, int pageCount, int textPage, const QString &text)
{
    QPdfWriter writer(path);
    setUpWriter(writer);
    QPainter painter(&writer);
    for (int i = 0; i < pageCount; ++i) {
        if (i > 0)
            writer.newPage();
        // Counts from 0; an index outside the pages leaves them all without text.
        if (i == textPage)
            drawLines(painter, text, 250);
        else
            painter.fillRect(QRect(100, 100, 10, 10), Qt::white); // keep the page without text
    }
}

void writeEncryptedPdf(const QString &path)
{
    // Standard security handler with a user password: the stored /U value
    // does not match the empty password, so the document opens locked.
    const QByteArray hex32 = QByteArray(32, '\x5a').toHex();
    // Position gives the object number, from 1, so the order must match the references: the last
    // entry is the trailer's "4 0 R".
    QList<QByteArray> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] >>",
        "<< /Filter /Standard /V 1 /R 2 /O <" + hex32 + "> /U <" + hex32 + "> /P -44 >>",
    };
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (qsizetype i = 0; i < objects.size(); ++i) {
        // Taken before the object is appended, so the first is 9, the length of the header line.
        offsets << pdf.size();
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    // Entry 0 heads the free list, so four objects make a table of five. Each entry must be
    // exactly 20 bytes, hence the padding and the space before the newline.
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    const QByteArray id = QByteArray(16, '\x11').toHex();
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R /Encrypt 4 0 R /ID [<" + id
        + "> <" + id + ">] >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(pdf);
}

void useBuiltReaderHelper()
{
    qputenv("NIMBREL_READER_HELPER", NIMBREL_READER_HELPER_PATH);
}

}
