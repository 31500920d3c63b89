// The reader helper's replies: a helper that a hostile document took over can
// send anything. Input: the reply stream, frames of a 4-byte big-endian
// length and that many bytes, as the app takes them off the socket.

#include "FuzzSupport.h"

#include "Platform/ReaderProcess.h"
#include "Services/InvoiceReader.h"

#include <QtEndian>

#include <cmath>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    Fuzz::startApp(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray stream(reinterpret_cast<const char *>(data), qsizetype(size));
    qsizetype at = 0;
    while (at + 4 <= stream.size()) {
        // The length check is the one the app makes before taking a frame.
        const quint32 length = qFromBigEndian<quint32>(stream.constData() + at);
        if (length > ReaderProcess::maxFrame || qsizetype(length) > stream.size() - at - 4)
            break;
        const QByteArray payload = stream.mid(at + 4, length);
        at += 4 + qsizetype(length);

        const auto text = ReaderProcess::decodeReply(payload);
        if (!text)
            continue;
        // What the helper sends, the helper's side encodes the same way.
        if (!text->ocrConfidence || !std::isnan(*text->ocrConfidence))
            Fuzz::expect(ReaderProcess::decodeReply(ReaderProcess::encodeReply(text)) == text,
                         "a reply reads back as it was sent");
        const DocumentRead read = InvoiceReader::parse(*text);
        Fuzz::expect(!read.summary.isEmpty(), "a read from any reply has a summary");
    }
    return 0;
}
