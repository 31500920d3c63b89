import QtQuick
import QtQuick.Layouts
import Nimbrel

// The newest cleanup on the welcome step, with its undo and History links.
Card {
    id: card

    required property WelcomeScreenModel model

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 12

        Text {
            text: qsTr("YOUR LAST CLEANUP")
            font: NimbrelFont.system(11, Font.DemiBold)
            color: NimbrelPalette.secondaryInk
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            SymbolIcon {
                symbol: "folder.fill"
                size: 22
                color: NimbrelPalette.green
            }
            ColumnLayout {
                spacing: 2
                Layout.fillWidth: true
                Text {
                    objectName: "lastCleanupFolder"
                    Layout.fillWidth: true
                    text: card.model.folderName
                    textFormat: Text.PlainText
                    elide: Text.ElideMiddle
                    font: NimbrelFont.system(15, Font.DemiBold)
                    color: NimbrelPalette.ink
                }
                Text {
                    objectName: "lastCleanupDetail"
                    Layout.fillWidth: true
                    text: card.model.detailLine
                    textFormat: Text.PlainText
                    font: NimbrelFont.caption
                    color: NimbrelPalette.secondaryInk
                }
            }
            Item { Layout.minimumWidth: 12 }
            Row {
                visible: card.model.hasScoreChange
                spacing: 6
                Accessible.role: Accessible.StaticText
                Accessible.name: card.model.scoreChangeSpoken
                Text {
                    anchors.baseline: after.baseline
                    text: card.model.scoreBefore
                    font: NimbrelFont.system(15, Font.DemiBold)
                    color: NimbrelPalette.secondaryInk
                    Accessible.ignored: true
                }
                SymbolIcon {
                    anchors.verticalCenter: after.verticalCenter
                    symbol: "arrow.right"
                    size: 11
                    color: NimbrelPalette.secondaryInk
                }
                Text {
                    id: after
                    text: card.model.scoreAfter
                    font: NimbrelFont.system(22, Font.DemiBold)
                    color: ScoreBands.textFor(card.model.scoreAfter)
                    Accessible.ignored: true
                }
            }
        }

        RowLayout {
            spacing: 18
            TextActionButton {
                objectName: "undoLastCleanup"
                visible: card.model.canUndo
                text: qsTr("Undo it…")
                Accessible.description: qsTr("Opens the cleanup, where you can undo it")
                onClicked: card.model.openLastCleanup()
            }
            TextActionButton {
                objectName: "seeInHistory"
                text: qsTr("See in History")
                trailingSymbol: "arrow.right"
                onClicked: card.model.seeInHistory()
            }
        }
    }
}
