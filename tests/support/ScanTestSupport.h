#pragma once

#include "Models/FolderScan.h"
#include "Models/ScannedFile.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QTemporaryDir>

// A record as the scanner would make it, for tests that need no disk.
ScannedFile scannedFile(const QString &path, FileKind kind, qint64 depth, bool defaultName = false,
                        bool messyName = false);

// A folder scan holding the given files, counted as the scanner counts them.
FolderScan folderScan(const QString &path, const QList<ScannedFile> &files);

// A real temporary folder tree; paths are relative to its root and may hold
// any bytes (for names that are not valid UTF-8).
class ScanTree
{
public:
    ScanTree();
    ~ScanTree();
    ScanTree(const ScanTree &) = delete;
    ScanTree &operator=(const ScanTree &) = delete;
    QString root() const { return m_dir.path(); }
    QByteArray rootBytes() const;

    void file(const QByteArray &relativePath, qint64 size = 0);
    void folder(const QByteArray &relativePath);
    void fileWithModified(const QByteArray &relativePath, const QDateTime &modified);
    void link(const QByteArray &target, const QByteArray &relativePath);
    void fifo(const QByteArray &relativePath);

private:
    QByteArray abs(const QByteArray &relativePath) const;
    QTemporaryDir m_dir;
};
