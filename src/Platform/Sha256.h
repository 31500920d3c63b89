#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

// SHA-256 over OpenSSL's EVP interface (uses the CPU's SHA extensions).
namespace Sha256 {

// 64 lower-case hex digits of the digest of `data`.
QString hex(const QByteArray &data);
QString hex(const char *data, qsizetype size);

struct FileDigest
{
    QString hex;        // 64 lower-case hex digits
    qint64 size = 0;    // bytes hashed
    quint64 device = 0; // identity of the file that was read
    quint64 inode = 0;
};

// Digest of at most `limit` bytes from the start of the regular file at
// `path` (the whole file when `limit` is negative). The last path component is
// never followed when it is a symbolic link, opening never blocks (FIFOs,
// devices), and anything other than a regular file gives nothing. When
// `expectedSize` is given, a file of another size gives nothing, and so does a
// file that changes while it is read, or a read error. `cancelled` is asked
// before every chunk of 1 MiB; once it says yes the read stops with nothing.
std::optional<FileDigest> file(const QString &path, qint64 limit = -1,
                               std::optional<qint64> expectedSize = std::nullopt,
                               const std::function<bool()> &cancelled = {});

}
