#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <functional>
#include <sys/types.h>

// The one seam over every file-system call that changes or inspects the
// user's folders and the undo journals. Calls mirror the *at system calls and
// return a non-negative value on success or -errno on failure, so a test
// implementation can fail any single call with a chosen error.
class FileSystem
{
public:
    enum class Op { open, stat, rename, link, unlink, mkdir, rmdir, write, fsync, replace, realPath, list, read };

    struct Stat
    {
        dev_t device = 0;
        ino_t inode = 0;
        mode_t mode = 0;
        nlink_t links = 1;
        bool isDirectory() const;
        bool isRegular() const;
        bool isSymLink() const;
        bool sameItem(const Stat &other) const { return device == other.device && inode == other.inode; }
    };

    virtual ~FileSystem() = default;

    // The system itself.
    static FileSystem &real();

    // openat(); `flags` as for open(2), O_CLOEXEC is always added.
    virtual int open(int dirFd, const QByteArray &name, int flags, mode_t mode = 0);
    virtual void close(int fd);
    // fstatat() without following a final symbolic link; an empty name stats dirFd itself.
    virtual int stat(int dirFd, const QByteArray &name, Stat *out);
    // renameat2(RENAME_NOREPLACE): never replaces an existing item.
    virtual int renameNoReplace(int fromDir, const QByteArray &from, int toDir, const QByteArray &to);
    virtual int link(int fromDir, const QByteArray &from, int toDir, const QByteArray &to);
    virtual int unlink(int dirFd, const QByteArray &name);
    virtual int mkdir(int dirFd, const QByteArray &name, mode_t mode);
    virtual int rmdir(int dirFd, const QByteArray &name);
    virtual int write(int fd, const QByteArray &bytes);
    virtual int fsync(int fd);
    // renameat() that may replace: only ever used for Nimbrel's own journal files.
    virtual int replace(int fromDir, const QByteArray &from, int toDir, const QByteArray &to);
    // realpath(); empty on failure.
    virtual QByteArray realPath(const QByteArray &path);
    // Names directly inside a folder ("." and ".." left out).
    virtual int list(const QByteArray &path, QList<QByteArray> *names);
    // The whole file, without following a final link; -EFBIG when it holds
    // more than `maxBytes` (when that is not negative), without reading it.
    virtual int read(const QByteArray &path, QByteArray *bytes, qint64 maxBytes = -1);
    // flock(LOCK_EX | LOCK_NB): fails with -EWOULDBLOCK while another holder has it.
    virtual int tryLock(int fd);
    // True when the volume matches names in this folder without regard to
    // letter case (FAT, exFAT, SMB shares, case-folding ext4 folders). A path
    // that doesn't exist yet takes the rule of its nearest existing parent.
    virtual bool caseInsensitive(const QByteArray &path);

    static QString describe(int negativeErrno);
};
