#pragma once

#include "Services/DocumentText.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include <sys/types.h>

// Client of our reader helper ("nimbrel-reader"): PDF and recognition
// libraries run there, so a document that crashes or hangs them costs only
// that document. The helper is started on first use and restarted after a
// crash, a hang or a time-out; each of those is "no result" for the file.
// One instance serves one thread at a time.
class ReaderProcess
{
public:
    struct Options {
        QString helperPath = defaultHelperPath();
        std::chrono::milliseconds timeLimit{30'000}; // per document
        QStringList environment;                     // extra "NAME=value" entries
        // What one document may cost the helper; past either it is killed,
        // as for a crash. The CPU time counts per document.
        std::chrono::seconds cpuLimit{25};
        qint64 memoryLimit = defaultMemoryLimit(); // bytes
    };

    // A share of the machine's memory for each helper (one per core may
    // run): a few hundred MB, far above a 3-page text read and one page render.
    static qint64 defaultMemoryLimit();

    ReaderProcess();
    explicit ReaderProcess(Options options);
    ~ReaderProcess();
    ReaderProcess(const ReaderProcess &) = delete;
    ReaderProcess &operator=(const ReaderProcess &) = delete;

    std::optional<ExtractedText> read(const QString &path);

    // The running helper's process id, or 0.
    pid_t helperPid() const { return m_pid; }

    // NIMBREL_READER_HELPER when set, else "nimbrel-reader" next to the
    // running executable.
    static QString defaultHelperPath();

    // The helper's side of the exchange: frames are a 4-byte big-endian
    // length and that many bytes. A request is the file path; a reply is
    // encoded by encodeReply.
    static QByteArray frame(const QByteArray &payload);
    static QByteArray encodeReply(const std::optional<ExtractedText> &text);
    static std::optional<ExtractedText> decodeReply(const QByteArray &payload);
    static constexpr quint32 maxFrame = 64u << 20;
    // Writes all of `bytes` to a socket; false when the other side is gone.
    static bool sendAll(int socket, const QByteArray &bytes);

private:
    bool start();
    bool limitCpuForNextDocument();
    void stop();
    bool receive(QByteArray &payload, std::chrono::steady_clock::time_point deadline);
    bool receiveExactly(char *data, size_t size, std::chrono::steady_clock::time_point deadline);

    Options m_options;
    pid_t m_pid = 0;
    int m_socket = -1;
};

// Helpers shared by every reading thread of the app, one per concurrent
// reader and at most as many as there are cores.
class ReaderPool
{
public:
    static ReaderPool &shared();
    std::optional<ExtractedText> read(const QString &path);

private:
    std::mutex m_mutex;
    std::vector<std::unique_ptr<ReaderProcess>> m_idle;
};
