#include "State/Session.h"

#include <QDir>

void Session::applyPlan()
{
    // Nothing is applied before the folder's plan and its copies are known.
    if (!organizeFolder() || isPreparingPreview() || m_runner->isWorking())
        return;
    const std::optional<FolderSystemKind> system = activeSystemKind();
    if (system && (*system == FolderSystemKind::FileType || *system == FolderSystemKind::ProjectClient)
        && !useCustomStructure() && isFindingDuplicates()) {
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

    m_applyMessage.reset();
    emit applyMessageChanged();
    m_runner->apply(std::move(changes), organizeFolder()->url, [this](const ApplyResult &result) {
        if (result.batch.actions.isEmpty() && result.stoppedReason) {
            m_applyMessage = result.stoppedReason;
            emit applyMessageChanged();
            return;
        }
        setStep(Step::Done);
        refreshScan();
    });
}

void Session::refreshScan()
{
    m_scan->rescan([this](const QList<FolderScan> &scans) {
        if (!organizeFolder())
            return;
        for (const FolderScan &folder : scans) {
            if (folder.url == organizeFolder()->url) {
                selectOrganizeFolder(folder);
                break;
            }
        }
    });
}

void Session::openLastCleanup()
{
    if (m_runner->openLastCleanup())
        setStep(Step::Done);
}

void Session::backToPlan()
{
    // A cleanup reopened from the welcome step may belong to another folder
    // than the one in the preview: go back to the plan of its own folder, or
    // to the start when that folder is not among the scanned ones.
    const std::optional<ApplyResult> &applied = m_runner->applyResult();
    if (applied && organizeFolder() && QDir::cleanPath(organizeFolder()->url) != QDir::cleanPath(applied->root)) {
        const QString root = QDir::cleanPath(applied->root);
        const FolderScan *own = nullptr;
        if (summary()) {
            for (const FolderScan &folder : std::as_const(summary()->folders)) {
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
    setStep(organizeFolder() ? Step::Organize : Step::Welcome);
}

void Session::undoCleanup()
{
    m_runner->undo([this] { refreshScan(); });
}

void Session::reloadHistory()
{
    m_runner->reloadHistory();
}

void Session::undoFromHistory(const QUuid &id)
{
    m_runner->undoFromHistory(id);
}
