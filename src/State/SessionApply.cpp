#include "Services/MessScore.h"
#include "State/Session.h"

#include "Services/FileScanner.h"
#include "Services/Organizer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

int tidyScoreOf(const QString &root)
{
    return FileScanner::scan(root).reading.tidyScore();
}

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
    std::optional<UndoBatch> batch = store.load(id);
    if (!batch)
        return;
    batch->tidyBefore = before;
    batch->tidyAfter = after;
    if (!batch->files)
        batch->files = UndoFileRecord::from(batch->actions);
    store.save(*batch);
}

} // namespace

void Session::applyPlan()
{
    if (!m_organizeFolder || m_isWorking)
        return;
    const std::optional<FolderSystemKind> system = activeSystemKind();
    if (system && (*system == FolderSystemKind::fileType || *system == FolderSystemKind::projectClient)
        && !m_useCustomStructure && m_isFindingDuplicates) {
        m_applyMessage = QStringLiteral("Nimbrel is still checking for copies. Try again in a moment.");
        emit applyMessageChanged();
        return;
    }

    QList<PlannedChange> changes;
    for (const PlannedChange &row : plan()) {
        if (row.isIncluded && row.changesFile())
            changes.append(row);
    }
    if (changes.isEmpty())
        return;

    setWorking(true);
    m_applyMessage.reset();
    emit applyMessageChanged();
    m_undoResult.reset();
    emit undoResultChanged();

    const QString root = m_organizeFolder->url;
    const qsizetype count = changes.size();
    const QString note = QFileInfo(root).fileName() + QStringLiteral(" \u00B7 ") + QString::number(count)
        + QStringLiteral(" file") + (count == 1 ? QString() : QStringLiteral("s"));

    m_executor->run(
        Executor::Lane::fileMoves, this,
        [root, changes = std::move(changes), store = m_undoStore, note] {
            const int before = tidyScoreOf(root);
            ApplyOutcome outcome{Organizer::apply(changes, root, store, note), std::nullopt};
            if (!outcome.result.batch.actions.isEmpty()) {
                const int after = tidyScoreOf(root);
                recordScores(store, outcome.result.batch.id, before, after);
                outcome.result.batch.tidyBefore = before;
                outcome.result.batch.tidyAfter = after;
            }
            outcome.latestUndoable = store.latestUndoable();
            return outcome;
        },
        [this](ApplyOutcome outcome) {
            const bool changedNothing = outcome.result.batch.actions.isEmpty();
            const std::optional<QString> reason = outcome.result.stoppedReason;
            m_applyResult = std::move(outcome.result);
            emit applyResultChanged();
            setWorking(false);
            m_lastUndoableBatch = std::move(outcome.latestUndoable);
            emit lastUndoableBatchChanged();
            if (changedNothing && reason) {
                m_applyMessage = reason;
                emit applyMessageChanged();
                return;
            }
            setStep(Step::Done);
            refreshScan();
        });
}

void Session::refreshScan()
{
    if (m_lastPickedFolders.isEmpty())
        return;
    const quint64 generation = ++m_summaryGeneration;
    m_executor->run(
        Executor::Lane::background, this,
        [folders = m_lastPickedFolders] {
            QList<FolderScan> scans;
            for (const QString &folder : folders)
                scans.append(FileScanner::scan(folder));
            return scans;
        },
        [this, generation](QList<FolderScan> scans) {
            // A scan started after this one owns the summary and the preview.
            if (generation != m_summaryGeneration)
                return;
            m_summary = MessScore::summary(scans);
            emit summaryChanged();
            emit quizStateChanged();
            if (m_organizeFolder) {
                for (const FolderScan &folder : std::as_const(scans)) {
                    if (folder.url == m_organizeFolder->url) {
                        selectOrganizeFolder(folder);
                        break;
                    }
                }
            }
        });
}

void Session::openLastCleanup()
{
    if (!m_lastUndoableBatch)
        return;
    ApplyResult result;
    result.batch = *m_lastUndoableBatch;
    result.root = m_lastUndoableBatch->sourceFolderPath;
    m_applyResult = std::move(result);
    emit applyResultChanged();
    m_undoResult.reset();
    emit undoResultChanged();
    setStep(Step::Done);
}

void Session::backToPlan()
{
    // A cleanup reopened from the welcome step may belong to another folder
    // than the one in the preview: go back to the plan of its own folder, or
    // to the start when that folder is not among the scanned ones.
    if (m_applyResult && m_organizeFolder
        && QDir::cleanPath(m_organizeFolder->url) != QDir::cleanPath(m_applyResult->root)) {
        const QString root = QDir::cleanPath(m_applyResult->root);
        const FolderScan *own = nullptr;
        if (m_summary) {
            for (const FolderScan &folder : std::as_const(m_summary->folders)) {
                if (QDir::cleanPath(folder.url) == root)
                    own = &folder;
            }
        }
        if (!own) {
            setStep(Step::Welcome);
            return;
        }
        selectOrganizeFolder(*own);
    }
    setStep(m_organizeFolder ? Step::Organize : Step::Welcome);
}

void Session::undoCleanup()
{
    if (!m_applyResult || m_isWorking)
        return;
    const QUuid id = m_applyResult->batch.id;
    setWorking(true);
    m_executor->run(
        Executor::Lane::fileMoves, this,
        [store = m_undoStore, id] { return UndoOutcome{store.undo(id), store.latestUndoable()}; },
        [this](UndoOutcome outcome) {
            m_undoResult = std::move(outcome.result);
            emit undoResultChanged();
            setWorking(false);
            m_lastUndoableBatch = std::move(outcome.latestUndoable);
            emit lastUndoableBatchChanged();
            refreshScan();
        });
}

void Session::reloadHistory()
{
    // On the file-moves lane: the journals and the disk are looked at between
    // two cleanups, never in the middle of one.
    const quint64 generation = ++m_historyGeneration;
    m_executor->run(
        Executor::Lane::fileMoves, this,
        [store = m_undoStore] {
            HistoryOutcome outcome{store.loadAll(), {}};
            // One listing for every card's blockers, not one per card.
            outcome.blockers = store.blockersOfAll(outcome.batches);
            return outcome;
        },
        [this, generation](HistoryOutcome outcome) {
            if (generation != m_historyGeneration)
                return;
            m_history = std::move(outcome.batches);
            emit historyChanged();
            m_historyBlockers = std::move(outcome.blockers);
            emit historyBlockersChanged();
        });
}

void Session::undoFromHistory(const QUuid &id)
{
    if (m_historyBusy || m_isWorking)
        return;
    m_historyBusy = id;
    emit historyBusyChanged();
    m_executor->run(
        Executor::Lane::fileMoves, this,
        [store = m_undoStore, id] { return UndoOutcome{store.undo(id), store.latestUndoable()}; },
        [this, id](UndoOutcome outcome) {
            m_historyResults.insert(id, outcome.result);
            emit historyResultsChanged();
            m_historyBusy.reset();
            emit historyBusyChanged();
            m_lastUndoableBatch = std::move(outcome.latestUndoable);
            emit lastUndoableBatchChanged();
            if (m_applyResult && m_applyResult->batch.id == id) {
                m_undoResult = outcome.result;
                emit undoResultChanged();
            }
            reloadHistory();
        });
}
