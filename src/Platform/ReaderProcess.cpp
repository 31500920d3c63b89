#include "Platform/ReaderProcess.h"

#include "Platform/DocumentText.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QtEndian>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <csignal>
#include <cstring>
#include <spawn.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

enum ReplyKind : char { noText = 0, textLayer = 1, recognised = 2 };

}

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
    return true;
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

bool ReaderProcess::receiveExactly(char *data, size_t size, std::chrono::steady_clock::time_point deadline)
{
    size_t got = 0;
    while (got < size) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd fd{m_socket, POLLIN, 0};
        const int ready = poll(&fd, 1, int(std::min<qint64>(left.count(), INT_MAX)));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return false;
        const ssize_t n = recv(m_socket, data + got, size - got, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false; // the helper died
        got += size_t(n);
    }
    return true;
}

bool ReaderProcess::receive(QByteArray &payload, std::chrono::steady_clock::time_point deadline)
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
    const auto deadline = std::chrono::steady_clock::now() + m_options.timeLimit;
    QByteArray reply;
    if (!sendAll(m_socket, frame(QFile::encodeName(path))) || !receive(reply, deadline)) {
        // Crashed, hung or too slow: this file has no result, the next one
        // gets a fresh helper.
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
    m_changed.notify_all();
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

std::optional<ExtractedText> ReaderPool::read(const QString &path)
{
    std::unique_ptr<ReaderProcess> reader;
    {
        std::unique_lock lock(m_mutex);
        // An idle helper counts against the capacity too: take it, or wait
        // for one, rather than start one more.
        m_changed.wait(lock, [this] { return !m_idle.empty() || m_busy < m_capacity; });
        if (!m_idle.empty()) {
            reader = std::move(m_idle.back().reader);
            m_idle.pop_back();
        }
        ++m_busy;
    }
    if (!reader)
        reader = std::make_unique<ReaderProcess>(m_readerOptions);
    std::optional<ExtractedText> text = reader->read(path);
    {
        const std::lock_guard lock(m_mutex);
        --m_busy;
        m_idle.push_back({std::move(reader), std::chrono::steady_clock::now()});
    }
    m_changed.notify_all();
    return text;
}

void ReaderPool::reapIdle()
{
    std::unique_lock lock(m_mutex);
    while (!m_closing) {
        if (m_idle.empty()) {
            m_changed.wait(lock);
            continue;
        }
        const auto expiry = m_idle.front().since + m_idleLimit;
        if (std::chrono::steady_clock::now() < expiry) {
            m_changed.wait_until(lock, expiry);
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
