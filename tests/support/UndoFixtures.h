#pragma once

#include "Models/PlannedChange.h"
#include "Models/UndoModels.h"

#include <QMap>
#include <QString>
#include <QTemporaryDir>

// A real temporary folder with a chosen root and an undo store beside it.
class UndoSandbox
{
public:
    UndoSandbox();

    QString root() const { return m_root; }
    QString storeDir() const { return m_store; }
    QString path(const QString &relative) const { return m_root + QLatin1Char('/') + relative; }

    // Writes a file (parents made) whose content is `content` or its own name.
    QString file(const QString &relative, const QByteArray &content = {}) const;
    QString folder(const QString &relative) const;

    // Relative path -> content of every regular file below the root; folders as "dir/".
    QMap<QString, QByteArray> tree() const;

    // A row that renames `relative` to `newName` inside `destination`.
    PlannedChange change(const QString &relative, const QString &newName, const QString &destination = {}) const;

private:
    QTemporaryDir m_dir;
    QString m_root;
    QString m_store;
};

// Relative path -> content for every regular file under `root`; folders end in "/".
QMap<QString, QByteArray> undoTreeOf(const QString &root);
QByteArray undoReadFile(const QString &path);
// "path=content" lines, for readable failure messages.
std::string undoDescribe(const QMap<QString, QByteArray> &tree);

// The tree `before` with the journal's steps played forward: what the disk
// must hold when the journal tells the truth. Paths in `batch` are absolute.
QMap<QString, QByteArray> undoReplay(QMap<QString, QByteArray> before, const UndoBatch &batch, const QString &root);
