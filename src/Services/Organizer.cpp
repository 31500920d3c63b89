#include "Services/Organizer.h"

#include "Services/FileOps.h"
#include "Services/FolderAccess.h"
#include "Services/JournalLog.h"
#include "Services/NameSafety.h"
#include "Platform/IgnoredFailures.h"

#include <QDir>
#include <QFile>
#include <QStringBuilder>

#include <fcntl.h>

namespace Organizer {
namespace {

using Record = JournalLog::Record;

using FileOps::encoded;
using FileOps::quoted;

QStringList components(const QString &destination)
{
    return destination.split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

QString unavailable()
{
    return QStringLiteral("The folder isn’t available.");
}


}

std::optional<QString> preflight(const QList<PlannedChange> &changes, const QString &root, FileSystem &fs)
{
    // Journals are only trusted when their folder is absolute and clean, and
    // one a cleanup may run in: never the whole disk, the home folder itself or a system folder.
    if (!UndoJournal::isCleanRoot(root) || FolderAccess::cleanupProblem(root, fs))
        return unavailable();
    const auto own = FileOps::status(root, fs);
    const QByteArray real = fs.realPath(encoded(root));
    const auto resolved = real.isEmpty() ? std::nullopt : FileOps::status(QFile::decodeName(real), fs);
    if (!own || own->isSymLink() || !resolved || !resolved->isDirectory())
        return unavailable();

    for (const PlannedChange &change : changes) {
        // Names with control characters, separators, a leading dot or more
        // than a file system allows are refused before anything changes.
        if (!NameSafety::isSafeComponent(change.newName))
            return quoted(change.newName) + QStringLiteral(" isn’t a safe file name.");
        // A path that was not valid UTF-8 cannot be named exactly, so it is never touched.
        if (!change.file.exactPath)
            return quoted(change.file.name) + QStringLiteral(" isn’t a safe file name.");
        for (const QString &part : components(change.destination)) {
            if (!NameSafety::isSafeComponent(part) || part.contains(QLatin1Char(':')))
                return quoted(change.destination) + QStringLiteral(" isn’t a safe folder name.");
        }
        if (const auto type = FileOps::fileType(change.file.url, fs)) {
            if (*type != FileOps::FileType::regular)
                return quoted(change.file.name) + QStringLiteral(" isn’t an ordinary file.");
            if (!UndoJournal::isStrictlyInside(change.file.url, root) || !FileOps::isInside(change.file.url, root, fs))
                return quoted(change.file.name) + QStringLiteral(" is outside the chosen folder.");
        }
        QString folder = root;
        for (const QString &part : components(change.destination)) {
            folder += QLatin1Char('/') + part;
            const auto st = FileOps::status(folder, fs);
            if (!st)
                break;
            if (!st->isDirectory())
                return quoted(part) + QStringLiteral(" already exists but isn’t a normal folder.");
        }
    }
    return std::nullopt;
}

ApplyResult apply(const QList<PlannedChange> &changes, const QString &rootPath, const UndoStore &store,
                  const std::optional<QString> &note, const CancelToken &stopAfterStep)
{
    FileSystem &fs = store.fileSystem();
    // The journal keeps the folder in plain form: no trailing or doubled slash, no "." or "..".
    const QString root = rootPath.isEmpty() ? rootPath : QDir::cleanPath(rootPath);

    UndoBatch batch;
    batch.id = QUuid::createUuid();
    QDateTime createdAt = store.clock().now().toUTC();
    createdAt.setTime(QTime(createdAt.time().hour(), createdAt.time().minute(), createdAt.time().second()));
    // Journals keep whole seconds; a cleanup must still sort after every
    // earlier one, or two made in one second would not block each other's undo.
    for (const UndoBatch &earlier : store.loadAll()) {
        if (earlier.createdAt >= createdAt)
            createdAt = earlier.createdAt.addSecs(1);
    }
    batch.createdAt = createdAt;
    batch.sourceFolderPath = root;
    batch.note = note;

    QList<PlannedChange> kept;
    for (const PlannedChange &change : changes) {
        if (change.isIncluded && change.changesFile())
            kept.append(change);
    }
    ApplyResult result{batch, root, {}, std::nullopt};
    if (const auto problem = preflight(kept, root, fs)) {
        result.stoppedReason = *problem + QStringLiteral(" Nothing was changed.");
        return result;
    }
    JournalLog log(store, batch.id);
    if (!store.save(batch) || !log.open()) {
        result.stoppedReason = QStringLiteral("Nimbrel couldn’t save its undo journal, so it didn’t change anything.");
        return result;
    }

    const QString journalStop =
        QStringLiteral("Nimbrel couldn’t update its undo journal, so it stopped. Everything done so far can still be undone.");
    JournalLog::Checkpoints checkpoints;
    std::optional<QString> stop;
    batch.actions.reserve(kept.size());
    auto record = [&](Record r) {
        r.index = int(batch.actions.size());
        if (!log.append(r))
            stop = journalStop;
        return !stop;
    };
    auto done = [&](const UndoAction &action) {
        batch.actions.append(action);
        if (QString error; checkpoints.due(batch.actions.size()) && !store.save(batch, &error))
            qCDebug(lcIgnored) << "apply: undo journal checkpoint not saved:" << error;
    };

    for (const PlannedChange &change : kept) {
        if (stopAfterStep.isCancelled()) {
            stop = QStringLiteral("Nimbrel stopped because it was closing. Everything done so far can still be undone.");
            break;
        }
        const QString &file = change.file.url;
        const auto item = FileOps::status(file, fs);
        if (!item) {
            result.skipped.append({change.file.name, QStringLiteral("It’s no longer there, so it was left alone.")});
            continue;
        }
        QString folder = root;
        for (const QString &part : components(change.destination)) {
            const QString parent = folder;
            folder += QLatin1Char('/') + part;
            if (FileOps::exists(folder, fs))
                continue;
            const UndoAction action{QUuid::createUuid(), UndoAction::Kind::createDirectory, folder, folder};
            if (!record({Record::Op::apply, 0, action, {}, {}, {}}))
                break;
            const int dir = FileOps::openFolder(root, parent, fs);
            const int made = dir < 0 ? dir : fs.mkdir(dir, encoded(part), 0755);
            fs.close(dir);
            if (made == 0) {
                done(action);
                continue;
            }
            // Found already there: someone else's folder, never recorded as ours.
            log.append({Record::Op::cancel, int(batch.actions.size()), {}, {}, {}, {}});
            const auto st = FileOps::status(folder, fs);
            if (made == -EEXIST && st && st->isDirectory())
                continue;
            stop = QStringLiteral("Nimbrel couldn’t create the folder ") + quoted(part) + QStringLiteral(" (")
                + FileSystem::describe(made) + QStringLiteral("). It stopped there.");
            break;
        }
        if (stop)
            break;

        const bool sameFolder = FileOps::parentPath(file) == folder;
        const UndoAction::Kind kind = sameFolder ? UndoAction::Kind::rename : UndoAction::Kind::move;
        const QString caseTarget = folder + QLatin1Char('/') + change.newName;
        const auto caseTargetItem = FileOps::status(caseTarget, fs);
        std::optional<QString> targetName;
        // A change of letter case keeps the name as given, unless the other
        // spelling is a different file (a real collision on Linux).
        if (sameFolder && change.file.name.toLower() == change.newName.toLower()
            && (!caseTargetItem || caseTargetItem->sameItem(*item)))
            targetName = change.newName;
        else
            targetName = FileOps::uniqueName(change.newName, folder, fs);
        if (!targetName) {
            stop = QStringLiteral("Nimbrel couldn’t move ") + quoted(change.file.name)
                + QStringLiteral(" (no free name was found). It stopped there. Nothing else was touched.");
            break;
        }
        // Sized exactly: the batch keeps every step's paths while its result is shown.
        const QString target = folder % QLatin1Char('/') % *targetName;
        if (target == file)
            continue;

        const bool caseChange = FileOps::isSameItemCaseChange(file, target, fs);
        const QString temporary = caseChange ? FileOps::temporaryName() : QString();
        const UndoAction action{QUuid::createUuid(), kind, file, target};
        if (!record({Record::Op::apply, 0, action,
                     caseChange ? FileOps::parentPath(file) + QLatin1Char('/') + temporary : QString(), *item, {}}))
            break;
        if (const auto error = FileOps::move(file, target, root, temporary, fs)) {
            stop = QStringLiteral("Nimbrel couldn’t move ") + quoted(change.file.name) + QStringLiteral(" (") + error->message
                + QStringLiteral("). It stopped there. Nothing else was touched.");
            break;
        }
        const auto moved = FileOps::status(target, fs);
        const bool arrived = moved && moved->sameItem(*item);
        if (!arrived || (!FileOps::isCaseOnlyRename(file, target) && FileOps::exists(file, fs))) {
            // The journal names every change on disk: a file that did arrive is
            // recorded, and when even that is unknown the disk decides at the end.
            if (arrived)
                done(action);
            stop = QStringLiteral("Nimbrel couldn’t confirm that ") + quoted(change.file.name)
                + QStringLiteral(" moved properly, so it stopped there.");
            break;
        }
        done(action);
    }

    result.stoppedReason = stop;
    log.finish(batch);
    result.batch = batch;
    return result;
}

}
