/*
 * Turns bytes in memory or the content of a regular file into a SHA-256 digest in hex. Both routes
 * share the algorithm object, fetched on first use, and the hex conversion at the end. The file
 * route opens the path once, then checks, reads and checks again through that one descriptor, so
 * the tests and the digest concern the same file even when the path is replaced meanwhile. A
 * return without a digest still releases the descriptor and the context through their owners.
 */
#include "Platform/Sha256.h"

#include <QFile>

#include <openssl/evp.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

namespace {

constexpr qint64 chunkSize = 1 << 20;

struct MdCtxDeleter
{
    void operator()(EVP_MD_CTX *ctx) const { EVP_MD_CTX_free(ctx); }
};
using MdCtx = std::unique_ptr<EVP_MD_CTX, MdCtxDeleter>;

// Fetched once: asking for SHA-256 by its legacy handle makes OpenSSL 3 look
// it up again, under a lock, on every digest.
const EVP_MD *sha256()
{
    // Initialised once even when several threads arrive together, as the language guarantees for a
    // local static. The fetched object is kept for the life of the process.
    static const EVP_MD *const md = [] {
        const EVP_MD *fetched = EVP_MD_fetch(nullptr, "SHA256", nullptr);
        return fetched ? fetched : EVP_sha256();
    }();
    return md;
}

QString toHex(const unsigned char *digest, unsigned int length)
{
    static constexpr char digits[] = "0123456789abcdef";
    // The characters start unset, so the loop must fill exactly two per byte: 0x3f gives digits[3]
    // and digits[15], "3f".
    QString out(int(length) * 2, Qt::Uninitialized);
    QChar *p = out.data();
    for (unsigned int i = 0; i < length; ++i) {
        *p++ = QLatin1Char(digits[digest[i] >> 4]);
        *p++ = QLatin1Char(digits[digest[i] & 0xf]);
    }
    return out;
}

class Fd
{
public:
    explicit Fd(int fd) : m_fd(fd) {}
    ~Fd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

} // namespace

namespace Sha256 {

QString hex(const QByteArray &data)
{
    return hex(data.constData(), data.size());
}

QString hex(const char *data, qsizetype size)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(data, size_t(size), digest, &length, sha256(), nullptr);
    return toHex(digest, length);
}

std::optional<FileDigest> file(const QString &path, qint64 limit, std::optional<qint64> expectedSize,
                               const std::function<bool()> &cancelled)
{
    const QByteArray native = QFile::encodeName(path);
    // O_NONBLOCK lets a FIFO open without a writer, and the regular-file test below then turns it
    // down.
    Fd fd(::open(native.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0)
        return std::nullopt;
    struct stat before {};
    if (::fstat(fd.get(), &before) != 0 || !S_ISREG(before.st_mode))
        return std::nullopt;
    if (expectedSize && before.st_size != *expectedSize)
        return std::nullopt;

    // A limit of 4096 takes 4096 bytes of a 10000-byte file and all of a 1000-byte one.
    const qint64 wanted = limit < 0 ? qint64(before.st_size) : std::min<qint64>(limit, before.st_size);
    ::posix_fadvise(fd.get(), 0, 0, POSIX_FADV_SEQUENTIAL);

    MdCtx ctx(EVP_MD_CTX_new());
    if (!ctx || EVP_DigestInit_ex(ctx.get(), sha256(), nullptr) != 1)
        return std::nullopt;

    // One buffer per thread: hashing runs on several threads at once.
    thread_local std::unique_ptr<char[]> buffer(new char[chunkSize]);
    qint64 done = 0;
    while (done < wanted) {
        if (cancelled && cancelled())
            return std::nullopt;
        // A read may return less than asked for; the loop goes on from what has arrived.
        const ssize_t n = ::read(fd.get(), buffer.get(), size_t(std::min(chunkSize, wanted - done)));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return std::nullopt;
        }
        if (n == 0)
            return std::nullopt; // shrank while being read
        EVP_DigestUpdate(ctx.get(), buffer.get(), size_t(n));
        done += n;
    }
    if (limit < 0) {
        // Grown since the open: what was hashed is not the whole file.
        char probe;
        ssize_t n;
        do {
            n = ::read(fd.get(), &probe, 1);
        } while (n < 0 && errno == EINTR);
        if (n != 0)
            return std::nullopt;
    }
    // A rewrite that keeps the size passes the byte count, so the modification time is compared
    // too, down to nanoseconds.
    struct stat after {};
    if (::fstat(fd.get(), &after) != 0 || after.st_size != before.st_size
        || after.st_mtim.tv_sec != before.st_mtim.tv_sec || after.st_mtim.tv_nsec != before.st_mtim.tv_nsec)
        return std::nullopt;

    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(ctx.get(), digest, &length) != 1)
        return std::nullopt;
    return FileDigest{toHex(digest, length), done, quint64(before.st_dev), quint64(before.st_ino)};
}

}
