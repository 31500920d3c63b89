#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

struct statx;

// A walk over a folder tree with openat/fdopendir/statx, never following a
// symbolic link and never opening anything but directories.
namespace DirectoryWalker {

enum class ItemType { file, directory, package, symlink, special };

struct Item {
    QString path; // absolute
    QString name;
    qint64 level = 1; // 1 = directly in the walked folder
    ItemType type = ItemType::file;
    std::optional<QDateTime> created; // birth time, when the file system keeps one (UTC)
    std::optional<QDateTime> modified; // UTC
    qint64 size = 0;
    bool exactPath = true; // false when a byte of the path is not valid UTF-8
};

enum class Step { descend, skip, stop };

// Every system call the walk makes goes through here, so a test can make a
// folder vanish or refuse to open at any point. Calls return -1 and set errno
// on failure, like the system calls.
class FileSystem
{
public:
    virtual ~FileSystem() = default;
    // dirFd is AT_FDCWD only for the walked folder itself.
    virtual int openDirectory(int dirFd, const QByteArray &name);
    virtual int stat(int dirFd, const QByteArray &name, struct ::statx *out);
};

FileSystem &realFileSystem();

struct Outcome {
    bool opened = false;     // the root could be opened as a folder
    bool hadErrors = false;  // some item below could not be read
    bool stopped = false;    // the visitor stopped the walk
};

// Visits hidden-free, pre-order: each item as it is met, a folder's contents
// right after the folder when the visitor answers `descend`. Hidden items
// (names starting with ".") are never reported. Packages (folders with a
// bundle extension such as ".app") are reported as packages and never entered.
Outcome walk(const QString &root, const std::function<Step(const Item &)> &visit,
             FileSystem &fs = realFileSystem());

// True for a folder name whose extension marks it as one item (a bundle).
bool isPackageName(const QString &name);

} // namespace DirectoryWalker
