#include "Models/ScanSummary.h"

#include "Platform/Text.h"
#include "Services/MessScore.h"

#include <QDir>
#include <optional>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// A file's identity across folders is its path with "." and ".." resolved,
// in NFC, lower-cased. Most paths are plain ASCII without dot components:
// for those the identity is the lower-cased path, hashed here without ever
// being built; other paths build it once.
struct Identity {
    quint64 hash = 0;
    QString text; // built only for paths that are not plain
    QString orderPath; // the path in NFC
    bool slowOrder = false; // holds units from U+D800 up: UTF-16 order may differ from code points
};

// Four UTF-16 units per step; the identity's units are fed in order, so a
// plain path and a built identity with the same text hash alike.
struct Hasher {
    quint64 h = 0x9E3779B97F4A7C15ull;
    quint64 word = 0;
    int filled = 0;

    void add(char16_t unit)
    {
        word |= quint64(unit) << (16 * filled);
        if (++filled == 4) {
            h = (h ^ word) * 0xff51afd7ed558ccdull;
            h ^= h >> 29;
            word = 0;
            filled = 0;
        }
    }
    quint64 result(qsizetype length) const { return ((h ^ word) + quint64(length)) * 0xc4ceb9fe1a85ec53ull; }
};

// Hashes the lower-cased path in the same pass that checks it is plain
// (ASCII, no "." or ".." components, no doubled or trailing slash).
bool plainHash(const QString &path, quint64 &hash)
{
    const char16_t *p = reinterpret_cast<const char16_t *>(path.constData());
    const qsizetype n = path.size();
    if (n == 0 || p[n - 1] == u'/')
        return false;
    Hasher hasher;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = p[i];
        if (u >= 0x80 || (u == u'/' && i + 1 < n && (p[i + 1] == u'.' || p[i + 1] == u'/')))
            return false;
        hasher.add((u >= u'A' && u <= u'Z') ? char16_t(u + 32) : u);
    }
    hash = hasher.result(n);
    return true;
}

QString identityText(const QString &path)
{
    quint64 ignored;
    return plainHash(path, ignored) ? path.toLower() : Text::nfc(QDir::cleanPath(path)).toLower();
}

Identity identityOf(const QString &path)
{
    Identity id;
    if (plainHash(path, id.hash)) {
        id.orderPath = path;
        return id;
    }
    id.text = Text::nfc(QDir::cleanPath(path)).toLower();
    Hasher hasher;
    for (const QChar c : std::as_const(id.text))
        hasher.add(c.unicode());
    id.hash = hasher.result(id.text.size());
    id.orderPath = Text::nfc(path);
    for (const QChar c : std::as_const(id.orderPath))
        id.slowOrder = id.slowOrder || c.unicode() >= 0xD800;
    return id;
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
    std::vector<Kept> kept;
    kept.reserve(size_t(capacity));
    // An open-addressed table of (hash, slot); equal hashes are checked on
    // the identity texts, so a collision never merges two files.
    size_t tableSize = 16;
    while (tableSize < size_t(capacity) * 2)
        tableSize *= 2;
    struct Cell {
        quint64 hash = 0;
        size_t slot = SIZE_MAX;
    };
    std::vector<Cell> table(tableSize);
    for (const FolderScan &scan : scans) {
        for (const ScannedFile &file : scan.files) {
            Identity id = identityOf(file.url);
            QString text = id.text;
            size_t at = size_t(id.hash) & (tableSize - 1);
            std::optional<size_t> slot;
            for (; table[at].slot != SIZE_MAX; at = (at + 1) & (tableSize - 1)) {
                if (table[at].hash != id.hash)
                    continue;
                if (text.isNull())
                    text = identityText(file.url);
                if (identityText(kept[table[at].slot].file->url) == text) {
                    slot = table[at].slot;
                    break;
                }
            }
            if (!slot) {
                table[at] = {id.hash, kept.size()};
                kept.push_back({&file, std::move(id.orderPath), id.slowOrder});
            } else if (file.depth > kept[*slot].file->depth) {
                kept[*slot] = {&file, std::move(id.orderPath), id.slowOrder};
            }
        }
    }

    // All paths usually start with the same folder: compare what follows it.
    // Below U+D800 UTF-16 order is code-point order, and Qt compares that fast.
    qsizetype shared = kept.empty() ? 0 : kept.front().path.size();
    for (const Kept &k : kept) {
        const QStringView first(kept.front().path);
        const QStringView path(k.path);
        qsizetype i = 0;
        const qsizetype n = std::min(shared, path.size());
        while (i < n && first[i] == path[i])
            ++i;
        shared = i;
    }
    // Never split a surrogate pair: the tie-break must see whole code points.
    if (shared > 0 && QChar::isHighSurrogate(kept.front().path[shared - 1].unicode()))
        --shared;
    std::sort(kept.begin(), kept.end(), [shared](const Kept &a, const Kept &b) {
        const QStringView x = QStringView(a.path).mid(shared);
        const QStringView y = QStringView(b.path).mid(shared);
        if (!a.slowOrder && !b.slowOrder)
            return x.compare(y) < 0;
        return Text::compareCodePoints(x, y) < 0;
    });

    QList<ScannedFile> out;
    out.reserve(qsizetype(kept.size()));
    for (const Kept &k : kept)
        out.append(*k.file);
    return out;
}
