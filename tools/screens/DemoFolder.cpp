/*
 * Fills a folder with empty files in eight repeating name patterns, spread over the root and its
 * subfolders.
 */
#include "DemoFolder.h"

#include <QDir>
#include <QFile>

namespace DemoFolder {

bool write(const QString &root, int count)
{
    // The root is listed three times among six, so it gets about half of the files.
    const QStringList folders = {QString(), QString(), QString(), QStringLiteral("Old"), QStringLiteral("Old/2024"),
                                 QStringLiteral("Invoices")};
    for (const QString &folder : folders) {
        if (!QDir().mkpath(root + QLatin1Char('/') + folder))
            return false;
    }
    for (int i = 0; i < count; ++i) {
        QString name;
        switch (i % 8) {
        case 0: name = QStringLiteral("IMG_%1.JPG").arg(i, 5, 10, QLatin1Char('0')); break;
        // Days stop at 28 to be valid in every month; file 25 becomes "Screenshot 2024-02-26 at
        // 10.25.00.png".
        case 1: name = QStringLiteral("Screenshot 2024-%1-%2 at 10.%3.00.png").arg(1 + i % 12, 2, 10, QLatin1Char('0')).arg(1 + i % 28, 2, 10, QLatin1Char('0')).arg(i % 60, 2, 10, QLatin1Char('0')); break;
        case 2: name = QStringLiteral("invoice-%1.pdf").arg(i); break;
        case 3: name = QStringLiteral("report final (%1).docx").arg(i); break;
        case 4: name = QStringLiteral("setup-%1.deb").arg(i); break;
        case 5: name = QStringLiteral("Untitled %1.txt").arg(i); break;
        case 6: name = QStringLiteral("scan%1.pdf").arg(i); break;
        default: name = QStringLiteral("notes %1.md").arg(i); break;
        }
        // Each run of eight files shares a folder, which therefore gets every pattern: file 29 is
        // "Untitled 29.txt" in "Old", at position 3.
        const QString folder = folders.at((i / 8) % folders.size());
        QFile file(root + QLatin1Char('/') + (folder.isEmpty() ? name : folder + QLatin1Char('/') + name));
        // Opening is enough to create the file, and empties one already there.
        if (!file.open(QIODevice::WriteOnly))
            return false;
    }
    return true;
}

}
