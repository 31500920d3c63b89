/*
 * Records each step of a journal before it happens, so that an interrupted run can be matched to
 * the disk. `open` must succeed before `append` can write, and `append` also keeps the records in
 * memory. `fold` replays records over a batch: a record is confirmed by the one after it, and a
 * last one left open is settled by looking at the disk. `finish` folds the records in memory,
 * saves the journal and then removes the log. `fold` doesn't call `pathProblem`, so decoded
 * records need that check first.
 */
#include "Services/JournalLog.h"

#include "Services/FileOps.h"
#include "Services/UndoStore.h"

#include <QFile>
#include <QJsonDocument>

#include <algorithm>
#include <fcntl.h>

namespace {

using Op = JournalLog::Record::Op;

using FileOps::encoded;

// Every look at the disk starts from the journal's folder and stays below it.
std::optional<FileSystem::Stat> statOf(const QString &root, const QString &path, FileSystem &fs)
{
    // An empty path names no item and gives none, without a look at the disk.
    return path.isEmpty() ? std::nullopt : FileOps::statusIn(root, path, fs);
}

// Compares identity, not just existence: another file that has since taken the same path doesn't
// count as the moved item.
bool holds(const QString &root, const QString &path, const FileSystem::Stat &item, FileSystem &fs)
{
    const auto st = statOf(root, path, fs);
    return st && st->sameItem(item);
}

// On a case-insensitive volume both spellings find the item; the listing
// tells which spelling the entry really has.
bool entryNamed(const QString &path, FileSystem &fs)
{
    QList<QByteArray> names;
    if (fs.list(encoded(FileOps::parentPath(path)), &names) != 0)
        return false;
    return names.contains(encoded(FileOps::lastComponent(path)));
}

// Moves `from` back to `to` after an interrupted step; false when it stays.
bool putBack(const QString &from, const QString &to, const QString &root, FileSystem &fs)
{
    const int fromDir = FileOps::openFolder(root, FileOps::parentPath(from), fs);
    const int toDir = fromDir < 0 ? -1 : FileOps::openFolder(root, FileOps::parentPath(to), fs);
    // The rename refuses to replace, so an item that now occupies `to` is left alone and the move
    // reports false.
    const bool moved = toDir >= 0
        && FileOps::renameNoReplace(fromDir, encoded(FileOps::lastComponent(from)), toDir,
                                    encoded(FileOps::lastComponent(to)), fs) == 0;
    fs.close(fromDir);
    fs.close(toDir);
    return moved;
}

void dropName(const QString &path, const QString &root, FileSystem &fs)
{
    const int dir = FileOps::openFolder(root, FileOps::parentPath(path), fs);
    if (dir >= 0)
        fs.unlink(dir, encoded(FileOps::lastComponent(path)));
    fs.close(dir);
}

// Where is the item of an interrupted step that moved it from `from` to `to`?
// Returns true when it is at `to` (the step happened), after putting it back
// under a visible name when it was caught under the temporary one.
bool settleMove(const QString &from, const QString &to, const JournalLog::Record &r, const QString &root,
                FileSystem &fs)
{
    const bool caseOnly = FileOps::isCaseOnlyRename(from, to);
    if (!r.temporary.isEmpty() && holds(root, r.temporary, r.item, fs)) {
        // The old name is tried first, which makes the step not done. If that name is taken, the
        // file goes to its new name and the step counts as done. If both fail, it stays under the
        // temporary name and the step counts as not done.
        if (putBack(r.temporary, from, root, fs))
            return false;
        return putBack(r.temporary, to, root, fs);
    }
    const bool atTo = holds(root, to, r.item, fs);
    const bool atFrom = holds(root, from, r.item, fs);
    // This must come before the test for both names. On a case-insensitive volume "a.txt" and
    // "A.txt" both find the one file, and the branch below would then unlink it.
    if (caseOnly)
        return atTo && entryNamed(to, fs);
    if (atTo && atFrom) {
        // Caught between link() and unlink(): drop the new name again.
        dropName(to, root, fs);
        return false;
    }
    return atTo;
}

// Applies one record to the batch. With `certain` the step is taken as done without looking at the
// disk; otherwise the disk decides. A step found not done leaves the batch as it was.
void settle(UndoBatch &batch, const JournalLog::Record &r, bool certain, FileSystem &fs)
{
    const QString &root = batch.sourceFolderPath;
    if (r.op == Op::apply) {
        // An applied step must be the next one: with 3 actions in the batch only index 3 fits. A
        // record of a step the batch already holds, say index 1, is passed over and so isn't added
        // twice.
        if (r.index != batch.actions.size())
            return;
        bool done = certain;
        if (!certain) {
            if (r.action.kind == UndoAction::Kind::createDirectory) {
                const auto st = statOf(root, r.action.toPath, fs);
                done = st && st->isDirectory();
            } else {
                done = settleMove(r.action.fromPath, r.action.toPath, r, root, fs);
            }
        }
        if (done)
            batch.actions.append(r.action);
    } else if (r.op == Op::undo) {
        // Only the journal's last step can be undone; a record naming any
        // other (or none, when the journal is empty) is a broken one.
        if (batch.actions.isEmpty() || r.index != batch.actions.size() - 1 || batch.actions.last().id != r.action.id)
            return;
        const UndoAction &action = batch.actions.last();
        bool done = certain;
        if (!certain) {
            // Undoing a created folder means removing it, so the undo happened if nothing is left
            // at its path. For a move, the two paths swap roles.
            if (action.kind == UndoAction::Kind::createDirectory)
                done = !FileOps::existsIn(root, action.toPath, fs);
            else
                done = settleMove(action.toPath, action.fromPath, r, root, fs);
        }
        if (done)
            batch.actions.removeLast();
    }
}

}

bool JournalLog::Checkpoints::due(qsizetype size)
{
    // Calls are counted, and the count starts again only when a rewrite is due. If the journal
    // grows by one step per call, rewrites fall at sizes 256, 512 and 1024: the wait is the size
    // at the last rewrite, but at least 256.
    if (++since < std::max<qsizetype>(256, lastSize))
        return false;
    since = 0;
    lastSize = size;
    return true;
}

JournalLog::JournalLog(const UndoStore &store, const QUuid &id) : m_store(store), m_id(id) {}

JournalLog::~JournalLog()
{
    m_store.fileSystem().close(m_fd);
}

// Refuses when a log of this name already exists, so records waiting there aren't overwritten.
bool JournalLog::open()
{
    FileSystem &fs = m_store.fileSystem();
    const QString path = m_store.logPath(m_id);
    if (FileOps::exists(path, fs))
        return false;
    // Locked before it gets its real name, so no reconciliation can take it.
    const QString temp = m_store.directory() + QStringLiteral("/.") + FileOps::lastComponent(path) + QStringLiteral(".new");
    m_fd = fs.open(AT_FDCWD, encoded(temp), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, 0644);
    if (m_fd < 0)
        return false;
    if (fs.tryLock(m_fd) != 0 || fs.replace(AT_FDCWD, encoded(temp), AT_FDCWD, encoded(path)) != 0) {
        fs.unlink(AT_FDCWD, encoded(temp));
        fs.close(m_fd);
        m_fd = -1;
        return false;
    }
    // Syncing the folder makes the new name itself durable; syncing the file later would cover
    // only its contents.
    const int dir = fs.open(AT_FDCWD, encoded(m_store.directory()), O_RDONLY | O_DIRECTORY);
    const bool durable = dir >= 0 && fs.fsync(dir) == 0;
    fs.close(dir);
    return durable;
}

bool JournalLog::append(const Record &record)
{
    FileSystem &fs = m_store.fileSystem();
    const QByteArray line = encode(record);
    // The record joins `m_records` only after both the write and the sync succeeded, so the caller
    // must not start the step on false.
    if (m_fd < 0 || fs.write(m_fd, line) != 0 || fs.fsync(m_fd) != 0) {
        // What was called off is known here even when the log could not say so.
        if (record.op == Record::Op::cancel)
            m_records.append(record);
        return false;
    }
    m_records.append(record);
    m_bytes += line.size();
    return true;
}

// The batch is replaced by its folded state even when saving fails, so the caller sees what the
// disk holds.
bool JournalLog::finish(UndoBatch &batch)
{
    FileSystem &fs = m_store.fileSystem();
    batch = fold(batch, m_records, fs);
    if (!m_store.save(batch))
        return false;
    // The log may go only after the save, since until then it is the sole record of the latest
    // steps. The name is removed before the descriptor closes, so the lock is held until no one
    // can find the log.
    fs.unlink(AT_FDCWD, encoded(m_store.logPath(m_id)));
    fs.close(m_fd);
    m_fd = -1;
    return true;
}

UndoBatch JournalLog::fold(UndoBatch batch, const QList<Record> &records, FileSystem &fs)
{
    // At most one step is open at a time: the last apply or undo that neither a cancel nor a later
    // record has closed.
    std::optional<Record> pending;
    for (const Record &r : records) {
        switch (r.op) {
        case Op::cancel:
            // A cancel closes the open step without settling it, so the next record can't confirm
            // a step that was called off.
            if (pending && pending->index == r.index)
                pending.reset();
            break;
        case Op::undone:
            if (pending)
                settle(batch, *pending, true, fs);
            pending.reset();
            // The moment is stored only if the undo emptied the journal; after a partial undo the
            // batch keeps its earlier value.
            if (batch.actions.isEmpty())
                batch.undoneAt = r.at;
            break;
        case Op::apply:
        case Op::undo:
            if (pending)
                settle(batch, *pending, true, fs);
            pending = r;
            break;
        }
    }
    if (pending)
        settle(batch, *pending, false, fs);
    return batch;
}

QByteArray JournalLog::encode(const Record &r)
{
    // Indexed by the value of `Op`, so the names must stay in the order of the enum.
    static const char *ops[] = {"apply", "undo", "cancel", "undone"};
    QJsonObject object{{QStringLiteral("op"), QLatin1String(ops[int(r.op)])}, {QStringLiteral("n"), r.index}};
    if (r.op == Op::apply || r.op == Op::undo) {
        object.insert(QStringLiteral("action"), UndoJournal::toJson(r.action));
        // Device and inode are written as strings because JSON numbers are read as doubles, which
        // can't hold every 64-bit value exactly.
        object.insert(QStringLiteral("dev"), QString::number(quint64(r.item.device)));
        object.insert(QStringLiteral("ino"), QString::number(quint64(r.item.inode)));
        if (!r.temporary.isEmpty())
            object.insert(QStringLiteral("tmp"), r.temporary);
    }
    if (r.op == Op::undone)
        object.insert(QStringLiteral("at"), UndoJournal::dateText(r.at));
    // Compact JSON contains no raw line breaks, so the added one reliably ends the record and
    // `decode` can split on it.
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

// Reads records up to the first line it can't use and drops everything after it, as later steps
// build on earlier ones. The empty piece after the final line break ends the loop the same way.
QList<JournalLog::Record> JournalLog::decode(const QByteArray &bytes)
{
    QList<Record> records;
    for (const QByteArray &line : bytes.split('\n')) {
        // A torn last line ends the log: its step was never started.
        QJsonParseError error;
        const QJsonObject object = QJsonDocument::fromJson(line, &error).object();
        if (line.isEmpty() || error.error != QJsonParseError::NoError)
            break;
        Record r;
        const QString op = object.value(QStringLiteral("op")).toString();
        if (op == QLatin1String("apply") || op == QLatin1String("undo")) {
            r.op = op == QLatin1String("apply") ? Op::apply : Op::undo;
            const auto action = UndoJournal::actionFromJson(object.value(QStringLiteral("action")).toObject());
            if (!action)
                break;
            r.action = *action;
            r.item.device = dev_t(object.value(QStringLiteral("dev")).toString().toULongLong());
            r.item.inode = ino_t(object.value(QStringLiteral("ino")).toString().toULongLong());
            r.temporary = object.value(QStringLiteral("tmp")).toString();
        } else if (op == QLatin1String("cancel")) {
            r.op = Op::cancel;
        } else if (op == QLatin1String("undone")) {
            r.op = Op::undone;
            const auto at = UndoJournal::parseDate(object.value(QStringLiteral("at")).toString());
            if (!at)
                break;
            r.at = *at;
        } else {
            break;
        }
        // A missing index becomes -1, which fits no step in `settle`.
        r.index = object.value(QStringLiteral("n")).toInt(-1);
        records.append(r);
    }
    return records;
}

std::optional<QString> JournalLog::pathProblem(const QList<Record> &records, const QString &root)
{
    if (!UndoJournal::isCleanRoot(root))
        return QStringLiteral("its folder isn’t an absolute path in clean form");
    // Cancel and undone records carry no paths, so they are skipped. One bad step is enough to
    // reject the whole list.
    for (const Record &r : records) {
        if (r.op != Op::apply && r.op != Op::undo)
            continue;
        if (!UndoJournal::isStrictlyInside(r.action.fromPath, root) || !UndoJournal::isStrictlyInside(r.action.toPath, root))
            return QStringLiteral("a step names a place outside its folder");
        if (!r.temporary.isEmpty()
            && (!UndoJournal::isStrictlyInside(r.temporary, root)
                || !FileOps::lastComponent(r.temporary).startsWith(QStringLiteral(".tidy-"))))
            return QStringLiteral("a temporary name lies outside its folder");
    }
    return std::nullopt;
}
