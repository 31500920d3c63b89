/*
 * Builds small PDF files whose single page is costly to read. Both public writers prepare a
 * compressed content stream and pass it to writePage(), which wraps it in the fixed objects of a
 * one-page document. The nested one compresses its content in one go, while the large one
 * assembles its zlib stream by hand from repeated pieces, so the full text is never held in
 * memory.
 */
#include "HostilePdfs.h"

#include <QByteArray>
#include <QFile>
#include <QList>

#include <zlib.h>

namespace HostilePdfs {
namespace {

// One page with Helvetica as /F1 and the given (already filtered) content stream.
void writePage(const QString &path, const QByteArray &content, const QByteArray &filter)
{
    // The position in this list is the object number minus one, and references such as "4 0 R"
    // rely on it: the content stream is fourth, the font fifth.
    const QList<QByteArray> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 5 0 R >> >> /Contents 4 0 R >>",
        "<< /Length " + QByteArray::number(content.size()) + filter + " >>\nstream\n" + content + "\nendstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    };
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (qsizetype i = 0; i < objects.size(); ++i) {
        // The offset must be taken before the object is appended, because the xref table points at
        // its first byte.
        offsets << pdf.size();
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    // The count includes the free entry 0, so five objects give 6. Each entry has to be exactly 20
    // bytes long, hence the padding to ten digits and the space before the line end.
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n"
        + QByteArray::number(xref) + "\n%%EOF\n";
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(pdf);
}

// Raw deflate of `in`, ended by `flush`.
QByteArray deflated(z_stream &z, const QByteArray &in, int flush)
{
    QByteArray out;
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(in.constData()));
    z.avail_in = uInt(in.size());
    // A completely filled buffer may mean that more output is waiting, so deflate is called again
    // until some room is left.
    do {
        char buffer[65536];
        z.next_out = reinterpret_cast<Bytef *>(buffer);
        z.avail_out = sizeof buffer;
        deflate(&z, flush);
        out.append(buffer, qsizetype(sizeof buffer - z.avail_out));
    } while (z.avail_out == 0);
    return out;
}

}

void writeNestedStates(const QString &path, int depth)
{
    QByteArray content;
    content.reserve(depth * 2 + 64);
    for (int i = 0; i < depth; ++i)
        content += "q\n";
    content += "BT /F1 12 Tf 72 720 Td (deep) Tj ET\n";
    // qCompress gives a zlib stream after a 4-byte length.
    writePage(path, qCompress(content, 9).mid(4), " /Filter /FlateDecode");
}

void writeInflationBomb(const QString &path, qint64 inflated)
{
    const QByteArray head = "BT /F1 12 Tf 72 720 Td (";
    const QByteArray tail = ") Tj ET\n";
    const QByteArray chunk(1 << 20, 'A');
    // Rounded down to whole chunks of 1 MiB, but at least one: the default of 1 << 30 gives 1024.
    // The head and tail come on top.
    const qint64 chunks = std::max<qint64>(1, inflated / chunk.size());

    // After a full flush the compressor starts afresh, so each further chunk
    // of the same bytes compresses to the same bytes: compress one, repeat it.
    z_stream z{};
    // Negative window bits ask for raw deflate, without header or checksum; both are added by hand
    // below, since the compressor does not see all the repeated chunks.
    deflateInit2(&z, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
    QByteArray body = deflated(z, head, Z_FULL_FLUSH);
    // This output is dropped on purpose; only the next chunk, which also starts after a full
    // flush, is kept for repeating.
    deflated(z, chunk, Z_FULL_FLUSH);
    const QByteArray repeated = deflated(z, chunk, Z_FULL_FLUSH);
    body.reserve(body.size() + repeated.size() * chunks + 64);
    for (qint64 i = 0; i < chunks; ++i)
        body += repeated;
    body += deflated(z, tail, Z_FINISH);
    deflateEnd(&z);

    uLong check = adler32(1, reinterpret_cast<const Bytef *>(head.constData()), uInt(head.size()));
    const uLong chunkCheck = adler32(1, reinterpret_cast<const Bytef *>(chunk.constData()), uInt(chunk.size()));
    // The zlib checksum covers the inflated bytes. Combining the checksum of one chunk again and
    // again gives the same result as reading all of them.
    for (qint64 i = 0; i < chunks; ++i)
        check = adler32_combine(check, chunkCheck, chunk.size());
    check = adler32_combine(check, adler32(1, reinterpret_cast<const Bytef *>(tail.constData()), uInt(tail.size())),
                            tail.size());
    QByteArray stream = QByteArray("\x78\xda", 2) + body;
    // The checksum ends the stream with its highest byte first.
    for (int shift = 24; shift >= 0; shift -= 8)
        stream += char((check >> shift) & 0xff);
    writePage(path, stream, " /Filter /FlateDecode");
}

}
