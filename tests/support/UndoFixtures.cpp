/*
 * Sets up a folder to change and turns folder contents into maps from relative path to bytes. A
 * tree read from disk and one replayed from a journal share the same form for files and folders,
 * so a test can compare them.
 */
#include "UndoFixtures.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

// tmpfs where there is one: the engine fsyncs every step, and the tests are
// about what lands where, not about the disk's speed.
static QString sandboxTemplate()
{
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    return shm.isDir() && shm.isWritable() ? QStringLiteral("/dev/shm/nimbrel-test-XXXXXX") : QString();
}

// The directory has to come first, as both paths are built from it. Only the root is created here,
// not the store folder.
UndoSandbox::UndoSandbox()
    : m_dir(sandboxTemplate().isEmpty() ? QTemporaryDir() : QTemporaryDir(sandboxTemplate())), m_root(m_dir.path() + QStringLiteral("/Downloads")), m_store(m_dir.path() + QStringLiteral("/data/Nimbrel/Undo"))
{
    QDir().mkpath(m_root);
}

QString UndoSandbox::file(const QString &relative, const QByteArray &content) const
{
    const QString full = path(relative);
    QDir().mkpath(QFileInfo(full).path());
    QFile out(full);
    // By default the content is the file's starting path, so a moved file still tells where it
    // came from.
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
        // Expects a root without a trailing slash: under "/t/Downloads", "/t/Downloads/Old/a.txt"
        // becomes "Old/a.txt".
        const QString relative = info.filePath().mid(root.size() + 1);
        // Links are tested first because isDir() follows them; a link to a folder would otherwise
        // pass for a folder.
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
    // An unreadable file looks the same as an empty one.
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

QMap<QString, QByteArray> undoReplay(QMap<QString, QByteArray> tree, const UndoBatch &batch, const QString &root)
{
    // Order matters, as a step may start where an earlier one ended: a to b, then b to c, leaves
    // a's content at c. A source that is not in the tree gives an empty entry at the target.
    // Moving a folder's path does not carry its children along.
    for (const UndoAction &action : batch.actions) {
        const QString to = action.toPath.mid(root.size() + 1);
        if (action.kind == UndoAction::Kind::createDirectory)
            tree.insert(to + QLatin1Char('/'), {});
        else
            tree.insert(to, tree.take(action.fromPath.mid(root.size() + 1)));
    }
    return tree;
}

std::string undoDescribe(const QMap<QString, QByteArray> &tree)
{
    std::string out;
    for (auto it = tree.cbegin(); it != tree.cend(); ++it)
        out += it.key().toStdString() + "=" + it.value().toStdString() + "\n";
    return out;
}
