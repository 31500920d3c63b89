/*
 * Makes scan records in memory and real folder trees on disk for the scanner tests. ScanTree works
 * with raw bytes and system calls beneath one temporary folder, so names need not be valid UTF-8.
 * Its methods take paths relative to that folder and report a failure to the running test instead
 * of returning it.
 */
#include "ScanTestSupport.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

ScannedFile scannedFile(const QString &path, FileKind kind, qint64 depth, bool defaultName, bool messyName)
{
    ScannedFile f;
    f.url = path;
    f.name = path.section(QLatin1Char('/'), -1);
    f.kind = kind;
    f.depth = depth;
    f.hasDefaultName = defaultName;
    f.hasMessyName = messyName;
    return f;
}

FolderScan folderScan(const QString &path, const QList<ScannedFile> &files)
{
    FolderScan scan;
    scan.url = path;
    scan.files = files;
    // The counts are derived from the files, so the two cannot disagree.
    for (const ScannedFile &f : files)
        ++scan.counts[f.kind];
    return scan;
}

ScanTree::ScanTree()
{
    if (!m_dir.isValid())
        ADD_FAILURE() << "cannot make a temporary folder";
}

// QDir cannot remove names that are not valid UTF-8; the byte-level walk can.
ScanTree::~ScanTree()
{
    // With an error code the removal does not throw on a file system error, which a destructor
    // must not let out.
    std::error_code ignored;
    std::filesystem::remove_all(std::string(rootBytes().constData()), ignored);
}

QByteArray ScanTree::rootBytes() const
{
    return QFile::encodeName(m_dir.path());
}

QByteArray ScanTree::abs(const QByteArray &relativePath) const
{
    return rootBytes() + '/' + relativePath;
}

void ScanTree::folder(const QByteArray &relativePath)
{
    QByteArray partial;
    // Each level is made in turn: a/b/c makes a, then a/b, then a/b/c. A level that exists already
    // is fine, so trees may overlap.
    for (const QByteArray &part : relativePath.split('/')) {
        partial += (partial.isEmpty() ? QByteArray() : QByteArray("/")) + part;
        if (::mkdir(abs(partial).constData(), 0755) != 0 && errno != EEXIST)
            ADD_FAILURE() << "mkdir " << partial.constData() << ": " << std::strerror(errno);
    }
}

void ScanTree::file(const QByteArray &relativePath, qint64 size)
{
    const qsizetype slash = relativePath.lastIndexOf('/');
    // A name without a slash lies directly in the root, which already exists.
    if (slash > 0)
        folder(relativePath.left(slash));
    const int fd = ::open(abs(relativePath).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        ADD_FAILURE() << "create " << relativePath.constData() << ": " << std::strerror(errno);
        return;
    }
    // Setting the length gives the file its size without writing any data, so large sizes are
    // cheap. Size 0 needs nothing, as opening has already emptied the file.
    if (size > 0 && ::ftruncate(fd, size) != 0)
        ADD_FAILURE() << "size " << relativePath.constData();
    ::close(fd);
}

void ScanTree::fileWithModified(const QByteArray &relativePath, const QDateTime &modified)
{
    file(relativePath);
    const qint64 ms = modified.toMSecsSinceEpoch();
    // Access and modification time get the same value, split into seconds and nanoseconds: 1500 ms
    // becomes 1 s and 500000000 ns. This comes after the file is made, since creating it sets the
    // current time.
    const struct timespec times[2] = {{ms / 1000, (ms % 1000) * 1000000}, {ms / 1000, (ms % 1000) * 1000000}};
    if (::utimensat(AT_FDCWD, abs(relativePath).constData(), times, AT_SYMLINK_NOFOLLOW) != 0)
        ADD_FAILURE() << "utimensat " << relativePath.constData();
}

void ScanTree::link(const QByteArray &target, const QByteArray &relativePath)
{
    // The target is stored as given and need not exist, so dangling links and loops can be made.
    // The link's own folder must exist already.
    if (::symlink(target.constData(), abs(relativePath).constData()) != 0)
        ADD_FAILURE() << "symlink " << relativePath.constData();
}

void ScanTree::fifo(const QByteArray &relativePath)
{
    if (::mkfifo(abs(relativePath).constData(), 0644) != 0)
        ADD_FAILURE() << "mkfifo " << relativePath.constData();
}
