pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Nimbrel

// One past cleanup: folder, date and file count, status, scores, what an
// undo from here did, why it can't be undone now, the files, and the undo.
// Every text and decision comes from the history model's row.
Card {
    id: card

    required property string cleanupId
    required property string folderName
    required property string dateLine
    required property int status
    required property string badgeText
    required property bool hasScores
    required property int tidyBefore
    required property int tidyAfter
    required property int beforeBand
    required property int afterBand
    required property string scoreLabel
    required property bool hasResult
    required property bool resultStopped
    required property string resultText
    required property var blockers
    required property string moreBlockers
    required property bool showFileSection
    required property bool showToggle
    required property bool expanded
    required property string toggleTitle
    required property string toggleHint
    required property bool showFiles
    required property HistoryFileRows files
    required property string moreFiles
    required property bool showUndo
    required property string undoTitle
    required property string undoHint
    required property bool undoEnabled
    required property bool busy
    required property string undoneLine
    required property string confirmTitle

    // The list the card scrolls in and the card's place in it.
    property Flickable viewport
    property real cardY

    signal toggleFiles()
    signal undoRequested()
    signal revealRequested(int record)

    objectName: "historyCard:" + folderName

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 14

        // Header: folder, date and count, badge.
        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            Accessible.role: Accessible.StaticText
            Accessible.name: card.folderName + ", " + card.dateLine + (card.badgeText === "" ? "" : ", " + card.badgeText)

            SymbolIcon {
                Layout.alignment: Qt.AlignTop
                symbol: "folder"
                size: 15
                color: NimbrelPalette.green
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Text {
                    Layout.fillWidth: true
                    text: card.folderName
                    textFormat: Text.PlainText
                    elide: Text.ElideMiddle
                    font: NimbrelFont.system(15, Font.DemiBold)
                    color: NimbrelPalette.ink
                    Accessible.ignored: true
                }
                Text {
                    Layout.fillWidth: true
                    text: card.dateLine
                    textFormat: Text.PlainText
                    font: NimbrelFont.caption
                    color: NimbrelPalette.secondaryInk
                    Accessible.ignored: true
                }
            }
            Rectangle {
                objectName: "badge"
                Layout.alignment: Qt.AlignTop
                Layout.leftMargin: 8
                visible: card.badgeText !== ""
                implicitWidth: badgeLabel.implicitWidth + 16
                implicitHeight: badgeLabel.implicitHeight + 6
                radius: height / 2
                color: card.status === HistoryListModel.Undone ? NimbrelPalette.withOpacity(NimbrelPalette.ink, 0.06)
                     : card.status === HistoryListModel.Undoable ? NimbrelPalette.softGreen
                     : NimbrelPalette.amberSoft
                Text {
                    id: badgeLabel
                    anchors.centerIn: parent
                    text: card.badgeText
                    font: NimbrelFont.system(11, Font.DemiBold)
                    color: card.status === HistoryListModel.Undone ? NimbrelPalette.secondaryInk
                         : card.status === HistoryListModel.Undoable ? NimbrelPalette.greenText
                         : NimbrelPalette.amber
                    Accessible.ignored: true
                }
            }
        }

        // Scores before and after.
        RowLayout {
            visible: card.hasScores
            spacing: 8
            Accessible.role: Accessible.StaticText
            Accessible.name: card.scoreLabel

            Text {
                text: qsTr("Tidy score")
                font: NimbrelFont.caption
                color: NimbrelPalette.secondaryInk
                Accessible.ignored: true
            }
            Text {
                text: card.tidyBefore
                font: NimbrelFont.system(13, Font.DemiBold)
                color: NimbrelPalette.scoreBandText[card.beforeBand]
                Accessible.ignored: true
            }
            SymbolIcon {
                symbol: "arrow.right"
                size: 10
                font.bold: true
                color: NimbrelPalette.secondaryInk
            }
            Text {
                text: card.tidyAfter
                font: NimbrelFont.system(13, Font.DemiBold)
                color: NimbrelPalette.scoreBandText[card.afterBand]
                Accessible.ignored: true
            }
            MiniScoreBar {
                Layout.preferredWidth: 120
                before: card.tidyBefore
                after: card.tidyAfter
                fill: NimbrelPalette.scoreBandFill[card.afterBand]
            }
        }

        // What an undo from this card did.
        HistoryNote {
            objectName: "resultNote"
            Layout.fillWidth: true
            visible: card.hasResult
            symbol: card.resultStopped ? "exclamationmark.triangle" : "checkmark.circle.fill"
            text: card.resultText
            color: card.resultStopped ? NimbrelPalette.amber : NimbrelPalette.greenText
        }

        // Why it can't be undone right now.
        Rectangle {
            objectName: "blockedNote"
            Layout.fillWidth: true
            visible: card.status === HistoryListModel.Blocked
            implicitHeight: blockedColumn.implicitHeight + 24
            radius: 10
            color: NimbrelPalette.amberSoft
            border.width: 1
            border.color: NimbrelPalette.amberLine
            Accessible.role: Accessible.StaticText
            Accessible.name: blockedTitle.text + " " + card.blockers.join(" ") + (card.moreBlockers === "" ? "" : " " + card.moreBlockers)

            ColumnLayout {
                id: blockedColumn
                anchors.fill: parent
                anchors.margins: 12
                spacing: 6
                HistoryNote {
                    id: blockedTitle
                    Layout.fillWidth: true
                    symbol: "exclamationmark.triangle"
                    text: qsTr("Nimbrel won’t undo this right now, so nothing ends up half done:")
                    font: NimbrelFont.system(13, Font.Medium)
                    color: NimbrelPalette.amber
                    Accessible.ignored: true
                }
                Repeater {
                    model: card.blockers
                    Text {
                        required property string modelData
                        Layout.fillWidth: true
                        text: "• " + modelData
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: NimbrelFont.body
                        color: NimbrelPalette.ink
                        Accessible.ignored: true
                    }
                }
                Text {
                    visible: card.moreBlockers !== ""
                    text: card.moreBlockers
                    font: NimbrelFont.caption
                    color: NimbrelPalette.secondaryInk
                    Accessible.ignored: true
                }
            }
        }

        // The files: a toggle, then the list while open or searching.
        TextActionButton {
            objectName: "filesToggle"
            visible: card.showToggle
            text: card.toggleTitle
            trailingSymbol: card.expanded ? "chevron.up" : "chevron.down"
            Accessible.description: card.toggleHint
            onClicked: card.toggleFiles()
        }
        HistoryFileList {
            Layout.fillWidth: true
            visible: card.showFiles
            viewport: card.viewport
            cardY: card.cardY
            rows: card.files
            moreFiles: card.moreFiles
            onRevealRequested: record => card.revealRequested(record)
        }

        // The undo, or when it was undone.
        RowLayout {
            visible: card.showUndo
            spacing: 12
            SecondaryButton {
                objectName: "undoButton"
                text: card.undoTitle
                enabled: card.undoEnabled
                Accessible.description: card.undoHint
                onClicked: card.undoRequested()
            }
            Spinner {
                objectName: "undoProgress"
                visible: card.busy
                running: card.busy
                implicitWidth: 20
                implicitHeight: 20
            }
        }
        Text {
            objectName: "undoneLine"
            visible: card.undoneLine !== ""
            text: card.undoneLine
            font: NimbrelFont.caption
            color: NimbrelPalette.secondaryInk
        }
    }
}
