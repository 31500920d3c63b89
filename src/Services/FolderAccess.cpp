#include "Services/FolderAccess.h"

#include <QDir>
#include <QSet>

namespace FolderAccess {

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

} // namespace FolderAccess
