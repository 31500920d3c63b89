/*
 * Looks up, names and moves files without replacing anything, through a FileSystem passed to each
 * function that touches the disk. Low-level steps return 0, a descriptor or a negative errno;
 * move() turns failures into sentences, while the status functions fold them into an empty
 * optional. Items below a given root are reached through openFolder(), which walks down one
 * component at a time and returns a descriptor for the item's folder; isInside() compares resolved
 * paths instead. move() holds two such descriptors and leaves the renaming to renameNoReplace().
 */
#include "Services/FileOps.h"

#include "Models/UndoModels.h"
#include "Services/NameSafety.h"

#include <QDir>
#include <QFile>
#include <QUuid>

#include <cerrno>
#include <fcntl.h>

namespace FileOps {

QByteArray encoded(const QString &path)
{
    return QFile::encodeName(path);
}

QString quoted(const QString &name)
{
    return QStringLiteral("“") + name + QStringLiteral("”");
}

namespace {

// Closes a descriptor when it goes out of scope.
struct Fd
{
    FileSystem &fs;
    int fd;
    // The FileSystem is held by reference and must outlive this object; a copy would close the
    // same descriptor a second time.
    ~Fd() { fs.close(fd); }
};

QString alreadyNamed(const QString &to)
{
    return QStringLiteral("something is already named ") + quoted(lastComponent(to)) + QStringLiteral(" there");
}

// An empty result means the target name is taken. Only the callers know that name, so they put
// alreadyNamed() in its place.
QString describeMoveError(int error)
{
    if (error == -EXDEV)
        return QStringLiteral("it would have to be copied to another drive");
    if (error == -EEXIST || error == -ENOTEMPTY)
        return {};
    return FileSystem::describe(error);
}

}

std::optional<FileSystem::Stat> status(const QString &path, FileSystem &fs)
{
    FileSystem::Stat st;
    // Any failure gives an empty result, so a path that can't be looked at counts as absent, just
    // like one that isn't there.
    if (fs.stat(AT_FDCWD, encoded(path), &st) != 0)
        return std::nullopt;
    return st;
}

bool exists(const QString &path, FileSystem &fs)
{
    return status(path, fs).has_value();
}

std::optional<FileType> fileType(const QString &path, FileSystem &fs)
{
    const auto st = status(path, fs);
    if (!st)
        return std::nullopt;
    if (st->isSymLink())
        return FileType::symbolicLink;
    if (st->isDirectory())
        return FileType::directory;
    if (st->isRegular())
        return FileType::regular;
    return FileType::other;
}

bool isInside(const QString &path, const QString &root, FileSystem &fs)
{
    const QByteArray realRoot = fs.realPath(encoded(root));
    const QByteArray realItem = fs.realPath(encoded(path));
    if (realRoot.isEmpty() || realItem.isEmpty())
        return false;
    const QString rootText = QDir::cleanPath(QFile::decodeName(realRoot));
    const QString itemText = QDir::cleanPath(QFile::decodeName(realItem));
    // The slash keeps /data/photos2 from passing as inside /data/photos. For a root of "/" the
    // root's own text equals the prefix, so the length is compared as well to leave the root
    // itself out.
    const QString prefix = rootText.endsWith(QLatin1Char('/')) ? rootText : rootText + QLatin1Char('/');
    return itemText.startsWith(prefix) && itemText.size() > prefix.size();
}

bool isCaseOnlyRename(const QString &from, const QString &to)
{
    const QString a = lastComponent(from);
    const QString b = lastComponent(to);
    return parentPath(from) == parentPath(to) && a != b && a.toLower() == b.toLower();
}

bool isSameItem(const QString &a, const QString &b, FileSystem &fs)
{
    const auto first = status(a, fs);
    const auto second = first ? status(b, fs) : std::nullopt;
    return first && second && first->sameItem(*second);
}

bool isSameItemCaseChange(const QString &from, const QString &to, FileSystem &fs)
{
    return isCaseOnlyRename(from, to) && isSameItem(from, to, fs);
}

std::optional<FileSystem::Stat> statusIn(const QString &root, const QString &path, FileSystem &fs)
{
    FileSystem::Stat st;
    // The root's parent lies above the root, where openFolder() refuses to go, so the root itself
    // is looked up by its path.
    if (path == root && !root.isEmpty())
        return fs.stat(AT_FDCWD, encoded(root), &st) == 0 ? std::optional(st) : std::nullopt;
    const int dir = openFolder(root, parentPath(path), fs);
    if (dir < 0)
        return std::nullopt;
    const int found = fs.stat(dir, encoded(lastComponent(path)), &st);
    fs.close(dir);
    return found == 0 ? std::optional(st) : std::nullopt;
}

bool existsIn(const QString &root, const QString &path, FileSystem &fs)
{
    return statusIn(root, path, fs).has_value();
}

bool isSameItemCaseChangeIn(const QString &root, const QString &from, const QString &to, FileSystem &fs)
{
    if (!isCaseOnlyRename(from, to))
        return false;
    const auto first = statusIn(root, from, fs);
    const auto second = first ? statusIn(root, to, fs) : std::nullopt;
    return first && second && first->sameItem(*second);
}

QString parentPath(const QString &path)
{
    // "/a" gives "/", while a bare name has no parent and gives an empty string.
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return {};
    return slash == 0 ? QStringLiteral("/") : path.left(slash);
}

QString lastComponent(const QString &path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString temporaryName()
{
    return QStringLiteral(".tidy-") + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

int openFolder(const QString &root, const QString &folder, FileSystem &fs)
{
    // O_PATH gives a descriptor that serves as a starting point for *at calls without needing read
    // permission on the folder.
    constexpr int flags = O_PATH | O_DIRECTORY | O_NOFOLLOW;
    // Nothing outside the root, and no "..", "." or empty step out of it.
    if (root.isEmpty() || (folder != root && !UndoJournal::isStrictlyInside(folder, root)))
        return -EPERM;
    int fd = fs.open(AT_FDCWD, encoded(root), flags);
    if (fd < 0 || folder == root)
        return fd;
    const QString base = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
    // With root /r and folder /r/a/b the parts are "a" and "b", each opened relative to the one
    // before. The check above has ruled out parts that would step elsewhere.
    const QStringList parts = folder.mid(base.size()).split(QLatin1Char('/'));
    for (const QString &part : parts) {
        const int next = fs.open(fd, encoded(part), flags);
        // The child's descriptor doesn't depend on its parent's. Closing the parent before the
        // test means a failed step leaves nothing open.
        fs.close(fd);
        if (next < 0)
            return next;
        fd = next;
    }
    return fd;
}

int renameNoReplace(int fromDir, const QByteArray &from, int toDir, const QByteArray &to, FileSystem &fs)
{
    const int result = fs.renameNoReplace(fromDir, from, toDir, to);
    if (result != -EINVAL && result != -ENOSYS)
        return result;
    // No RENAME_NOREPLACE here: a hard link cannot replace either, but only works for files.
    FileSystem::Stat st;
    // Folders and symbolic links get the rename's own error back, since the fallback is meant for
    // regular files alone.
    if (fs.stat(fromDir, from, &st) != 0 || !st.isRegular())
        return result;
    if (const int linked = fs.link(fromDir, from, toDir, to); linked != 0)
        return linked;
    if (const int unlinked = fs.unlink(fromDir, from); unlinked != 0) {
        // The file has both names at this point. Taking the new one away restores the starting
        // state, and the caller gets the error that stopped the move.
        fs.unlink(toDir, to);
        return unlinked;
    }
    return 0;
}

std::optional<MoveError> move(const QString &from, const QString &to, const QString &root, const QString &temporary,
                              FileSystem &fs)
{
    // Both folders stay open until the end, so every later step acts on these very folders even if
    // their paths are changed meanwhile.
    const Fd fromDir{fs, openFolder(root, parentPath(from), fs)};
    if (fromDir.fd < 0)
        return MoveError{FileSystem::describe(fromDir.fd)};
    const Fd toDir{fs, openFolder(root, parentPath(to), fs)};
    if (toDir.fd < 0)
        return MoveError{FileSystem::describe(toDir.fd)};
    const QByteArray fromName = encoded(lastComponent(from));
    const QByteArray toName = encoded(lastComponent(to));

    FileSystem::Stat source, target;
    if (const int missing = fs.stat(fromDir.fd, fromName, &source); missing != 0)
        return MoveError{FileSystem::describe(missing)};
    // This lookup only picks the route. If the target appears right after it, renameNoReplace()
    // still refuses with -EEXIST, and the empty text becomes the "already named" message.
    if (fs.stat(toDir.fd, toName, &target) != 0) {
        const int moved = renameNoReplace(fromDir.fd, fromName, toDir.fd, toName, fs);
        if (moved == 0)
            return std::nullopt;
        const QString text = describeMoveError(moved);
        return MoveError{text.isEmpty() ? alreadyNamed(to) : text};
    }
    // Only a change of letter case of this very item may pass an existing target.
    if (!isCaseOnlyRename(from, to) || !source.sameItem(target))
        return MoveError{alreadyNamed(to)};
    // Where letter case is ignored, Notes.txt and notes.txt are one entry, and a direct rename
    // would be refused as taken. The item therefore steps aside to the temporary name first, which
    // frees the entry.
    const QByteArray tempName = encoded(temporary.isEmpty() ? temporaryName() : temporary);
    if (const int first = renameNoReplace(fromDir.fd, fromName, fromDir.fd, tempName, fs); first != 0)
        return MoveError{describeMoveError(first).isEmpty() ? alreadyNamed(to) : describeMoveError(first)};
    // If the two names were separate hard links of one file, the target still exists here: the
    // rename is refused and the next line gives the item its old name back.
    if (const int second = renameNoReplace(fromDir.fd, tempName, toDir.fd, toName, fs); second != 0) {
        renameNoReplace(fromDir.fd, tempName, fromDir.fd, fromName, fs);
        const QString text = describeMoveError(second);
        return MoveError{text.isEmpty() ? alreadyNamed(to) : text};
    }
    return std::nullopt;
}

std::optional<QString> uniqueName(const QString &name, const QString &folder, FileSystem &fs, int limit)
{
    const QString base = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    QString candidate = name;
    for (int counter = 2; exists(base + candidate, fs); ++counter) {
        // With a limit of 3, the name itself, _2 and _3 are tried. Nothing is reserved, so the
        // free name can be taken before the caller uses it.
        if (counter > limit)
            return std::nullopt;
        // A name at the length limit makes room for its counter in the stem;
        // only an "extension" that leaves no room at all is cut instead.
        const QString suffix = QLatin1Char('_') + QString::number(counter);
        // The suffix is put on the original name each time, giving _2 and then _3, never _2_3. It
        // is plain ASCII, so its length in characters is also its length in bytes: "_12" takes 3
        // from the limit.
        const auto fitted = NameSafety::withSuffixKeepingExtension(name, suffix);
        candidate = fitted ? *fitted
                           : NameSafety::fittedToBytes(name, NameSafety::maxNameBytes - int(suffix.size())) + suffix;
    }
    return candidate;
}

}
