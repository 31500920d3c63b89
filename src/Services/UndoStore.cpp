#include "Services/UndoStore.h"

#include "Platform/AtomicFile.h"
#include "Platform/DataPaths.h"
#include "Platform/IgnoredFailures.h"
#include "Services/FolderAccess.h"
#include "Services/FileOps.h"
#include "Services/JournalLog.h"
#include "Platform/LocaleText.h"
#include "Platform/ThreadPriority.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSet>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <mutex>
#include <vector>
#include <fcntl.h>

namespace {

const QString suffix = QStringLiteral(" Nimbrel left everything else as it is.");

// Journals are decoded and dry-run side by side on threads of their own,
// below the window's priority: Qt's painter splits large fills over the
// global pool, and a frame must not wait behind a journal.
QThreadPool &journalPool()
{
    static QThreadPool *const pool = new QThreadPool;
    return *pool;
}

// Only the pool's own threads give way: the thread that waits on the pool
// takes a share of the work too, and it may be the lane that moves files.
void yieldIfPooled()
{
    if (journalPool().contains(QThread::currentThread()))
        ThreadPriority::yieldToWindow();
}

using FileOps::encoded;
using FileOps::quoted;

// Paths as the blockers compare them: standardised, then lower-cased where
// the volume itself ignores letter case. On a case-sensitive volume notes.txt
// and Notes.txt are two places.
QString compared(const QString &path, bool ignoreCase)
{
    // Paths the engine wrote are already standard; skip the costly clean-up for them.
    const bool plain = !path.contains(QLatin1String("//")) && !path.contains(QLatin1String("/./"))
        && !path.contains(QLatin1String("/../")) && !path.endsWith(QLatin1Char('/')) && !path.endsWith(QLatin1String("/."))
        && !path.endsWith(QLatin1String("/.."));
    QString c = plain ? path : QDir::cleanPath(path);
    if (!ignoreCase)
        return c;
    // Lower-case ASCII in place; QString::toLower's Unicode tables only for the rest.
    char16_t *p = reinterpret_cast<char16_t *>(c.data());
    for (qsizetype i = 0, n = c.size(); i < n; ++i) {
        if (p[i] >= 0x80)
            return c.toLower();
        if (p[i] >= u'A' && p[i] <= u'Z')
            p[i] += u'a' - u'A';
    }
    return c;
}

// The dry run's view of one cleanup folder: each folder is opened from the
// root down once, as FileOps::openFolder does, and then asked by name. A dry
// run only reads, so holding the folders for its length is safe; the undo
// itself opens them again for every step.
class FolderLookups
{
public:
    FolderLookups(const QString &root, FileSystem &fs) : m_root(root), m_fs(fs) {}
    FolderLookups(const FolderLookups &) = delete;
    FolderLookups &operator=(const FolderLookups &) = delete;
    ~FolderLookups() { closeAll(); }

    std::optional<FileSystem::Stat> status(const QString &path)
    {
        if (path == m_root)
            return FileOps::statusIn(m_root, path, m_fs);
        const QString folder = FileOps::parentPath(path);
        auto fd = m_folders.constFind(folder);
        if (fd == m_folders.constEnd()) {
            // A cleanup can reach more folders than a process may hold open;
            // steps come grouped by folder, so starting afresh costs little.
            if (m_folders.size() >= maxOpenFolders)
                closeAll();
            fd = m_folders.insert(folder, FileOps::openFolder(m_root, folder, m_fs));
        }
        FileSystem::Stat st;
        if (*fd < 0 || m_fs.stat(*fd, encoded(FileOps::lastComponent(path)), &st) != 0)
            return std::nullopt;
        return st;
    }
    bool exists(const QString &path) { return status(path).has_value(); }
    // A case-only rename of one item, as FileOps::isSameItemCaseChangeIn.
    bool sameItemCaseChange(const QString &from, const QString &to)
    {
        if (!FileOps::isCaseOnlyRename(from, to))
            return false;
        const auto first = status(from);
        const auto second = first ? status(to) : std::nullopt;
        return first && second && first->sameItem(*second);
    }

private:
    static constexpr qsizetype maxOpenFolders = 128;

    void closeAll()
    {
        for (const int fd : std::as_const(m_folders)) {
            if (fd >= 0)
                m_fs.close(fd);
        }
        m_folders.clear();
    }

    const QString &m_root;
    FileSystem &m_fs;
    QHash<QString, int> m_folders;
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
    return AtomicFile::write(journalPath(batch.id), UndoJournal::encode(batch), error, *m_fs);
}

std::optional<UndoBatch> UndoStore::load(const QUuid &id) const
{
    if (FileOps::exists(logPath(id), *m_fs)) {
        if (auto unsaved = reconcile(id))
            return unsaved;
    }
    return read(id);
}

std::optional<QString> UndoStore::problem(const UndoBatch &batch) const
{
    if (const auto outside = UndoJournal::pathProblem(batch))
        return outside;
    return FolderAccess::cleanupProblem(batch.sourceFolderPath, *m_fs);
}

std::optional<UndoBatch> UndoStore::read(const QUuid &id) const
{
    // Anything that can write the data folder could leave a journal here: one
    // too big for any cleanup, or one naming places outside its own folder,
    // is unreadable and never acted on.
    QByteArray bytes;
    if (m_fs->read(encoded(journalPath(id)), &bytes, UndoJournal::maxFileBytes) != 0)
        return std::nullopt;
    auto batch = UndoJournal::decode(bytes);
    if (batch && problem(*batch))
        return std::nullopt;
    return batch;
}

UndoStore::Unsaved UndoStore::reconcile() const
{
    Unsaved unsaved;
    QList<QByteArray> names;
    if (m_fs->list(encoded(m_directory), &names) != 0)
        return unsaved;
    for (const QByteArray &name : names) {
        if (!name.endsWith(".intent"))
            continue;
        if (const auto id = UndoJournal::parseUuid(QFile::decodeName(name.chopped(7)))) {
            if (auto folded = reconcile(*id))
                unsaved.insert(*id, std::move(*folded));
        }
    }
    return unsaved;
}

std::optional<UndoBatch> UndoStore::reconcile(const QUuid &id) const
{
    FileSystem &fs = *m_fs;
    const QString path = logPath(id);
    const int fd = fs.open(AT_FDCWD, encoded(path), O_RDONLY);
    if (fd < 0)
        return std::nullopt;
    FileSystem::Stat st;
    QByteArray bytes;
    // Locked: a running apply or undo owns it. Unlinked: its owner just finished.
    const bool mine = fs.tryLock(fd) == 0 && fs.stat(fd, {}, &st) == 0 && st.links > 0;
    const auto batch = mine && fs.read(encoded(path), &bytes, UndoJournal::maxFileBytes) == 0 ? read(id) : std::nullopt;
    const QList<JournalLog::Record> records = batch ? JournalLog::decode(bytes) : QList<JournalLog::Record>();
    // A log naming places outside the journal's folder is not ours: left alone, it changes nothing.
    std::optional<UndoBatch> unsaved;
    if (batch && !JournalLog::pathProblem(records, batch->sourceFolderPath)) {
        UndoBatch folded = JournalLog::fold(*batch, records, fs);
        if (save(folded))
            fs.unlink(AT_FDCWD, encoded(path));
        else
            unsaved = std::move(folded);
    }
    fs.close(fd);
    return unsaved;
}

void UndoStore::removeStaleTemporaries() const
{
    QList<QByteArray> names;
    if (m_fs->list(encoded(m_directory), &names) != 0)
        return;
    for (const QByteArray &name : names) {
        for (const char *kind : {".json.new", ".intent.new"}) {
            if (!name.startsWith('.') || !name.endsWith(kind))
                continue;
            // Exactly the names save() and the intent log use: the upper-case UUID, nothing more.
            const QString uuid = QFile::decodeName(name.mid(1, name.size() - 1 - qstrlen(kind)));
            const auto id = UndoJournal::parseUuid(uuid);
            if (id && UndoJournal::uuidText(*id) == uuid)
                m_fs->unlink(AT_FDCWD, encoded(m_directory) + '/' + name);
        }
    }
}

QList<UndoBatch> UndoStore::loadAllRaw(const Unsaved &unsaved) const
{
    QList<QByteArray> names;
    if (m_fs->list(encoded(m_directory), &names) != 0)
        return {};
    QList<QUuid> ids;
    for (const QByteArray &name : names) {
        if (!name.endsWith(".json"))
            continue;
        if (const auto id = UndoJournal::parseUuid(QFile::decodeName(name.chopped(5))))
            ids.append(*id);
    }
    // Decoding is the cost of a long history; journals are independent, so spread it.
    const QList<std::optional<UndoBatch>> decoded = QtConcurrent::blockingMapped<QList<std::optional<UndoBatch>>>(
        &journalPool(), ids, [&](const QUuid &id) {
            yieldIfPooled();
            const auto folded = unsaved.constFind(id);
            return folded != unsaved.constEnd() ? std::optional(*folded) : read(id);
        });
    QList<UndoBatch> batches;
    for (const std::optional<UndoBatch> &batch : decoded) {
        if (batch)
            batches.append(*batch);
    }
    std::stable_sort(batches.begin(), batches.end(),
                     [](const UndoBatch &a, const UndoBatch &b) { return a.createdAt > b.createdAt; });
    return batches;
}

QList<UndoBatch> UndoStore::loadAll() const
{
    return loadAllRaw(reconcile());
}

std::optional<UndoBatch> UndoStore::latestUndoable() const
{
    for (const UndoBatch &batch : loadAll()) {
        if (!batch.undoneAt && !batch.actions.isEmpty())
            return batch;
    }
    return std::nullopt;
}

// Every compared path of every undoable journal of one listing, sorted, so
// "this path" and "anything below this folder" are binary searches.
class UndoStore::Overlaps
{
public:
    Overlaps(const QList<UndoBatch> &journals, FileSystem &fs) : m_fs(fs)
    {
        for (int j = 0; j < journals.size(); ++j) {
            const UndoBatch &batch = journals[j];
            if (batch.undoneAt || batch.actions.isEmpty())
                continue;
            const bool fold = ignoresCase(batch.sourceFolderPath);
            for (const UndoAction &action : batch.actions) {
                m_paths.push_back({compared(action.fromPath, fold), j});
                if (action.toPath != action.fromPath)
                    m_paths.push_back({compared(action.toPath, fold), j});
            }
        }
        std::sort(m_paths.begin(), m_paths.end());
    }

    // The journals with a path that overlaps `batch`: one of its paths, or below a folder it made.
    QSet<int> touching(const UndoBatch &batch) const
    {
        QSet<int> found;
        const bool fold = ignoresCase(batch.sourceFolderPath);
        for (const UndoAction &action : batch.actions) {
            const QString from = compared(action.fromPath, fold);
            collect(from, false, found);
            if (action.toPath != action.fromPath)
                collect(compared(action.toPath, fold), false, found);
            if (action.kind == UndoAction::Kind::createDirectory)
                collect(from + QLatin1Char('/'), true, found);
        }
        return found;
    }

    // The letter-case rule of the volume a cleanup was applied on, asked once per folder.
    bool ignoresCase(const QString &root) const
    {
        const std::lock_guard lock(m_mutex);
        auto known = m_ignoresCase.constFind(root);
        if (known == m_ignoresCase.constEnd())
            known = m_ignoresCase.insert(root, m_fs.caseInsensitive(encoded(root)));
        return *known;
    }

private:
    void collect(const QString &key, bool prefix, QSet<int> &found) const
    {
        auto it = std::lower_bound(m_paths.begin(), m_paths.end(), std::pair<QString, int>{key, -1});
        for (; it != m_paths.end() && (prefix ? it->first.startsWith(key) : it->first == key); ++it)
            found.insert(it->second);
    }

    std::vector<std::pair<QString, int>> m_paths;
    FileSystem &m_fs;
    mutable std::mutex m_mutex;
    mutable QHash<QString, bool> m_ignoresCase;
};

QStringList UndoStore::blockers(const UndoBatch &batch) const
{
    const QList<UndoBatch> all = loadAllRaw(reconcile());
    return blockers(batch, all, Overlaps(all, *m_fs));
}

QHash<QUuid, QStringList> UndoStore::blockersOfAll(const QList<UndoBatch> &journals) const
{
    const Overlaps overlaps(journals, *m_fs);
    QList<const UndoBatch *> undoable;
    for (const UndoBatch &batch : journals) {
        if (!batch.undoneAt && !batch.actions.isEmpty())
            undoable.append(&batch);
    }
    // Each dry run only reads the disk, so the cards' blockers are found side by side.
    const QList<QStringList> found = QtConcurrent::blockingMapped<QList<QStringList>>(
        &journalPool(), undoable, [&](const UndoBatch *batch) {
            yieldIfPooled();
            return blockers(*batch, journals, overlaps);
        });
    QHash<QUuid, QStringList> result;
    for (qsizetype i = 0; i < undoable.size(); ++i)
        result.insert(undoable[i]->id, found[i]);
    return result;
}

QStringList UndoStore::blockers(const UndoBatch &batch, const QList<UndoBatch> &all, const Overlaps &overlaps) const
{
    if (batch.undoneAt || batch.actions.isEmpty())
        return {};
    FileSystem &fs = *m_fs;
    QList<const UndoBatch *> newer;
    for (int j : overlaps.touching(batch)) {
        const UndoBatch &other = all[j];
        if (other.id != batch.id && other.createdAt > batch.createdAt && !other.undoneAt && !other.actions.isEmpty())
            newer.append(&other);
    }
    // Oldest first; journals of one moment keep their listing order.
    std::sort(newer.begin(), newer.end(), [](const UndoBatch *a, const UndoBatch *b) {
        return a->createdAt != b->createdAt ? a->createdAt < b->createdAt : a < b;
    });
    QStringList sentences;
    for (const UndoBatch *other : newer) {
        const QString when = LocaleText::dateAndTime(other->createdAt, m_clock->timeZone(), LocaleText::Month::abbreviated);
        sentences << QStringLiteral("A newer cleanup (") + when
                + QStringLiteral(") changed the same files or folders. Undo that one first, then this one.");
    }

    const QString &root = batch.sourceFolderPath;
    const bool fold = overlaps.ignoresCase(root);
    FolderLookups disk(root, fs);
    QSet<QString> occupied, vacated;
    QHash<QString, bool> folderThere; // many steps share a folder
    for (auto it = batch.actions.crbegin(); it != batch.actions.crend(); ++it) {
        if (it->kind == UndoAction::Kind::createDirectory)
            continue;
        const QString t = compared(it->toPath, fold);
        const QString f = compared(it->fromPath, fold);
        const bool inPlace = occupied.contains(t) || (!vacated.contains(t) && disk.exists(it->toPath));
        if (!inPlace) {
            sentences << quoted(FileOps::lastComponent(it->toPath))
                    + QStringLiteral(" isn’t where Nimbrel put it any more. It may have been moved, renamed or deleted since.");
            continue;
        }
        // A case-only rename of the very same item does not count as taken.
        const bool taken = occupied.contains(f)
            ? !(fold && FileOps::isCaseOnlyRename(it->toPath, it->fromPath))
            : !vacated.contains(f) && disk.exists(it->fromPath) && !disk.sameItemCaseChange(it->toPath, it->fromPath);
        if (taken) {
            sentences << QStringLiteral("Something else is now called ") + quoted(FileOps::lastComponent(it->fromPath))
                    + QStringLiteral(" in the original place.");
            continue;
        }
        const QString folderPath = FileOps::parentPath(it->fromPath);
        auto known = folderThere.constFind(folderPath);
        if (known == folderThere.constEnd()) {
            const auto folder = disk.status(folderPath);
            known = folderThere.insert(folderPath, folder && folder->isDirectory());
        }
        if (!*known) {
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

UndoResult UndoStore::undo(const QUuid &batchID, const CancelToken &stopAfterStep) const
{
    FileSystem &fs = *m_fs;
    UndoResult result;
    const Unsaved unsaved = reconcile();
    std::optional<UndoBatch> loaded = unsaved.contains(batchID) ? unsaved.value(batchID) : read(batchID);
    if (!loaded) {
        result.stoppedReason = QStringLiteral(
            "Nimbrel can’t find the undo record for this cleanup, so it can’t undo it. Your files haven’t been touched.");
        return result;
    }
    UndoBatch batch = std::move(*loaded);
    if (!batch.files) {
        batch.files = UndoFileRecord::from(batch.actions);
        if (QString error; !save(batch, &error))
            qCDebug(lcIgnored) << "undo: file list not added to the journal:" << error;
    }
    const QList<UndoBatch> all = loadAllRaw(unsaved);
    if (const QStringList found = blockers(batch, all, Overlaps(all, *m_fs)); !found.isEmpty()) {
        result.stoppedReason = found.first() + QStringLiteral(" Nothing was moved.");
        result.remainingSteps = int(batch.actions.size());
        return result;
    }

    // A journal the full disk kept from being saved goes on in the log it still has.
    JournalLog log(*this, batch.id);
    if (!(unsaved.contains(batch.id) ? log.carryOn(batch) : log.open())) {
        result.stoppedReason = QStringLiteral("Nimbrel couldn’t update its undo journal, so it didn’t start. Nothing was moved.");
        result.remainingSteps = int(batch.actions.size());
        return result;
    }
    const QString &root = batch.sourceFolderPath;
    // The journal on disk already holds every step: the first rewrite is due only once as many are undone.
    JournalLog::Checkpoints checkpoints{0, batch.actions.size()};
    std::optional<QString> stop;
    // On a full disk the steps go on unrecorded: putting files back needs no
    // space, and the journal is saved at the end if the disk lets it. A step
    // through a temporary name must be recorded, or a crash could hide its file.
    auto recorded = [&log](const JournalLog::Record &record) {
        return log.append(record) || (log.diskFull() && record.temporary.isEmpty());
    };
    while (!batch.actions.isEmpty() && !stop) {
        if (stopAfterStep.isCancelled()) {
            stop = QStringLiteral("Nimbrel stopped because it was closing.");
            break;
        }
        const UndoAction action = batch.actions.last();
        JournalLog::Record record{JournalLog::Record::Op::undo, int(batch.actions.size() - 1), action, {}, {}, {}};
        if (action.kind == UndoAction::Kind::createDirectory) {
            if (!recorded(record)) {
                stop = QStringLiteral("Nimbrel couldn’t update its undo journal, so it stopped.");
                break;
            }
            if (const auto st = FileOps::statusIn(root, action.toPath, fs)) {
                const int dir = st->isDirectory() ? FileOps::openFolder(root, FileOps::parentPath(action.toPath), fs) : -1;
                const bool removed = dir >= 0 && fs.rmdir(dir, encoded(FileOps::lastComponent(action.toPath))) == 0;
                fs.close(dir);
                (removed ? result.removedFolders : result.keptFolders) << FileOps::lastComponent(action.toPath);
            }
        } else {
            const QString &current = action.toPath;
            const QString &old = action.fromPath;
            const auto item = FileOps::statusIn(root, current, fs);
            const bool caseChange = FileOps::isSameItemCaseChangeIn(root, current, old, fs);
            const auto folder = FileOps::statusIn(root, FileOps::parentPath(old), fs);
            if (!item) {
                stop = QStringLiteral("Nimbrel couldn’t find ") + quoted(FileOps::lastComponent(current))
                    + QStringLiteral(" where it put it. It may have been moved or renamed since.");
                break;
            }
            if (FileOps::existsIn(root, old, fs) && !caseChange) {
                stop = QStringLiteral("Something else is already named ") + quoted(FileOps::lastComponent(old))
                    + QStringLiteral(" in the original place.");
                break;
            }
            // The old folder, followed if it is a link: the move itself never follows one.
            auto resolved = folder;
            if (folder && folder->isSymLink()) {
                const QByteArray real = fs.realPath(encoded(FileOps::parentPath(old)));
                resolved = real.isEmpty() ? std::nullopt : FileOps::status(QFile::decodeName(real), fs);
            }
            if (!resolved || !resolved->isDirectory()) {
                stop = QStringLiteral("The original folder ") + quoted(FileOps::lastComponent(FileOps::parentPath(old)))
                    + QStringLiteral(" is no longer there.");
                break;
            }
            const QString temporary = caseChange ? FileOps::temporaryName() : QString();
            record.item = *item;
            if (caseChange)
                record.temporary = FileOps::parentPath(current) + QLatin1Char('/') + temporary;
            if (!recorded(record)) {
                stop = QStringLiteral("Nimbrel couldn’t update its undo journal, so it stopped.");
                break;
            }
            if (const auto error = FileOps::move(current, old, root, temporary, fs)) {
                stop = QStringLiteral("Nimbrel couldn’t move ") + quoted(FileOps::lastComponent(current)) + QStringLiteral(" back (")
                    + error->message + QStringLiteral(").");
                break;
            }
            const auto back = FileOps::statusIn(root, old, fs);
            if (!back || !back->sameItem(*item) || (!FileOps::isCaseOnlyRename(current, old) && FileOps::existsIn(root, current, fs))) {
                stop = QStringLiteral("Nimbrel couldn’t confirm that ") + quoted(FileOps::lastComponent(old))
                    + QStringLiteral(" is back.");
                break;
            }
            ++result.restoredCount;
        }
        batch.actions.removeLast();
        if (QString error; checkpoints.due(batch.actions.size()) && !save(batch, &error))
            qCDebug(lcIgnored) << "undo: undo journal checkpoint not saved:" << error;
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
