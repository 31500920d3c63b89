#include "Services/FolderAccess.h"

#include <QDir>
#include <QFile>
#include <QSet>

namespace FolderAccess {
namespace {

// Top-level folders of the system itself; nothing below them is the user's
// to tidy, except where the home folder or a user's drive is mounted there.
const QSet<QString> systemFolders = {
    QStringLiteral("bin"),  QStringLiteral("boot"),  QStringLiteral("dev"),    QStringLiteral("etc"),
    QStringLiteral("lib"),  QStringLiteral("lib32"), QStringLiteral("lib64"),  QStringLiteral("libx32"),
    QStringLiteral("opt"),  QStringLiteral("proc"),  QStringLiteral("root"),   QStringLiteral("run"),
    QStringLiteral("sbin"), QStringLiteral("snap"),  QStringLiteral("sys"),    QStringLiteral("usr"),
    QStringLiteral("var"),
};

bool below(const QString &path, const QString &folder)
{
    return path.startsWith(folder == QLatin1String("/") ? folder : folder + QLatin1Char('/'));
}

// Removable drives (/run/media/<user>/<drive>), the desktop's network
// mounts (/run/user/<uid>/gvfs/<share>) and the shared scratch space below
// /dev/shm (like /tmp) hold the user's own files.
bool userPlace(const QStringList &parts)
{
    if (parts.size() >= 3 && parts[0] == QLatin1String("dev") && parts[1] == QLatin1String("shm"))
        return true;
    if (parts.size() >= 4 && parts[0] == QLatin1String("run") && parts[1] == QLatin1String("media"))
        return true;
    return parts.size() >= 5 && parts[0] == QLatin1String("run") && parts[1] == QLatin1String("user")
        && parts[3] == QLatin1String("gvfs");
}

std::optional<QString> problemOf(const QString &path, const QStringList &homes)
{
    if (path == QLatin1String("/"))
        return QStringLiteral("its folder is the whole disk");
    for (const QString &home : homes) {
        if (path == home || below(home, path))
            return QStringLiteral("its folder is the home folder or holds it");
    }
    for (const QString &home : homes) {
        if (below(path, home))
            return std::nullopt;
    }
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (!parts.isEmpty() && systemFolders.contains(parts.first()) && !userPlace(parts))
        return QStringLiteral("its folder is a system folder");
    return std::nullopt;
}

}

FolderPicker::Request request(const std::optional<QString> &start)
{
    return {
        QStringLiteral("Scan"),
        QStringLiteral("Choose folders to scan"),
        QStringLiteral("Choose the folders Nimbrel should look at. Nimbrel only reads names, types and dates."),
        start.value_or(QDir::homePath()),
    };
}

QStringList pickFolders(FolderPicker &picker, const std::optional<QString> &start)
{
    QStringList picked;
    QSet<QString> seen;
    for (const QString &folder : picker.choose(request(start))) {
        const QString key = QDir::cleanPath(folder);
        if (seen.contains(key))
            continue;
        seen.insert(key);
        picked.append(folder);
    }
    return picked;
}

std::optional<QString> cleanupProblem(const QString &folder, FileSystem &fs)
{
    if (!folder.startsWith(QLatin1Char('/')))
        return QStringLiteral("its folder isn’t an absolute path");
    const QString path = QDir::cleanPath(folder);
    // The home folder as given and as its links resolve (/home may lead to /var/home).
    QStringList homes{QDir::cleanPath(QDir::homePath())};
    if (const QByteArray real = fs.realPath(QFile::encodeName(homes.first())); !real.isEmpty())
        homes.append(QFile::decodeName(real));
    if (const auto problem = problemOf(path, homes))
        return problem;
    // A link can name the whole disk or the home folder under another path.
    const QByteArray real = fs.realPath(QFile::encodeName(path));
    return real.isEmpty() ? std::nullopt : problemOf(QFile::decodeName(real), homes);
}

} // namespace FolderAccess
