/*
 * Builds the paths of the app's own data under the user's generic data location and keeps those
 * folders at mode 0700, by creating them that way or by narrowing ones that exist.
 */
#include "Platform/DataPaths.h"

#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace DataPaths {

QString appDataDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Nimbrel");
}

QString undoDir()
{
    return appDataDir() + QStringLiteral("/Undo");
}

QString dataFile(const QString &fileName)
{
    return appDataDir() + QLatin1Char('/') + fileName;
}

bool makePrivateFolder(const QString &folder)
{
    const QByteArray path = QFile::encodeName(folder);
    // Starting at 1 skips the leading slash: /a/b/c makes /a, then /a/b, then the whole path once
    // no slash is left.
    for (qsizetype slash = path.indexOf('/', 1); ; slash = path.indexOf('/', slash + 1)) {
        const QByteArray part = slash < 0 ? path : path.left(slash);
        if (!part.isEmpty() && ::mkdir(part.constData(), 0700) != 0 && errno != EEXIST)
            return false;
        if (slash < 0)
            break;
    }
    // EEXIST is also what a plain file of that name gives, so the result depends on a folder being
    // there.
    struct stat st;
    return ::stat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

void tighten()
{
    for (const QString &folder : {appDataDir(), undoDir()}) {
        const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        // Checked and changed through one descriptor, so both steps concern the same folder even
        // if the path is replaced meanwhile.
        struct stat st;
        if (::fstat(fd, &st) == 0 && st.st_uid == ::geteuid() && (st.st_mode & 077) != 0)
            ::fchmod(fd, 0700);
        ::close(fd);
    }
}

}
