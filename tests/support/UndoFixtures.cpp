#include "UndoFixtures.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

UndoSandbox::UndoSandbox()
    : m_root(m_dir.path() + QStringLiteral("/Downloads")), m_store(m_dir.path() + QStringLiteral("/data/Nimbrel/Undo"))
{
    QDir().mkpath(m_root);
}

QString UndoSandbox::file(const QString &relative, const QByteArray &content) const
{
    const QString full = path(relative);
    QDir().mkpath(QFileInfo(full).path());
    QFile out(full);
    if (out.open(QIODevice::WriteOnly))
        out.write(content.isEmpty() ? relative.toUtf8() : content);
    return full;
}

QString UndoSandbox::folder(const QString &relative) const
{
    QDir().mkpath(path(relative));
    return path(relative);
}

QMap<QString, QByteArray> UndoSandbox::tree() const
{
    return undoTreeOf(m_root);
}

PlannedChange UndoSandbox::change(const QString &relative, const QString &newName, const QString &destination) const
{
    PlannedChange row;
    row.file.url = path(relative);
    row.file.name = QFileInfo(row.file.url).fileName();
    row.newName = newName;
    row.destination = destination;
    return row;
}

QMap<QString, QByteArray> undoTreeOf(const QString &root)
{
    QMap<QString, QByteArray> entries;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        const QString relative = info.filePath().mid(root.size() + 1);
        if (info.isSymLink())
            entries.insert(relative + QStringLiteral("@"), info.symLinkTarget().toUtf8());
        else if (info.isDir())
            entries.insert(relative + QLatin1Char('/'), {});
        else
            entries.insert(relative, undoReadFile(info.filePath()));
    }
    return entries;
}

QByteArray undoReadFile(const QString &path)
{
    QFile in(path);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}
