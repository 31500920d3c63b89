// nimbrel-reader: reads the text of PDF documents for Nimbrel, one request at
// a time over stdin/stdout, so that a document that crashes or hangs Poppler
// or Tesseract takes down only this process. Exits when the app closes the
// connection or dies.
#include "Platform/ReaderProcess.h"
#include "Platform/TextRecognizer.h"
#include "Platform/DocumentText.h"

#include <QCoreApplication>
#include <QFile>
#include <QtEndian>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <ctime>
#include <cstdlib>
#include <thread>
#include <unistd.h>

namespace {

bool readExactly(char *data, size_t size)
{
    size_t got = 0;
    while (got < size) {
        const ssize_t n = ::read(STDIN_FILENO, data + got, size - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        got += size_t(n);
    }
    return true;
}

// Test-only switch: NIMBREL_READER_FAULT="crash:TEXT", "hang:TEXT" or
// "busy:TEXT" makes the helper crash, hang or work for three seconds of CPU
// time before reading a path that contains TEXT, as a hostile or a large file could.
void injectFault(const QString &path)
{
    const QString fault = qEnvironmentVariable("NIMBREL_READER_FAULT");
    const qsizetype colon = fault.indexOf(QLatin1Char(':'));
    if (colon <= 0 || !path.contains(fault.mid(colon + 1)))
        return;
    const QStringView kind = QStringView(fault).left(colon);
    if (kind == u"crash")
        std::abort();
    if (kind == u"hang") {
        for (;;)
            pause();
    }
    if (kind == u"busy") {
        const std::clock_t end = std::clock() + 3 * CLOCKS_PER_SEC;
        while (std::clock() < end) {
        }
    }
}

// The parser reads only the head of a document; cap what crosses the pipe
// far above that so a page of endless text cannot flood the app.
constexpr qsizetype maxTextLength = 1'000'000;

}

int main(int argc, char **argv)
{
    // Tesseract's OpenMP reads this before main; a helper started by hand
    // re-executes itself with it set.
    if (qgetenv("OMP_THREAD_LIMIT") != "1") {
        setenv("OMP_THREAD_LIMIT", "1", 1);
        execv("/proc/self/exe", argv);
    }

    // Die with the app, even when it is killed while we are busy with a
    // document. (A parent-death signal would fire when the app's thread that
    // started us ends, which a pooled worker thread does.)
    const pid_t parent = getppid();
    std::thread([parent] {
        while (getppid() == parent)
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
        _exit(0);
    }).detach();

    QCoreApplication app(argc, argv);
    TextRecognizer recognizer;

    for (;;) {
        char header[4];
        if (!readExactly(header, sizeof header))
            return 0;
        const quint32 size = qFromBigEndian<quint32>(header);
        if (size > ReaderProcess::maxFrame)
            return 1;
        QByteArray request(qsizetype(size), Qt::Uninitialized);
        if (!readExactly(request.data(), size))
            return 0;
        const QString path = QFile::decodeName(request);
        injectFault(path);
        std::optional<ExtractedText> text = DocumentText::extract(path, recognizer);
        if (text && text->text.size() > maxTextLength) {
            qsizetype cut = maxTextLength;
            if (text->text.at(cut - 1).isHighSurrogate())
                --cut;
            text->text.truncate(cut);
        }
        if (!ReaderProcess::sendAll(STDOUT_FILENO, ReaderProcess::frame(ReaderProcess::encodeReply(text))))
            return 0;
    }
}
