#pragma once

#include "Platform/FileSystem.h"

#include <QByteArray>

#include <atomic>
#include <functional>

// Fails the k-th call (1-based) of one operation (or of any, with Op::any)
// with a chosen error, after running an optional hook; every other call goes
// to the system.
class FaultyFileSystem : public FileSystem
{
public:
    static constexpr Op any = Op(-1);

    FaultyFileSystem(Op op, int k, int error, std::function<void()> hook = {})
        : m_op(op), m_k(k), m_error(error), m_hook(std::move(hook)) {}

    int calls(Op op) const { return op == any ? m_total : m_counts[int(op)]; }
    bool fired() const { return m_fired; }

    int open(int dirFd, const QByteArray &name, int flags, mode_t mode = 0) override;
    int stat(int dirFd, const QByteArray &name, Stat *out) override;
    int renameNoReplace(int fromDir, const QByteArray &from, int toDir, const QByteArray &to) override;
    int link(int fromDir, const QByteArray &from, int toDir, const QByteArray &to) override;
    int unlink(int dirFd, const QByteArray &name) override;
    int mkdir(int dirFd, const QByteArray &name, mode_t mode) override;
    int rmdir(int dirFd, const QByteArray &name) override;
    int write(int fd, const QByteArray &bytes) override;
    int fsync(int fd) override;
    int replace(int fromDir, const QByteArray &from, int toDir, const QByteArray &to) override;
    QByteArray realPath(const QByteArray &path) override;
    int list(const QByteArray &path, QList<QByteArray> *names) override;
    int read(const QByteArray &path, QByteArray *bytes, qint64 maxBytes = -1) override;

private:
    // Returns the injected error for this call, or 0 to let it through.
    int next(Op op);

    Op m_op;
    int m_k;
    int m_error;
    std::function<void()> m_hook;
    std::atomic<int> m_counts[13] = {};
    std::atomic<int> m_total = 0;
    std::atomic<bool> m_fired = false;
};
