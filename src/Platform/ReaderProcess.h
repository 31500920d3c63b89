#pragma once

#include "Models/ExtractedText.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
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
        // Per document, for a helper that makes no progress: time in which it
        // uses CPU doesn't count against it.
        std::chrono::milliseconds timeLimit{30'000};
        QStringList environment;                     // extra "NAME=value" entries
        // What one document may cost the helper; past either it is killed,
        // as for a crash. The CPU time counts per document.
        std::chrono::seconds cpuLimit{25};
        qint64 memoryLimit = defaultMemoryLimit(); // bytes
        // How the memory limit is held: as an address-space limit, or, for a
        // helper built with AddressSanitizer (which reserves terabytes of
        // address space up front), by the sanitizer's own resident-memory check.
        bool sanitizedHelper = helperIsSanitized;
    };

    // A helper built with this program is sanitized when this program is.
    static const bool helperIsSanitized;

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
    struct Deadline {
        std::chrono::steady_clock::time_point at;
        std::chrono::nanoseconds cpuAtStart; // the helper's CPU time when `at` was set
    };
    std::chrono::nanoseconds helperCpuTime() const;
    bool stillWorking(Deadline &deadline) const;
    bool receive(QByteArray &payload, Deadline &deadline);
    bool receiveExactly(char *data, size_t size, Deadline &deadline);

    Options m_options;
    pid_t m_pid = 0;
    int m_socket = -1;
};

// Helpers shared by every reading thread of the app. At most `capacity`
// helpers run at once: as many as there are cores, fewer when memory is
// short. A read that finds them all busy waits for one. A helper left idle
// for `idleLimit` leaves, giving its memory back.
class ReaderPool
{
public:
    struct Options {
        ReaderProcess::Options reader;
        int capacity = 0; // 0: decided from the cores and the available memory
        std::chrono::milliseconds idleLimit{20'000};
    };

    ReaderPool();
    explicit ReaderPool(Options options);
    ~ReaderPool();
    ReaderPool(const ReaderPool &) = delete;
    ReaderPool &operator=(const ReaderPool &) = delete;

    static ReaderPool &shared();
    // Waits for a helper when all are busy. `abandoned` is asked meanwhile,
    // whenever a helper comes free: a read its caller has given up on gives
    // no result and takes no helper.
    std::optional<ExtractedText> read(const QString &path, const std::function<bool()> &abandoned = {});

    int capacity() const { return m_capacity; }
    // Helpers started and not yet gone, busy or idle.
    int helperCount() const;

    // What one helper may take while it reads and recognises a page.
    static constexpr qint64 memoryPerHelper = qint64(512) << 20;
    // Helpers for `cores` cores and `availableBytes` of free memory (negative:
    // unknown): at least one, never more than the cores.
    static int capacityFor(int cores, qint64 availableBytes);
    // MemAvailable of /proc/meminfo in bytes, or -1.
    static qint64 availableMemory();

private:
    struct Idle {
        std::unique_ptr<ReaderProcess> reader;
        std::chrono::steady_clock::time_point since;
    };
    void reapIdle();

    ReaderProcess::Options m_readerOptions;
    const int m_capacity;
    const std::chrono::milliseconds m_idleLimit;
    mutable std::mutex m_mutex;
    std::condition_variable m_helperFree; // reads waiting for a helper
    std::condition_variable m_reaperWake;
    std::vector<Idle> m_idle; // oldest first
    int m_busy = 0;
    bool m_closing = false;
    std::thread m_reaper;
};
