#pragma once

#include "Platform/FileSystem.h"

#include <QString>

#include <optional>

// File operations shared by applying and undoing. Paths are absolute. Every
// call goes through a FileSystem so tests can fail any one of them.
namespace FileOps {

enum class FileType { regular, directory, symbolicLink, other };

struct MoveError
{
    QString message;
};

// lstat(): a dangling symbolic link exists.
bool exists(const QString &path, FileSystem &fs = FileSystem::real());
std::optional<FileSystem::Stat> status(const QString &path, FileSystem &fs = FileSystem::real());
std::optional<FileType> fileType(const QString &path, FileSystem &fs = FileSystem::real());
// The item is below the root once links are resolved in both; a vanished root holds nothing.
bool isInside(const QString &path, const QString &root, FileSystem &fs = FileSystem::real());
// Same parent folder, names that differ only in letter case.
bool isCaseOnlyRename(const QString &from, const QString &to);
// Both paths name one item (same device and inode).
bool isSameItem(const QString &a, const QString &b, FileSystem &fs = FileSystem::real());
// A case-only rename of one item, which goes through a temporary name.
bool isSameItemCaseChange(const QString &from, const QString &to, FileSystem &fs = FileSystem::real());

// The same questions asked from the root down: the item's folder is opened
// through openFolder(), so no link below the root is followed and nothing
// outside it is looked at.
std::optional<FileSystem::Stat> statusIn(const QString &root, const QString &path, FileSystem &fs);
bool existsIn(const QString &root, const QString &path, FileSystem &fs);
bool isSameItemCaseChangeIn(const QString &root, const QString &from, const QString &to, FileSystem &fs);

QString parentPath(const QString &path);
QString lastComponent(const QString &path);
// The bytes the file system knows a path by.
QByteArray encoded(const QString &path);
// A file or folder name as the sentences show it: in curly quotes.
QString quoted(const QString &name);
// ".tidy-" + a fresh upper-case UUID
QString temporaryName();

// Opens a folder for *at calls: the root itself or a folder strictly below it
// (anything else is -EPERM). Below `root`, every component is opened with
// O_NOFOLLOW, so a component swapped for a symbolic link is never followed.
// Returns a descriptor or -errno.
int openFolder(const QString &root, const QString &folder, FileSystem &fs = FileSystem::real());

// renameat2(RENAME_NOREPLACE), with link + unlink for regular files where the
// file system lacks it. Never replaces, never copies.
int renameNoReplace(int fromDir, const QByteArray &from, int toDir, const QByteArray &to, FileSystem &fs);

// Moves without ever overwriting. A case-only rename of one item goes through
// `temporary` (a name in the same folder; made up when empty).
std::optional<MoveError> move(const QString &from, const QString &to, const QString &root,
                              const QString &temporary = {}, FileSystem &fs = FileSystem::real());

// The name, or the first free "stem_N.ext" from N = 2, the stem shortened when
// the name would pass 255 bytes; none after `limit` tries.
std::optional<QString> uniqueName(const QString &name, const QString &folder, FileSystem &fs = FileSystem::real(),
                                  int limit = 10000);

}
