#include "Models/ScanSummary.h"

#include "Platform/Text.h"
#include "Services/MessScore.h"

#include <QDir>
#include <QHash>

#include <algorithm>
#include <vector>

ScanSummary::ScanSummary(QList<FolderScan> scans)
    : folders(std::move(scans))
{
    const QList<ScannedFile> files = uniqueFiles(folders);
    for (const ScannedFile &f : files)
        ++totals[f.kind];
    totalFiles = files.size();
    overall = MessScore::reading(files);
    text = MessScore::summaryText(folders, overall);
    tips = MessScore::tips(files);
}

QList<ScannedFile> ScanSummary::uniqueFiles(const QList<FolderScan> &scans)
{
    qsizetype capacity = 0;
    for (const FolderScan &scan : scans)
        capacity += scan.files.size();

    QHash<QString, qsizetype> slotOfKey;
    slotOfKey.reserve(capacity);
    std::vector<const ScannedFile *> kept;
    kept.reserve(size_t(capacity));
    for (const FolderScan &scan : scans) {
        for (const ScannedFile &file : scan.files) {
            const QString key = Text::nfc(QDir::cleanPath(file.url)).toLower();
            const auto found = slotOfKey.constFind(key);
            if (found == slotOfKey.constEnd()) {
                slotOfKey.insert(key, qsizetype(kept.size()));
                kept.push_back(&file);
            } else if (file.depth > kept[size_t(*found)]->depth) {
                kept[size_t(*found)] = &file;
            }
        }
    }

    struct Keyed {
        QString path;
        const ScannedFile *file;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(kept.size());
    for (const ScannedFile *file : kept)
        keyed.push_back({Text::nfc(file->url), file});
    std::sort(keyed.begin(), keyed.end(),
              [](const Keyed &a, const Keyed &b) { return Text::compareCodePoints(a.path, b.path) < 0; });

    QList<ScannedFile> out;
    out.reserve(qsizetype(keyed.size()));
    for (const Keyed &k : keyed)
        out.append(*k.file);
    return out;
}
