/*
 * Puts a test in control of one file system call. Each override asks next() first: a non-zero
 * result goes straight back to the caller and the real operation is not run, while 0 hands the
 * same arguments to the base class. The counters live as long as the object, so calls are numbered
 * from its construction.
 */
#include "FaultyFileSystem.h"

int FaultyFileSystem::next(Op op)
{
    const int total = ++m_total;
    const int count = ++m_counts[int(op)];
    // A call of another operation compares 0 with m_k, which cannot match a 1-based k. With write
    // and k = 2, the calls open, write, write fire on the second write, although the total is then
    // 3. The flag is exchanged only after a match.
    if ((m_op == any ? total : op == m_op ? count : 0) != m_k || m_fired.exchange(true))
        return 0;
    // The hook runs before the error is returned, so it can change the disk at exactly this point.
    if (m_hook)
        m_hook();
    // Errors travel as negative codes; an m_error of 0 runs the hook and still lets the call
    // through.
    return -m_error;
}

int FaultyFileSystem::open(int dirFd, const QByteArray &name, int flags, mode_t mode)
{
    const int e = next(Op::open);
    return e ? e : FileSystem::open(dirFd, name, flags, mode);
}

int FaultyFileSystem::stat(int dirFd, const QByteArray &name, Stat *out)
{
    const int e = next(Op::stat);
    return e ? e : FileSystem::stat(dirFd, name, out);
}

int FaultyFileSystem::renameNoReplace(int fromDir, const QByteArray &from, int toDir, const QByteArray &to)
{
    const int e = next(Op::rename);
    return e ? e : FileSystem::renameNoReplace(fromDir, from, toDir, to);
}

int FaultyFileSystem::link(int fromDir, const QByteArray &from, int toDir, const QByteArray &to)
{
    const int e = next(Op::link);
    return e ? e : FileSystem::link(fromDir, from, toDir, to);
}

int FaultyFileSystem::unlink(int dirFd, const QByteArray &name)
{
    const int e = next(Op::unlink);
    return e ? e : FileSystem::unlink(dirFd, name);
}

int FaultyFileSystem::mkdir(int dirFd, const QByteArray &name, mode_t mode)
{
    const int e = next(Op::mkdir);
    return e ? e : FileSystem::mkdir(dirFd, name, mode);
}

int FaultyFileSystem::rmdir(int dirFd, const QByteArray &name)
{
    const int e = next(Op::rmdir);
    return e ? e : FileSystem::rmdir(dirFd, name);
}

int FaultyFileSystem::write(int fd, const QByteArray &bytes)
{
    const int e = next(Op::write);
    return e ? e : FileSystem::write(fd, bytes);
}

int FaultyFileSystem::fsync(int fd)
{
    const int e = next(Op::fsync);
    return e ? e : FileSystem::fsync(fd);
}

int FaultyFileSystem::replace(int fromDir, const QByteArray &from, int toDir, const QByteArray &to)
{
    const int e = next(Op::replace);
    return e ? e : FileSystem::replace(fromDir, from, toDir, to);
}

QByteArray FaultyFileSystem::realPath(const QByteArray &path)
{
    // There is no code to return here, so an empty path reports the failure and the value of
    // m_error is lost.
    return next(Op::realPath) ? QByteArray() : FileSystem::realPath(path);
}

int FaultyFileSystem::list(const QByteArray &path, QList<QByteArray> *names)
{
    const int e = next(Op::list);
    return e ? e : FileSystem::list(path, names);
}

int FaultyFileSystem::read(const QByteArray &path, QByteArray *bytes, qint64 maxBytes)
{
    const int e = next(Op::read);
    return e ? e : FileSystem::read(path, bytes, maxBytes);
}
