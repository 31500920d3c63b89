#include "State/Session.h"

#include "Services/FileScanner.h"

#include <QDir>

void Session::applyPlan()
{
    if (!m_organizeFolder || m_runner->isWorking())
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

    m_applyMessage.reset();
    emit applyMessageChanged();
    m_runner->apply(std::move(changes), m_organizeFolder->url, [this](const ApplyResult &result) {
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
            m_summary = ScanSummary(scans);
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
    if (m_runner->openLastCleanup())
        setStep(Step::Done);
}

void Session::backToPlan()
{
    // A cleanup reopened from the welcome step may belong to another folder
    // than the one in the preview: go back to the plan of its own folder, or
    // to the start when that folder is not among the scanned ones.
    const std::optional<ApplyResult> &applied = m_runner->applyResult();
    if (applied && m_organizeFolder && QDir::cleanPath(m_organizeFolder->url) != QDir::cleanPath(applied->root)) {
        const QString root = QDir::cleanPath(applied->root);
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
