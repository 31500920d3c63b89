pragma ComponentBehavior: Bound
import QtQuick
import Nimbrel

// A History card bound to its row of the history model, made by the list's
// slot in the background.
HistoryCard {
    id: slotCard

    // The delegate's model object: its properties are the row's roles. It
    // goes before the card when the row leaves.
    required property var row
    required property HistoryListModel history
    required property UndoConfirmDialog confirm

    cleanupId: row?.cleanupId ?? ""
    folderName: row?.folderName ?? ""
    dateLine: row?.dateLine ?? ""
    status: row?.status ?? 0
    badgeText: row?.badgeText ?? ""
    hasScores: row?.hasScores ?? false
    tidyBefore: row?.tidyBefore ?? 0
    tidyAfter: row?.tidyAfter ?? 0
    beforeBand: row?.beforeBand ?? 0
    afterBand: row?.afterBand ?? 0
    scoreLabel: row?.scoreLabel ?? ""
    hasResult: row?.hasResult ?? false
    resultStopped: row?.resultStopped ?? false
    resultText: row?.resultText ?? ""
    blockers: row?.blockers ?? []
    moreBlockers: row?.moreBlockers ?? ""
    showFileSection: row?.showFileSection ?? false
    showToggle: row?.showToggle ?? false
    expanded: row?.expanded ?? false
    toggleTitle: row?.toggleTitle ?? ""
    toggleHint: row?.toggleHint ?? ""
    showFiles: row?.showFiles ?? false
    files: row?.files ?? null
    moreFiles: row?.moreFiles ?? ""
    showUndo: row?.showUndo ?? false
    undoTitle: row?.undoTitle ?? ""
    undoHint: row?.undoHint ?? ""
    undoEnabled: row?.undoEnabled ?? false
    busy: row?.busy ?? false
    undoneLine: row?.undoneLine ?? ""
    confirmTitle: row?.confirmTitle ?? ""

    onToggleFiles: history.setExpanded(cleanupId, !expanded)
    onUndoRequested: confirm.ask(cleanupId, confirmTitle)
    onRevealRequested: record => history.reveal(cleanupId, record)
}
