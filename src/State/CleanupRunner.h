#pragma once

#include "Models/PlannedChange.h"
#include "Models/UndoModels.h"
#include "State/Executor.h"
#include "Services/UndoStore.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>

// The one lane that moves the user's files: applying a plan and undoing a
// cleanup, and looking at the journals for the history between the two.
// All of it runs on the executor's file-move lane, one job at a time in the
// order asked, so two of them never interleave; a job there runs to its end
// even when the window closes, and only its result is then dropped.
class CleanupRunner final : public QObject
{
    Q_OBJECT

public:
    CleanupRunner(UndoStore store, std::shared_ptr<Executor> executor, QObject *parent = nullptr);

    bool isWorking() const { return m_isWorking; }
    const std::optional<ApplyResult> &applyResult() const { return m_applyResult; }
    const std::optional<UndoResult> &undoResult() const { return m_undoResult; }
    const std::optional<UndoBatch> &lastUndoableBatch() const { return m_lastUndoableBatch; }
    const QList<UndoBatch> &history() const { return m_history; }
    const QHash<QUuid, QStringList> &historyBlockers() const { return m_historyBlockers; }
    const QHash<QUuid, UndoResult> &historyResults() const { return m_historyResults; }
    std::optional<QUuid> historyBusy() const { return m_historyBusy; }

    // Carries out `changes` inside `root` and journals them with the folder's
    // tidiness before and after; `done` follows the published result.
    void apply(QList<PlannedChange> changes, const QString &root, std::function<void(const ApplyResult &)> done);
    // Undoes the cleanup of the apply result; `done` follows the published result.
    void undo(std::function<void()> done);
    // Undoes one cleanup of the history, then lists the history again.
    void undoFromHistory(const QUuid &id);
    void reloadHistory();
    // Shows the newest cleanup that can be undone as the apply result.
    bool openLastCleanup();

signals:
    void isWorkingChanged();
    void applyResultChanged();
    void undoResultChanged();
    void lastUndoableBatchChanged();
    void historyChanged();
    void historyBlockersChanged();
    void historyResultsChanged();
    void historyBusyChanged();

private:
    void setWorking(bool working);
    void setLastUndoable(std::optional<UndoBatch> batch);

    UndoStore m_store;
    std::shared_ptr<Executor> m_executor;
    bool m_isWorking = false;
    std::optional<ApplyResult> m_applyResult;
    std::optional<UndoResult> m_undoResult;
    std::optional<UndoBatch> m_lastUndoableBatch;
    QList<UndoBatch> m_history;
    QHash<QUuid, QStringList> m_historyBlockers;
    QHash<QUuid, UndoResult> m_historyResults;
    std::optional<QUuid> m_historyBusy;
    quint64 m_historyGeneration = 0; // only the newest history load publishes
};
