#pragma once

// What every fuzz target shares: the one Qt application, a scratch file for
// readers that only take paths, a way to take the fuzz bytes apart, and a
// check that stops the run (so libFuzzer keeps the input) when a reader
// breaks a promise its header makes.

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTimeZone>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace Fuzz {

// Made once in LLVMFuzzerInitialize; never destroyed, as libFuzzer exits
// from anywhere.
inline void startApp(int *argc, char ***argv)
{
    static QCoreApplication *app = new QCoreApplication(*argc, *argv);
    (void)app;
}

[[noreturn]] inline void broken(const char *promise, const QString &detail = {})
{
    std::fprintf(stderr, "\n== broken promise: %s\n   %s\n", promise, qUtf8Printable(detail));
    std::abort();
}

inline void expect(bool kept, const char *promise, const QString &detail = {})
{
    if (!kept)
        broken(promise, detail);
}

// A zone with summer time, so day and offset mistakes can show.
inline const QTimeZone &zone()
{
    static const QTimeZone berlin("Europe/Berlin");
    return berlin;
}

// One file per target, rewritten for every input: in memory where the
// system has a tmpfs, so no input waits for a disk.
inline QString scratchPath(const QString &name)
{
    const QString base = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    static const QString dir = base + QStringLiteral("/nimbrel-fuzz-") + QString::number(QCoreApplication::applicationPid());
    QDir().mkpath(dir);
    return dir + QLatin1Char('/') + name;
}

inline void writeScratch(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        broken("the scratch file can be written", path);
}

// The fuzz bytes taken apart front to back; past the end every read gives
// zeros and empty texts, so a short input is still a whole case.
class Bytes
{
public:
    Bytes(const uint8_t *data, size_t size) : m_bytes(reinterpret_cast<const char *>(data), qsizetype(size)) {}

    bool atEnd() const { return m_at >= m_bytes.size(); }
    quint8 byte() { return atEnd() ? 0 : quint8(m_bytes.at(m_at++)); }
    bool flag() { return byte() & 1; }
    // Up to the next `separator` (dropped), or the rest.
    QByteArray until(char separator)
    {
        const qsizetype end = m_bytes.indexOf(separator, m_at);
        const QByteArray part = m_bytes.mid(m_at, end < 0 ? -1 : end - m_at);
        m_at = end < 0 ? m_bytes.size() : end + 1;
        return part;
    }
    QString text(char separator = '\n') { return QString::fromUtf8(until(separator)); }
    QByteArray rest()
    {
        const QByteArray part = m_bytes.mid(m_at);
        m_at = m_bytes.size();
        return part;
    }

private:
    QByteArray m_bytes;
    qsizetype m_at = 0;
};

}
