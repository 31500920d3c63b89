/*
 * Checks SHA-256 digests of memory and of files, using the in-memory digest as the reference for
 * the file one. File reads go through chunk boundaries, a prefix limit and an expected size, and
 * must give no result for anything but an unchanged regular file. The callback passed to the file
 * read serves both to cancel it and to alter the file halfway.
 */
#include "Platform/Sha256.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The i / 4099 term keeps the bytes from repeating every 256, so a chunk read twice or out of
// order changes the digest: byte 0 is 0, while byte 1048576, the first of the second MiB, is 255.
QByteArray pattern(qint64 size)
{
    QByteArray data(size, Qt::Uninitialized);
    for (qint64 i = 0; i < size; ++i)
        data[i] = char((i * 131 + i / 4099) & 0xff);
    return data;
}

// The file is closed, and so flushed, when f goes out of scope, before the caller can read the
// path.
QString write(const QTemporaryDir &dir, const QString &name, const QByteArray &data)
{
    QFile f(dir.filePath(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
    return f.fileName();
}

} // namespace

TEST(Sha256, KnownDigests)
{
    EXPECT_EQ(Sha256::hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Sha256::hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

// Chunk boundaries (1 MiB) and the prefix limit must not change what is hashed.
TEST(Sha256, FileDigestEqualsDigestOfContent)
{
    QTemporaryDir dir;
    const qint64 mib = 1 << 20;
    for (const qint64 size : {qint64(0), qint64(1), qint64(4096), mib - 1, mib, mib + 1, 5 * mib / 2}) {
        const QByteArray data = pattern(size);
        const QString path = write(dir, QStringLiteral("f%1").arg(size), data);
        const auto whole = Sha256::file(path);
        ASSERT_TRUE(whole) << size;
        EXPECT_EQ(whole->hex, Sha256::hex(data)) << size;
        EXPECT_EQ(whole->size, size);
        // The third argument is the size of the whole file, not of the prefix. Files shorter than
        // 4096 bytes are hashed completely, just as left(4096) returns all their data.
        const auto prefix = Sha256::file(path, 4096, size);
        ASSERT_TRUE(prefix) << size;
        EXPECT_EQ(prefix->hex, Sha256::hex(data.left(4096))) << size;
        EXPECT_EQ(prefix->inode, whole->inode);
    }
}

TEST(Sha256, OnlyRegularFilesOfTheExpectedSize)
{
    QTemporaryDir dir;
    const QString real = write(dir, "real", "content");
    const QString link = dir.filePath("link");
    ASSERT_EQ(::symlink(QFile::encodeName(real).constData(), QFile::encodeName(link).constData()), 0);
    const QString fifo = dir.filePath("fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

    // The content is 7 bytes long, and -1 sets no prefix limit.
    ASSERT_TRUE(Sha256::file(real, -1, 7));
    EXPECT_FALSE(Sha256::file(real, -1, 8)) << "size changed since the scan";
    // The link points to a readable regular file, so it is refused for being a link. The fifo has
    // no writer: a plain blocking open would hang here instead of failing.
    for (const QString &path : {link, fifo, dir.path(), dir.filePath("missing")})
        EXPECT_FALSE(Sha256::file(path)) << path.toStdString();
}

// The cancellation hook runs between chunks, which lets the file be changed
// while it is being read.
TEST(Sha256, ChangesDuringTheReadGiveNothing)
{
    QTemporaryDir dir;
    const qint64 size = 3 << 20;
    const QByteArray data = pattern(size);
    struct Case
    {
        const char *what;
        std::function<void(const QString &)> change;
    };
    // The rewrite replaces one byte and keeps the size, so comparing sizes cannot reveal it.
    const Case cases[] = {
        {"shrinks", [](const QString &p) { ASSERT_EQ(::truncate(QFile::encodeName(p).constData(), 1 << 20), 0); }},
        {"grows", [](const QString &p) {
             QFile f(p);
             ASSERT_TRUE(f.open(QIODevice::Append));
             f.write("more");
         }},
        {"rewritten in place", [](const QString &p) {
             QFile f(p);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             f.seek(10);
             f.write("x");
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = write(dir, QString::fromUtf8(c.what), data);
        // An old time stamp, so a rewrite within the same clock tick still shows.
        const struct timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
        // This must follow the write, which sets the current time.
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), old, 0), 0);
        int calls = 0;
        // The callback returns false throughout, so a missing result comes from the change and not
        // from a cancellation.
        const auto result = Sha256::file(path, -1, size, [&] {
            if (++calls == 2)
                c.change(path);
            return false;
        });
        EXPECT_GE(calls, 2);
        EXPECT_FALSE(result);
    }
}

TEST(Sha256, CancelStopsTheRead)
{
    QTemporaryDir dir;
    const QString path = write(dir, "big", pattern(3 << 20));
    int calls = 0;
    EXPECT_FALSE(Sha256::file(path, -1, std::nullopt, [&] { return ++calls == 2; }));
    // Exactly two calls: once the callback has returned true it is not asked again.
    EXPECT_EQ(calls, 2);
}
