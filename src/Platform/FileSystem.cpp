/*
 * Carries out file operations with direct system calls and turns errno into negative return
 * values, so a caller only tests the sign. Most methods are a single call passed through result,
 * while write, list and read loop until the data is done. The class keeps no state of its own: a
 * descriptor from open belongs to the caller, who hands it back to close.
 */
#include "Platform/FileSystem.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/statfs.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Must run straight after the system call, before anything else can change errno: -1 with ENOENT
// (2) becomes -2, while a descriptor or 0 passes through.
int result(int value)
{
    return value < 0 ? -errno : value;
}

const char *nameOf(const QByteArray &name)
{
    return name.isEmpty() ? "" : name.constData();
}

}

bool FileSystem::Stat::isDirectory() const { return S_ISDIR(mode); }
bool FileSystem::Stat::isRegular() const { return S_ISREG(mode); }
bool FileSystem::Stat::isSymLink() const { return S_ISLNK(mode); }

FileSystem &FileSystem::real()
{
    static FileSystem system;
    return system;
}

int FileSystem::open(int dirFd, const QByteArray &name, int flags, mode_t mode)
{
    int fd;
    do {
        fd = ::openat(dirFd, nameOf(name), flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return result(fd);
}

void FileSystem::close(int fd)
{
    if (fd >= 0)
        ::close(fd);
}

// An empty name needs AT_EMPTY_PATH to make dirFd itself the target. `out` may be null when only
// existence matters, and it is left untouched on failure.
int FileSystem::stat(int dirFd, const QByteArray &name, Stat *out)
{
    struct stat st;
    const int flags = AT_SYMLINK_NOFOLLOW | (name.isEmpty() ? AT_EMPTY_PATH : 0);
    if (::fstatat(dirFd, nameOf(name), &st, flags) != 0)
        return -errno;
    if (out)
        *out = {st.st_dev, st.st_ino, st.st_mode, st.st_nlink};
    return 0;
}

int FileSystem::renameNoReplace(int fromDir, const QByteArray &from, int toDir, const QByteArray &to)
{
    return result(::renameat2(fromDir, nameOf(from), toDir, nameOf(to), RENAME_NOREPLACE));
}

int FileSystem::link(int fromDir, const QByteArray &from, int toDir, const QByteArray &to)
{
    return result(::linkat(fromDir, nameOf(from), toDir, nameOf(to), 0));
}

int FileSystem::unlink(int dirFd, const QByteArray &name)
{
    return result(::unlinkat(dirFd, nameOf(name), 0));
}

int FileSystem::mkdir(int dirFd, const QByteArray &name, mode_t mode)
{
    return result(::mkdirat(dirFd, nameOf(name), mode));
}

int FileSystem::rmdir(int dirFd, const QByteArray &name)
{
    return result(::unlinkat(dirFd, nameOf(name), AT_REMOVEDIR));
}

// write may take fewer bytes than asked: of 10000, if 4096 go out, the loop continues at offset
// 4096 with 5904 left. After an error, part of the data may already be in the file.
int FileSystem::write(int fd, const QByteArray &bytes)
{
    const char *p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return -errno;
        }
        p += n;
        left -= n;
    }
    return 0;
}

int FileSystem::fsync(int fd)
{
    return result(::fsync(fd));
}

int FileSystem::replace(int fromDir, const QByteArray &from, int toDir, const QByteArray &to)
{
    return result(::renameat(fromDir, nameOf(from), toDir, nameOf(to)));
}

QByteArray FileSystem::realPath(const QByteArray &path)
{
    char *resolved = ::realpath(path.constData(), nullptr);
    if (!resolved)
        return {};
    QByteArray out(resolved);
    std::free(resolved);
    return out;
}

int FileSystem::list(const QByteArray &path, QList<QByteArray> *names)
{
    DIR *dir = ::opendir(path.constData());
    if (!dir)
        return -errno;
    // readdir returns null both at the end and on failure, so errno must start at zero to tell
    // them apart.
    errno = 0;
    while (dirent *entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names->append(QByteArray(entry->d_name));
    }
    // Saved before closedir, which can change errno; names read before a failure stay in the list.
    const int error = errno;
    ::closedir(dir);
    return -error;
}

int FileSystem::read(const QByteArray &path, QByteArray *bytes, qint64 maxBytes)
{
    // Opened and closed through the same calls, so a volume that watches
    // them sees both.
    const int fd = open(AT_FDCWD, path, O_RDONLY | O_NOFOLLOW);
    if (fd < 0)
        return fd;
    bytes->clear();
    struct stat st;
    const qint64 size = ::fstat(fd, &st) == 0 ? qint64(st.st_size) : 0;
    if (maxBytes >= 0 && size > maxBytes) {
        close(fd);
        return -EFBIG;
    }
    if (size > 0)
        bytes->reserve(qsizetype(size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int error = errno;
            close(fd);
            return -error;
        }
        if (n == 0)
            break;
        // The file can grow after fstat or report a size of 0, so the limit is checked on the real
        // data too: with a limit of 100, 90 bytes held and 20 just read, 110 is over.
        if (maxBytes >= 0 && bytes->size() + n > maxBytes) {
            close(fd);
            bytes->clear();
            return -EFBIG;
        }
        bytes->append(buffer, n);
    }
    close(fd);
    return 0;
}

int FileSystem::tryLock(int fd)
{
    return result(::flock(fd, LOCK_EX | LOCK_NB));
}

bool FileSystem::caseInsensitive(const QByteArray &path)
{
    // Volumes that compare names without regard to case (statfs f_type).
    constexpr unsigned long msdos = 0x4d44, exfat = 0x2011bab0, cifs = 0xff534d42, smb2 = 0xfe534d42, smb = 0x517b;
    constexpr int caseFoldFlag = 0x40000000; // FS_CASEFOLD_FL: an ext4 or f2fs folder made case-insensitive
    QByteArray folder = path;
    struct statfs volume;
    // Climbs until statfs succeeds: "/a/b/c" becomes "/a/b", "/a" and then "/", where the minimum
    // length of 1 keeps the root slash. A relative name without a slash gives up with false.
    while (::statfs(folder.constData(), &volume) != 0) {
        const qsizetype slash = folder.lastIndexOf('/');
        if (slash < 0 || folder.size() <= 1)
            return false;
        folder.truncate(std::max<qsizetype>(slash, 1));
    }
    switch (static_cast<unsigned long>(volume.f_type)) {
    case msdos:
    case exfat:
    case cifs:
    case smb2:
    case smb:
        return true;
    default:
        break;
    }
    // Other volumes can fold case per folder, so the folder's own flags are asked; a path that
    // isn't a directory, or a volume without these flags, counts as case-sensitive.
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    int flags = 0;
    const bool folded = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & caseFoldFlag) != 0;
    ::close(fd);
    return folded;
}

QString FileSystem::describe(int negativeErrno)
{
    return QString::fromLocal8Bit(std::strerror(-negativeErrno));
}
