#include "Models/ScanSummary.h"

#include "Platform/Text.h"
#include "Services/MessScore.h"

#include <QDir>
#include <QHash>

#include <algorithm>
#include <vector>

namespace {

// A file's identity across folders (its path with "." and ".." resolved, in
// NFC, lower-cased) and its path in NFC for ordering.
struct Keys {
    QString identity;
    QString path;
    bool beyondBmpOrPrivate = false; // UTF-16 order may differ from code points
};

// Most paths are plain ASCII without dot components: those take one pass
// and share the path's own text.
Keys keysOf(const QString &path)
{
    const char16_t *p = reinterpret_cast<const char16_t *>(path.constData());
    const qsizetype n = path.size();
    bool plain = n > 0 && p[n - 1] != u'/';
    for (qsizetype i = 0; plain && i < n; ++i) {
        if (p[i] >= 0x80 || (p[i] == u'/' && i + 1 < n && (p[i + 1] == u'.' || p[i + 1] == u'/')))
            plain = false;
    }
    Keys keys;
    if (!plain) {
        keys.identity = Text::nfc(QDir::cleanPath(path)).toLower();
        keys.path = Text::nfc(path);
        for (const QChar c : std::as_const(keys.path))
            keys.beyondBmpOrPrivate = keys.beyondBmpOrPrivate || c.unicode() >= 0xD800;
        return keys;
    }
    keys.identity = QString(n, Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(keys.identity.data());
    for (qsizetype i = 0; i < n; ++i)
        out[i] = (p[i] >= u'A' && p[i] <= u'Z') ? char16_t(p[i] + 32) : p[i];
    keys.path = path;
    return keys;
}

} // namespace

ScanSummary::ScanSummary(QList<FolderScan> scans)
    : folders(std::move(scans))
{
    const QList<ScannedFile> files = uniqueFiles(folders);
    for (const ScannedFile &f : files)
        ++totals[f.kind];
    totalFiles = files.size();
    overall = MessScore::reading(files);
    text = MessScore::summaryText(folders, files, overall);
    tips = MessScore::tips(files);
}

QList<ScannedFile> ScanSummary::uniqueFiles(const QList<FolderScan> &scans)
{
    qsizetype capacity = 0;
    for (const FolderScan &scan : scans)
        capacity += scan.files.size();

    struct Kept {
        const ScannedFile *file;
        QString path;
        bool slowOrder;
    };
    QHash<QString, qsizetype> slotOfKey;
    slotOfKey.reserve(capacity);
    std::vector<Kept> kept;
    kept.reserve(size_t(capacity));
    for (const FolderScan &scan : scans) {
        for (const ScannedFile &file : scan.files) {
            Keys keys = keysOf(file.url);
            const auto found = slotOfKey.constFind(keys.identity);
            if (found == slotOfKey.constEnd()) {
                slotOfKey.insert(keys.identity, qsizetype(kept.size()));
                kept.push_back({&file, std::move(keys.path), keys.beyondBmpOrPrivate});
            } else if (file.depth > kept[size_t(*found)].file->depth) {
                kept[size_t(*found)] = {&file, std::move(keys.path), keys.beyondBmpOrPrivate};
            }
        }
    }

    // Below U+D800 UTF-16 order is code-point order, and Qt compares that fast.
    std::sort(kept.begin(), kept.end(), [](const Kept &a, const Kept &b) {
        if (!a.slowOrder && !b.slowOrder)
            return QStringView(a.path).compare(QStringView(b.path)) < 0;
        return Text::compareCodePoints(a.path, b.path) < 0;
    });

    QList<ScannedFile> out;
    out.reserve(qsizetype(kept.size()));
    for (const Kept &k : kept)
        out.append(*k.file);
    return out;
}
