/*
 * Runs applies, undos and history listings off the GUI thread and publishes their results through
 * signals. The jobs work on their own copy of the store and touch no member of the runner; an
 * outcome struct carries everything back to a continuation on the GUI thread, which updates the
 * members, so these need no lock. The apply result also decides what undo() acts on, whether it
 * came from apply() or was put there by openLastCleanup().
 */
#include "State/CleanupRunner.h"

#include "Platform/IgnoredFailures.h"
#include "Services/FileScanner.h"
#include "Services/Organizer.h"

#include <QFileInfo>

namespace {

// Scans the folder anew on each call, so the same function gives the score before and after the
// moves.
int tidyScoreOf(const QString &root)
{
    return FileScanner::scan(root).reading.tidyScore();
}

// Pairs the result with the newest undoable journal read in the same job, so the continuation need
// not read the store on the GUI thread.
struct ApplyOutcome
{
    ApplyResult result;
    std::optional<UndoBatch> latestUndoable;
};

struct UndoOutcome
{
    UndoResult result;
    std::optional<UndoBatch> latestUndoable;
};

struct HistoryOutcome
{
    QList<UndoBatch> batches;
    QHash<QUuid, QStringList> blockers;
};

// Adds the scores (and the list of moved files) to the journal the apply
// left. Any failure leaves that journal as it is.
void recordScores(const UndoStore &store, const QUuid &id, int before, int after)
{
    // save() replaces the whole journal, so the scores are added to the stored version rather than
    // written on their own.
    std::optional<UndoBatch> batch = store.load(id);
    if (!batch) {
        qCDebug(lcIgnored) << "apply: scores not recorded, journal not readable:" << id;
        return;
    }
    batch->tidyBefore = before;
    batch->tidyAfter = after;
    if (!batch->files)
        batch->files = UndoFileRecord::from(batch->actions);
    if (QString error; !store.save(*batch, &error))
        qCDebug(lcIgnored) << "apply: scores not recorded:" << error;
}

} // namespace

CleanupRunner::CleanupRunner(UndoStore store, std::shared_ptr<Executor> executor, QObject *parent)
    : QObject(parent), m_store(std::move(store)), m_executor(std::move(executor))
{
    // Read directly on the constructing thread and set without a signal, as nothing can be
    // connected yet.
    m_lastUndoableBatch = m_store.latestUndoable();
}

void CleanupRunner::setWorking(bool working)
{
    m_isWorking = working;
    emit isWorkingChanged();
}

void CleanupRunner::setLastUndoable(std::optional<UndoBatch> batch)
{
    m_lastUndoableBatch = std::move(batch);
    emit lastUndoableBatchChanged();
}

void CleanupRunner::apply(QList<PlannedChange> changes, const QString &root,
                          std::function<void(const ApplyResult &)> done)
{
    // A request made during another apply or undo is dropped, and its callback is not called.
    if (m_isWorking)
        return;
    setWorking(true);
    m_undoResult.reset();
    emit undoResultChanged();

    // Counted before the list is moved into the job. Three changes in a folder Downloads give
    // "Downloads · 3 files", one gives "1 file"; these are the planned changes, not those carried
    // out.
    const qsizetype count = changes.size();
    const QString note = QFileInfo(root).fileName() + QStringLiteral(" \u00B7 ") + QString::number(count)
        + QStringLiteral(" file") + (count == 1 ? QString() : QStringLiteral("s"));

    m_executor->run(
        Executor::Lane::fileMoves, this,
        [root, changes = std::move(changes), store = m_store, note] {
            // Must come before Organizer::apply(), which changes what the scan would see.
            const int before = tidyScoreOf(root);
            ApplyOutcome outcome{Organizer::apply(changes, root, store, note), std::nullopt};
            if (!outcome.result.batch.actions.isEmpty()) {
                const int after = tidyScoreOf(root);
                recordScores(store, outcome.result.batch.id, before, after);
                // The scores also go into the result in memory, so the published result has them
                // even if the journal could not be rewritten.
                outcome.result.batch.tidyBefore = before;
                outcome.result.batch.tidyAfter = after;
            }
            outcome.latestUndoable = store.latestUndoable();
            return outcome;
        },
        [this, done = std::move(done)](ApplyOutcome outcome) {
            m_applyResult = std::move(outcome.result);
            emit applyResultChanged();
            // Cleared before the callback runs, so that the callback can itself start an undo or
            // another apply.
            setWorking(false);
            setLastUndoable(std::move(outcome.latestUndoable));
            done(*m_applyResult);
        });
}

void CleanupRunner::undo(std::function<void()> done)
{
    if (!m_applyResult || m_isWorking)
        return;
    const QUuid id = m_applyResult->batch.id;
    setWorking(true);
    // Braced initialisers run from left to right, so latestUndoable() looks at the store after the
    // undo has finished.
    m_executor->run(
        Executor::Lane::fileMoves, this,
        [store = m_store, id] { return UndoOutcome{store.undo(id), store.latestUndoable()}; },
        [this, done = std::move(done)](UndoOutcome outcome) {
            m_undoResult = std::move(outcome.result);
            emit undoResultChanged();
            setWorking(false);
            setLastUndoable(std::move(outcome.latestUndoable));
            done();
        });
}

void CleanupRunner::reloadHistory()
{
    // On the file-moves lane: the journals and the disk are looked at between
    // two cleanups, never in the middle of one.
    const quint64 generation = ++m_historyGeneration;
    m_executor->run(
        Executor::Lane::fileMoves, this,
        [store = m_store] {
            HistoryOutcome outcome{store.loadAll(), {}};
            // One listing for every card's blockers, not one per card.
            outcome.blockers = store.blockersOfAll(outcome.batches);
            return outcome;
        },
        [this, generation](HistoryOutcome outcome) {
            // If loads 1 and 2 are both queued, load 1 comes back when the counter is already 2
            // and is discarded.
            if (generation != m_historyGeneration)
                return;
            m_history = std::move(outcome.batches);
            emit historyChanged();
            m_historyBlockers = std::move(outcome.blockers);
            emit historyBlockersChanged();
        });
}

void CleanupRunner::undoFromHistory(const QUuid &id)
{
    if (m_historyBusy || m_isWorking)
        return;
    m_historyBusy = id;
    emit historyBusyChanged();
    m_executor->run(
        Executor::Lane::fileMoves, this,
        [store = m_store, id] { return UndoOutcome{store.undo(id), store.latestUndoable()}; },
        [this, id](UndoOutcome outcome) {
            // Copied, not moved: the same result may be needed below for the apply result's screen
            // state.
            m_historyResults.insert(id, outcome.result);
            emit historyResultsChanged();
            m_historyBusy.reset();
            emit historyBusyChanged();
            setLastUndoable(std::move(outcome.latestUndoable));
            // The cleanup undone from the history may also be the current apply result, whose undo
            // result must then match.
            if (m_applyResult && m_applyResult->batch.id == id) {
                m_undoResult = outcome.result;
                emit undoResultChanged();
            }
            reloadHistory();
        });
}

bool CleanupRunner::openLastCleanup()
{
    if (!m_lastUndoableBatch)
        return false;
    // Only the batch and its root are filled in from the journal; a following undo() needs just
    // the batch's id.
    ApplyResult result;
    result.batch = *m_lastUndoableBatch;
    result.root = m_lastUndoableBatch->sourceFolderPath;
    m_applyResult = std::move(result);
    emit applyResultChanged();
    m_undoResult.reset();
    emit undoResultChanged();
    return true;
}
