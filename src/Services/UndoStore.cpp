#include "Services/UndoStore.h"

#include "Platform/DataPaths.h"
#include "Services/ChangeQueue.h"
#include "Services/FileOps.h"
#include "Services/JournalLog.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSet>

#include <algorithm>
#include <fcntl.h>

namespace {

const QString suffix = QStringLiteral(" Nimbrel left everything else as it is.");

QByteArray encoded(const QString &path)
{
    return QFile::encodeName(path);
}

QString quoted(const QString &text)
{
    return QStringLiteral("“") + text + QStringLiteral("”");
}

// Paths as the blockers compare them: standardised, then lower-cased.
QString compared(const QString &path)
{
    return QDir::cleanPath(path).toLower();
}

QString sentenceDate(const QDateTime &moment, const Clock &clock)
{
    const QDateTime local = moment.toTimeZone(clock.timeZone());
    const QLocale locale;
    return locale.toString(local.date(), QLocale::ShortFormat) + QStringLiteral(", ")
        + locale.toString(local.time(), QLocale::ShortFormat);
}

// Checkpoints double their spacing, so rewriting the journal along the way
// costs bytes linear in the number of steps.
struct Checkpoints
{
    qsizetype since = 0;
    qsizetype lastSize = 0;
    bool due(qsizetype size)
    {
        if (++since < std::max<qsizetype>(256, lastSize))
            return false;
        since = 0;
        lastSize = size;
        return true;
    }
};

}

UndoStore::UndoStore(QString directory, FileSystem &fs, const Clock &clock)
    : m_directory(std::move(directory)), m_fs(&fs), m_clock(&clock)
{
    while (m_directory.size() > 1 && m_directory.endsWith(QLatin1Char('/')))
        m_directory.chop(1);
}

QString UndoStore::defaultDirectory()
{
    return DataPaths::undoDir();
}

QString UndoStore::journalPath(const QUuid &id) const
{
    return m_directory + QLatin1Char('/') + UndoBatch::fileName(id);
}

QString UndoStore::logPath(const QUuid &id) const
{
    return m_directory + QLatin1Char('/') + UndoJournal::uuidText(id) + QStringLiteral(".intent");
}

bool UndoStore::save(const UndoBatch &batch, QString *error) const
{
    FileSystem &fs = *m_fs;
    auto fail = [error](int code) {
        if (error)
            *error = FileSystem::describe(code);
        return false;
    };
    // Create the folder and its missing parents, one level at a time.
    const QStringList parts = m_directory.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString path;
    for (const QString &part : parts) {
        path += QLatin1Char('/') + part;
        const int made = fs.mkdir(AT_FDCWD, encoded(path), 0755);
        if (made != 0 && made != -EEXIST)
            return fail(made);
    }
    const QString target = journalPath(batch.id);
    const QString temp = m_directory + QStringLiteral("/.") + UndoBatch::fileName(batch.id) + QStringLiteral(".new");
    const int fd = fs.open(AT_FDCWD, encoded(temp), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return fail(fd);
    int written = fs.write(fd, UndoJournal::encode(batch));
    if (written == 0)
        written = fs.fsync(fd);
    fs.close(fd);
    if (written == 0)
        written = fs.replace(AT_FDCWD, encoded(temp), AT_FDCWD, encoded(target));
    if (written != 0) {
        fs.unlink(AT_FDCWD, encoded(temp));
        return fail(written);
    }
    const int dir = fs.open(AT_FDCWD, encoded(m_directory), O_RDONLY | O_DIRECTORY);
    if (dir >= 0)
        fs.fsync(dir);
    fs.close(dir);
    return true;
}

std::optional<UndoBatch> UndoStore::load(const QUuid &id) const
{
    if (FileOps::exists(logPath(id), *m_fs))
        reconcile(id);
    return read(id);
}

std::optional<UndoBatch> UndoStore::read(const QUuid &id) const
{
    QByteArray bytes;
    if (m_fs->read(encoded(journalPath(id)), &bytes) != 0)
        return std::nullopt;
    return UndoJournal::decode(bytes);
}

void UndoStore::reconcile() const
{
    QList<QByteArray> names;
    if (m_fs->list(encoded(m_directory), &names) != 0)
        return;
    for (const QByteArray &name : names) {
        if (!name.endsWith(".intent"))
            continue;
        if (const auto id = UndoJournal::parseUuid(QFile::decodeName(name.chopped(7))))
            reconcile(*id);
    }
}

void UndoStore::reconcile(const QUuid &id) const
{
    FileSystem &fs = *m_fs;
    const QString path = logPath(id);
    const int fd = fs.open(AT_FDCWD, encoded(path), O_RDONLY);
    if (fd < 0)
        return;
    FileSystem::Stat st;
    QByteArray bytes;
    // Locked: a running apply or undo owns it. Unlinked: its owner just finished.
    const bool mine = fs.tryLock(fd) == 0 && fs.stat(fd, {}, &st) == 0 && st.links > 0;
    const auto batch = mine && fs.read(encoded(path), &bytes) == 0 ? read(id) : std::nullopt;
    if (batch) {
        const UndoBatch folded = JournalLog::fold(*batch, JournalLog::decode(bytes), fs);
        if (save(folded))
            fs.unlink(AT_FDCWD, encoded(path));
    }
    fs.close(fd);
}

QList<UndoBatch> UndoStore::loadAllRaw() const
{
    QList<QByteArray> names;
    if (m_fs->list(encoded(m_directory), &names) != 0)
        return {};
    QList<UndoBatch> batches;
    for (const QByteArray &name : names) {
        if (!name.endsWith(".json"))
            continue;
        const auto id = UndoJournal::parseUuid(QFile::decodeName(name.chopped(5)));
        if (!id)
            continue;
        if (auto batch = read(*id))
            batches.append(std::move(*batch));
    }
    std::stable_sort(batches.begin(), batches.end(),
                     [](const UndoBatch &a, const UndoBatch &b) { return a.createdAt > b.createdAt; });
    return batches;
}

QList<UndoBatch> UndoStore::loadAll() const
{
    reconcile();
    return loadAllRaw();
}

std::optional<UndoBatch> UndoStore::latestUndoable() const
{
    for (const UndoBatch &batch : loadAll()) {
        if (!batch.undoneAt && !batch.actions.isEmpty())
            return batch;
    }
    return std::nullopt;
}

QStringList UndoStore::blockers(const UndoBatch &batch) const
{
    reconcile();
    return blockers(batch, loadAllRaw());
}

QStringList UndoStore::blockers(const UndoBatch &batch, const QList<UndoBatch> &all) const
{
    if (batch.undoneAt || batch.actions.isEmpty())
        return {};
    FileSystem &fs = *m_fs;
    QSet<QString> paths;
    QStringList folders;
    for (const UndoAction &action : batch.actions) {
        paths << compared(action.fromPath) << compared(action.toPath);
        if (action.kind == UndoAction::Kind::createDirectory)
            folders << compared(action.toPath) + QLatin1Char('/');
    }
    const auto overlaps = [&](const QString &path) {
        const QString c = compared(path);
        return paths.contains(c) || std::any_of(folders.begin(), folders.end(), [&](const QString &f) { return c.startsWith(f); });
    };

    QList<UndoBatch> newer;
    for (const UndoBatch &other : all) {
        if (other.id != batch.id && other.createdAt > batch.createdAt && !other.undoneAt && !other.actions.isEmpty())
            newer.append(other);
    }
    std::stable_sort(newer.begin(), newer.end(),
                     [](const UndoBatch &a, const UndoBatch &b) { return a.createdAt < b.createdAt; });
    QStringList sentences;
    for (const UndoBatch &other : newer) {
        const bool touches = std::any_of(other.actions.begin(), other.actions.end(), [&](const UndoAction &a) {
            return overlaps(a.fromPath) || overlaps(a.toPath);
        });
        if (touches)
            sentences << QStringLiteral("A newer cleanup (") + sentenceDate(other.createdAt, *m_clock)
                    + QStringLiteral(") changed the same files or folders. Undo that one first, then this one.");
    }

    QSet<QString> occupied, vacated;
    for (auto it = batch.actions.crbegin(); it != batch.actions.crend(); ++it) {
        if (it->kind == UndoAction::Kind::createDirectory)
            continue;
        const QString t = compared(it->toPath);
        const QString f = compared(it->fromPath);
        const bool inPlace = occupied.contains(t) || (!vacated.contains(t) && FileOps::exists(it->toPath, fs));
        if (!inPlace) {
            sentences << quoted(FileOps::lastComponent(it->toPath))
                    + QStringLiteral(" isn’t where Nimbrel put it any more. It may have been moved, renamed or deleted since.");
            continue;
        }
        // A case-only rename of the very same item does not count as taken.
        const bool taken = occupied.contains(f)
            ? !FileOps::isCaseOnlyRename(it->toPath, it->fromPath)
            : !vacated.contains(f) && FileOps::exists(it->fromPath, fs)
                && !FileOps::isSameItemCaseChange(it->toPath, it->fromPath, fs);
        if (taken) {
            sentences << QStringLiteral("Something else is now called ") + quoted(FileOps::lastComponent(it->fromPath))
                    + QStringLiteral(" in the original place.");
            continue;
        }
        const auto folder = FileOps::status(FileOps::parentPath(it->fromPath), fs);
        const QString folderPath = FileOps::parentPath(it->fromPath);
        if (!folder || !folder->isDirectory()) {
            sentences << QStringLiteral("The original folder ") + quoted(FileOps::lastComponent(folderPath))
                    + QStringLiteral(" is no longer there.");
            continue;
        }
        vacated.insert(t);
        occupied.remove(t);
        occupied.insert(f);
        vacated.remove(f);
    }
    return sentences;
}

UndoResult UndoStore::undo(const QUuid &batchID) const
{
    const std::lock_guard guard(ChangeQueue::lock());
    FileSystem &fs = *m_fs;
    UndoResult result;
    reconcile();
    std::optional<UndoBatch> loaded = read(batchID);
    if (!loaded) {
        result.stoppedReason = QStringLiteral(
            "Nimbrel can’t find the undo record for this cleanup, so it can’t undo it. Your files haven’t been touched.");
        return result;
    }
    UndoBatch batch = std::move(*loaded);
    if (!batch.files) {
        batch.files = UndoFileRecord::from(batch.actions);
        save(batch);
    }
    if (const QStringList found = blockers(batch, loadAllRaw()); !found.isEmpty()) {
        result.stoppedReason = found.first() + QStringLiteral(" Nothing was moved.");
        result.remainingSteps = int(batch.actions.size());
        return result;
    }

    JournalLog log(*this, batch.id);
    if (!log.open()) {
        result.stoppedReason = QStringLiteral("Nimbrel couldn’t update its undo journal, so it didn’t start. Nothing was moved.");
        result.remainingSteps = int(batch.actions.size());
        return result;
    }
    const QString &root = batch.sourceFolderPath;
    Checkpoints checkpoints;
    std::optional<QString> stop;
    while (!batch.actions.isEmpty() && !stop) {
        const UndoAction action = batch.actions.last();
        JournalLog::Record record{JournalLog::Record::Op::undo, int(batch.actions.size() - 1), action, {}, {}, {}};
        if (action.kind == UndoAction::Kind::createDirectory) {
            if (!log.append(record)) {
                stop = QStringLiteral("Nimbrel couldn’t update its undo journal, so it stopped.");
                break;
            }
            if (const auto st = FileOps::status(action.toPath, fs)) {
                const int dir = st->isDirectory() ? FileOps::openFolder(root, FileOps::parentPath(action.toPath), fs) : -1;
                const bool removed = dir >= 0 && fs.rmdir(dir, encoded(FileOps::lastComponent(action.toPath))) == 0;
                fs.close(dir);
                (removed ? result.removedFolders : result.keptFolders) << FileOps::lastComponent(action.toPath);
            }
        } else {
            const QString &current = action.toPath;
            const QString &old = action.fromPath;
            const auto item = FileOps::status(current, fs);
            const bool caseChange = FileOps::isSameItemCaseChange(current, old, fs);
            const auto folder = FileOps::status(FileOps::parentPath(old), fs);
            if (!item) {
                stop = QStringLiteral("Nimbrel couldn’t find ") + quoted(FileOps::lastComponent(current))
                    + QStringLiteral(" where it put it. It may have been moved or renamed since.");
                break;
            }
            if (FileOps::exists(old, fs) && !caseChange) {
                stop = QStringLiteral("Something else is already named ") + quoted(FileOps::lastComponent(old))
                    + QStringLiteral(" in the original place.");
                break;
            }
            // The old folder, followed if it is a link: the move itself never follows one.
            const QByteArray realFolder = fs.realPath(encoded(FileOps::parentPath(old)));
            const auto resolved = realFolder.isEmpty() ? std::nullopt : FileOps::status(QFile::decodeName(realFolder), fs);
            if (!folder || !resolved || !resolved->isDirectory()) {
                stop = QStringLiteral("The original folder ") + quoted(FileOps::lastComponent(FileOps::parentPath(old)))
                    + QStringLiteral(" is no longer there.");
                break;
            }
            const QString temporary = caseChange ? FileOps::temporaryName() : QString();
            record.item = *item;
            if (caseChange)
                record.temporary = FileOps::parentPath(current) + QLatin1Char('/') + temporary;
            if (!log.append(record)) {
                stop = QStringLiteral("Nimbrel couldn’t update its undo journal, so it stopped.");
                break;
            }
            if (const auto error = FileOps::move(current, old, root, temporary, fs)) {
                stop = QStringLiteral("Nimbrel couldn’t move ") + quoted(FileOps::lastComponent(current)) + QStringLiteral(" back (")
                    + error->message + QStringLiteral(").");
                break;
            }
            const auto back = FileOps::status(old, fs);
            if (!back || !back->sameItem(*item) || (!FileOps::isCaseOnlyRename(current, old) && FileOps::exists(current, fs))) {
                stop = QStringLiteral("Nimbrel couldn’t confirm that ") + quoted(FileOps::lastComponent(old))
                    + QStringLiteral(" is back.");
                break;
            }
            ++result.restoredCount;
        }
        batch.actions.removeLast();
        if (checkpoints.due(batch.actions.size()))
            save(batch);
    }

    if (stop) {
        result.stoppedReason = *stop + suffix;
        log.finish(batch);
        result.remainingSteps = int(batch.actions.size());
        return result;
    }
    const QDateTime now = m_clock->now().toUTC();
    log.append({JournalLog::Record::Op::undone, 0, {}, {}, {}, now});
    batch.undoneAt = now;
    log.finish(batch);
    return result;
}
