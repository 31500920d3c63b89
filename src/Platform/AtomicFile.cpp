/*
 * Writes a file by filling a temporary one beside it and swapping it in. System calls go through
 * the given FileSystem, whose failures come back as negative errno values and are described to the
 * caller.
 */
#include "Platform/AtomicFile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>

namespace AtomicFile {

QString temporaryName(const QString &fileName)
{
    return QLatin1Char('.') + fileName + QStringLiteral(".new");
}

bool write(const QString &path, const QByteArray &data, QString *error, FileSystem &fs)
{
    auto fail = [error](int code) {
        if (error)
            *error = FileSystem::describe(code);
        return false;
    };
    const QFileInfo info(path);
    const QString folder = info.absolutePath();
    // Create the folder and its missing parents, one level at a time, the user's alone.
    const QStringList parts = folder.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString level;
    for (const QString &part : parts) {
        level += QLatin1Char('/') + part;
        // Existing levels are expected: for /home/a/b the first calls usually meet EEXIST.
        const int made = fs.mkdir(AT_FDCWD, QFile::encodeName(level), 0700);
        if (made != 0 && made != -EEXIST)
            return fail(made);
    }
    const QByteArray target = QFile::encodeName(info.absoluteFilePath());
    const QByteArray temp = QFile::encodeName(folder + QLatin1Char('/') + temporaryName(info.fileName()));
    const int fd = fs.open(AT_FDCWD, temp, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0)
        return fail(fd);
    // Holds the first failure, so a failed write or fsync skips the steps after it and the target
    // is never replaced by incomplete data.
    int written = fs.write(fd, data);
    if (written == 0)
        written = fs.fsync(fd);
    fs.close(fd);
    if (written == 0)
        written = fs.replace(AT_FDCWD, temp, AT_FDCWD, target);
    if (written != 0) {
        fs.unlink(AT_FDCWD, temp);
        return fail(written);
    }
    // The rename has already happened, so a failed folder flush does not turn the result into an
    // error.
    const int dir = fs.open(AT_FDCWD, QFile::encodeName(folder), O_RDONLY | O_DIRECTORY);
    if (dir >= 0)
        fs.fsync(dir);
    fs.close(dir);
    return true;
}

}
