#include "Models/ScanSummary.h"

#include "Platform/Text.h"
#include "Services/MessScore.h"

#include <QDir>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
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
            addWord(word);
            word = 0;
            filled = 0;
        }
    }
    // Four units at once, the first in the low bits; only when none is pending.
    void addWord(quint64 units)
    {
        h = (h ^ units) * 0xff51afd7ed558ccdull;
        h ^= h >> 29;
    }
    quint64 result(qsizetype length) const { return ((h ^ word) + quint64(length)) * 0xc4ceb9fe1a85ec53ull; }
};

// Hashes the lower-cased path while checking it is plain (ASCII, no "." or
// ".." components, no doubled or trailing slash), four units at a time.
bool plainHash(const QString &path, quint64 &hash)
{
    const char16_t *p = reinterpret_cast<const char16_t *>(path.constData());
    const qsizetype n = path.size();
    if (n == 0 || p[n - 1] == u'/')
        return false;
    for (qsizetype slash = path.indexOf(u'/'); slash >= 0 && slash + 1 < n; slash = path.indexOf(u'/', slash + 1)) {
        if (p[slash + 1] == u'.' || p[slash + 1] == u'/')
            return false;
    }
    Hasher hasher;
    qsizetype i = 0;
    for (; i + 4 <= n; i += 4) {
        quint64 w;
        std::memcpy(&w, p + i, sizeof w);
        if (w & 0xFF80FF80FF80FF80ull)
            return false;
        // Per 16-bit lane: bit 7 of (v + 0x3F) is set from 'A' up, that of
        // (v + 0x25) from '[' up; both lanes stay below 0x100.
        const quint64 upper = (w + 0x003F003F003F003Full) & ~(w + 0x0025002500250025ull) & 0x0080008000800080ull;
        hasher.addWord(w | (upper >> 2));
    }
    for (; i < n; ++i) {
        const char16_t u = p[i];
        if (u >= 0x80)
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
