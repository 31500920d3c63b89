#include "Platform/ReaderProcess.h"

#include "Platform/DocumentText.h"
#include "Platform/ThreadPriority.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <csignal>
#include <cstring>
#include <ctime>
#include <spawn.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define NIMBREL_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define NIMBREL_ADDRESS_SANITIZER 1
#endif
#endif

extern char **environ;

namespace {

enum ReplyKind : char { noText = 0, textLayer = 1, recognised = 2 };

// Ready to run, whether on a core or waiting for one ("R" in its stat line).
bool runnable(pid_t pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.read(1024);
    const qsizetype name = line.lastIndexOf(')'); // the program's name may hold anything
    return name >= 0 && line.size() > name + 2 && line.at(name + 2) == 'R';
}

}

#ifdef NIMBREL_ADDRESS_SANITIZER
const bool ReaderProcess::helperIsSanitized = true;
#else
const bool ReaderProcess::helperIsSanitized = false;
#endif

ReaderProcess::ReaderProcess() : ReaderProcess(Options{}) {}

ReaderProcess::ReaderProcess(Options options) : m_options(std::move(options)) {}

ReaderProcess::~ReaderProcess()
{
    stop();
}

QString ReaderProcess::defaultHelperPath()
{
    const QString overridden = qEnvironmentVariable("NIMBREL_READER_HELPER");
    if (!overridden.isEmpty())
        return overridden;
    const QString dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                                     : QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    return dir + QStringLiteral("/nimbrel-reader");
}

qint64 ReaderProcess::defaultMemoryLimit()
{
    constexpr qint64 mib = 1 << 20;
    const qint64 physical = qint64(sysconf(_SC_PHYS_PAGES)) * qint64(sysconf(_SC_PAGESIZE));
    const qint64 share = physical > 0 ? physical / (2 * std::max(1, QThread::idealThreadCount())) : 0;
    return std::clamp(share, 384 * mib, 768 * mib);
}

QByteArray ReaderProcess::frame(const QByteArray &payload)
{
    QByteArray bytes(4, Qt::Uninitialized);
    qToBigEndian<quint32>(static_cast<quint32>(payload.size()), bytes.data());
    return bytes + payload;
}

QByteArray ReaderProcess::encodeReply(const std::optional<ExtractedText> &text)
{
    QByteArray payload;
    if (!text) {
        payload.append(char(noText));
        return payload;
    }
    payload.append(char(text->ocrConfidence ? recognised : textLayer));
    const double confidence = text->ocrConfidence.value_or(0);
    payload.append(reinterpret_cast<const char *>(&confidence), sizeof confidence);
    payload.append(text->text.toUtf8());
    return payload;
}

std::optional<ExtractedText> ReaderProcess::decodeReply(const QByteArray &payload)
{
    if (payload.isEmpty() || payload[0] == char(noText))
        return std::nullopt;
    const char kind = payload[0];
    if ((kind != char(textLayer) && kind != char(recognised)) || payload.size() < 1 + qsizetype(sizeof(double)))
        return std::nullopt;
    double confidence = 0;
    std::memcpy(&confidence, payload.constData() + 1, sizeof confidence);
    ExtractedText text{QString::fromUtf8(payload.mid(1 + sizeof(double))), std::nullopt};
    if (kind == char(recognised))
        text.ocrConfidence = confidence;
    return text;
}

bool ReaderProcess::start()
{
    int sockets[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0)
        return false;

    const QByteArray program = QFile::encodeName(m_options.helperPath);
    std::vector<QByteArray> envStorage;
    for (char **entry = environ; *entry; ++entry) {
        if (std::strncmp(*entry, "OMP_THREAD_LIMIT=", 17) != 0)
            envStorage.emplace_back(*entry);
    }
    // One recognition thread per helper: the helpers are the workers.
    envStorage.emplace_back("OMP_THREAD_LIMIT=1");
    for (const QString &entry : m_options.environment)
        envStorage.push_back(entry.toLocal8Bit());
    if (m_options.sanitizedHelper) {
        // The sanitizer's own resident-memory limit stands in for the address-space
        // one. It is checked every 100 ms, so it sits an eighth below the limit.
        const qint64 resident = m_options.memoryLimit - m_options.memoryLimit / 8;
        const QByteArray sanitizerLimit = "hard_rss_limit_mb=" + QByteArray::number(resident >> 20);
        auto asan = std::find_if(envStorage.begin(), envStorage.end(),
                                 [](const QByteArray &entry) { return entry.startsWith("ASAN_OPTIONS="); });
        if (asan == envStorage.end())
            envStorage.push_back("ASAN_OPTIONS=" + sanitizerLimit);
        else
            *asan += ":" + sanitizerLimit;
    }
    std::vector<char *> envp;
    for (QByteArray &entry : envStorage)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    char *argv[] = {const_cast<char *>(program.constData()), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, sockets[1], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, sockets[1], STDOUT_FILENO);
    // Library warnings about broken files are not ours to show.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.constData(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(sockets[1]);
    if (spawned != 0) {
        close(sockets[0]);
        return false;
    }
    m_pid = pid;
    m_socket = sockets[0];
    // Limits apply before the first document is sent. Past the memory limit
    // an allocation fails and the helper ends; no core file of a hostile
    // document is left behind.
    const rlimit noCore{0, 0};
    bool limited = prlimit(pid, RLIMIT_CORE, &noCore, nullptr) == 0;
    if (!m_options.sanitizedHelper) {
        const rlimit memory{rlim_t(m_options.memoryLimit), rlim_t(m_options.memoryLimit)};
        limited = limited && prlimit(pid, RLIMIT_AS, &memory, nullptr) == 0;
    }
    if (!limited) {
        stop();
        return false;
    }
    // Reading and recognising runs behind the window, whichever thread asked.
    ThreadPriority::yieldToWindow(pid);
    return true;
}

bool ReaderProcess::limitCpuForNextDocument()
{
    // RLIMIT_CPU counts the helper's whole life: the next document gets its
    // budget on top of what the earlier ones used. Past it, SIGXCPU ends the helper.
    const std::chrono::nanoseconds used = helperCpuTime();
    rlimit current{};
    if (used == std::chrono::nanoseconds::max() || prlimit(m_pid, RLIMIT_CPU, nullptr, &current) != 0)
        return false;
    const rlim_t soft =
        rlim_t(std::chrono::duration_cast<std::chrono::seconds>(used).count()) + 1 + rlim_t(m_options.cpuLimit.count());
    const rlimit next{current.rlim_max == RLIM_INFINITY ? soft : std::min(soft, current.rlim_max), current.rlim_max};
    return prlimit(m_pid, RLIMIT_CPU, &next, nullptr) == 0;
}

void ReaderProcess::stop()
{
    if (m_socket >= 0) {
        close(m_socket);
        m_socket = -1;
    }
    if (m_pid > 0) {
        kill(m_pid, SIGKILL);
        while (waitpid(m_pid, nullptr, 0) < 0 && errno == EINTR) {
        }
        m_pid = 0;
    }
}

bool ReaderProcess::sendAll(int socket, const QByteArray &bytes)
{
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = send(socket, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        sent += n;
    }
    return true;
}

std::chrono::nanoseconds ReaderProcess::helperCpuTime() const
{
    clockid_t clock;
    timespec used{};
    if (clock_getcpuclockid(m_pid, &clock) != 0 || clock_gettime(clock, &used) != 0)
        return std::chrono::nanoseconds::max();
    return std::chrono::seconds(used.tv_sec) + std::chrono::nanoseconds(used.tv_nsec);
}

bool ReaderProcess::stillWorking(Deadline &deadline) const
{
    // The time limit is for a helper that hangs. One that is busy reading on
    // a machine full of other work gets more time, also while it waits for a
    // core behind the programs in front (it runs below them): the CPU limit
    // still ends one that would work forever.
    constexpr std::chrono::milliseconds progress{100};
    const std::chrono::nanoseconds used = helperCpuTime();
    if (used == std::chrono::nanoseconds::max() || (used - deadline.cpuAtStart < progress && !runnable(m_pid)))
        return false;
    deadline.cpuAtStart = used;
    deadline.at = std::chrono::steady_clock::now() + m_options.timeLimit;
    return true;
}

bool ReaderProcess::receiveExactly(char *data, size_t size, Deadline &deadline)
{
    size_t got = 0;
    while (got < size) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline.at - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            if (stillWorking(deadline))
                continue;
            return false;
        }
        pollfd fd{m_socket, POLLIN, 0};
        const int ready = poll(&fd, 1, int(std::min<qint64>(left.count(), INT_MAX)));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0)
            return false;
        if (ready == 0)
            continue; // the deadline is looked at above
        const ssize_t n = recv(m_socket, data + got, size - got, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false; // the helper died
        got += size_t(n);
    }
    return true;
}

bool ReaderProcess::receive(QByteArray &payload, Deadline &deadline)
{
    char header[4];
    if (!receiveExactly(header, sizeof header, deadline))
        return false;
    const quint32 size = qFromBigEndian<quint32>(header);
    if (size > maxFrame)
        return false;
    payload.resize(qsizetype(size));
    return receiveExactly(payload.data(), size, deadline);
}

std::optional<ExtractedText> ReaderProcess::read(const QString &path)
{
    if (!DocumentText::isSmallEnough(path))
        return std::nullopt;
    if (m_pid > 0 && waitpid(m_pid, nullptr, WNOHANG) != 0) {
        // Died while idle (killed by the system, say): not this file's fault.
        m_pid = 0;
        stop();
    }
    if (m_pid <= 0 && !start())
        return std::nullopt;
    if (!limitCpuForNextDocument()) {
        stop();
        return std::nullopt;
    }
    Deadline deadline{std::chrono::steady_clock::now() + m_options.timeLimit, helperCpuTime()};
    QByteArray reply;
    if (!sendAll(m_socket, frame(QFile::encodeName(path))) || !receive(reply, deadline)) {
        // Crashed, hung, too slow or over its memory or CPU limit: this file
        // has no result, the next one gets a fresh helper.
        stop();
        return std::nullopt;
    }
    return decodeReply(reply);
}

ReaderPool::ReaderPool() : ReaderPool(Options{}) {}

ReaderPool::ReaderPool(Options options)
    : m_readerOptions(std::move(options.reader)),
      m_capacity(options.capacity > 0 ? options.capacity
                                      : capacityFor(QThread::idealThreadCount(), availableMemory())),
      m_idleLimit(options.idleLimit)
{
    m_reaper = std::thread([this] { reapIdle(); });
}

ReaderPool::~ReaderPool()
{
    {
        const std::lock_guard lock(m_mutex);
        m_closing = true;
    }
    m_reaperWake.notify_all();
    m_reaper.join();
}

ReaderPool &ReaderPool::shared()
{
    static ReaderPool pool;
    return pool;
}

int ReaderPool::capacityFor(int cores, qint64 availableBytes)
{
    int capacity = std::max(1, cores);
    if (availableBytes >= 0)
        capacity = int(std::min<qint64>(capacity, availableBytes / memoryPerHelper));
    return std::max(1, capacity);
}

qint64 ReaderPool::availableMemory()
{
    QFile file(QStringLiteral("/proc/meminfo"));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    // A file of /proc has no size: read it whole rather than up to its "end".
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (!line.startsWith("MemAvailable:"))
            continue;
        bool ok = false;
        const qint64 kib = line.mid(13).trimmed().split(' ').value(0).toLongLong(&ok);
        return ok ? kib * 1024 : -1;
    }
    return -1;
}

int ReaderPool::helperCount() const
{
    const std::lock_guard lock(m_mutex);
    return m_busy + int(m_idle.size());
}

std::optional<ExtractedText> ReaderPool::read(const QString &path, const std::function<bool()> &abandoned)
{
    std::unique_ptr<ReaderProcess> reader;
    {
        std::unique_lock lock(m_mutex);
        // An idle helper counts against the capacity too: take it, or wait
        // for one, rather than start one more.
        const auto givenUp = [&abandoned] { return abandoned && abandoned(); };
        m_helperFree.wait(lock, [&] { return givenUp() || !m_idle.empty() || m_busy < m_capacity; });
        if (givenUp()) {
            // The helper this read was woken for goes to the next one waiting.
            lock.unlock();
            m_helperFree.notify_one();
            return std::nullopt;
        }
        if (!m_idle.empty()) {
            reader = std::move(m_idle.back().reader);
            m_idle.pop_back();
        }
        ++m_busy;
    }
    if (!reader)
        reader = std::make_unique<ReaderProcess>(m_readerOptions);
    std::optional<ExtractedText> text = reader->read(path);
    bool firstIdle = false;
    {
        const std::lock_guard lock(m_mutex);
        --m_busy;
        firstIdle = m_idle.empty();
        m_idle.push_back({std::move(reader), std::chrono::steady_clock::now()});
    }
    // One read waiting takes the helper: waking them all, for every document,
    // woke dozens of threads to find it gone. The reaper only needs to know
    // when its oldest idle helper changes from none.
    m_helperFree.notify_one();
    if (firstIdle)
        m_reaperWake.notify_one();
    return text;
}

void ReaderPool::reapIdle()
{
    std::unique_lock lock(m_mutex);
    while (!m_closing) {
        if (m_idle.empty()) {
            m_reaperWake.wait(lock);
            continue;
        }
        const auto expiry = m_idle.front().since + m_idleLimit;
        if (std::chrono::steady_clock::now() < expiry) {
            m_reaperWake.wait_until(lock, expiry);
            continue;
        }
        std::unique_ptr<ReaderProcess> leaving = std::move(m_idle.front().reader);
        m_idle.erase(m_idle.begin());
        // Stopping waits for the helper to go; reads need not wait for that.
        lock.unlock();
        leaving.reset();
        lock.lock();
    }
    std::vector<Idle> idle = std::move(m_idle);
    m_idle.clear();
    lock.unlock();
    idle.clear();
}
