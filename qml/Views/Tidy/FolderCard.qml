import QtQuick
import QtQuick.Layouts
import Nimbrel

// One chosen folder: its files by kind, its own score and notes.
Card {
    id: card

    required property string url
    required property string name
    required property string countText
    required property string path
    required property bool hasFiles
    required property string breakdown
    required property string scoreLine
    required property string subfolderNote
    required property string truncatedNote
    required property string unreadableNote

    objectName: "folderCard"

    component Note: Text {
        Layout.fillWidth: true
        visible: text !== ""
        font: NimbrelFont.caption
        color: NimbrelPalette.secondaryInk
        wrapMode: Text.Wrap
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 8
        Accessible.role: Accessible.StaticText
        Accessible.name: AccessibleLeaves.joined([card.name + ", " + card.countText, card.path,
                                                  card.hasFiles ? card.breakdown : "", card.hasFiles ? card.scoreLine : "",
                                                  card.subfolderNote, card.truncatedNote, card.unreadableNote], ". ")

        RowLayout {
            Layout.fillWidth: true
            SymbolIcon {
                symbol: "folder"
                size: 15
                color: NimbrelPalette.ink
            }
            Text {
                objectName: "folderName"
                Layout.fillWidth: true
                text: card.name
                textFormat: Text.PlainText
                elide: Text.ElideMiddle
                font: NimbrelFont.system(15, Font.DemiBold)
                color: NimbrelPalette.ink
            }
            Text {
                text: card.countText
                font: NimbrelFont.body
                color: NimbrelPalette.secondaryInk
            }
        }
        Text {
            Layout.fillWidth: true
            text: card.path
            textFormat: Text.PlainText
            elide: Text.ElideMiddle
            font: NimbrelFont.mono(11)
            color: NimbrelPalette.secondaryInk
        }
        Text {
            Layout.fillWidth: true
            visible: card.hasFiles
            text: card.breakdown
            font: NimbrelFont.body
            color: NimbrelPalette.ink
            wrapMode: Text.Wrap
        }
        Note {
            visible: card.hasFiles
            text: card.scoreLine
            textFormat: Text.PlainText
        }
        Note { text: card.subfolderNote }
        Note { text: card.truncatedNote }
        Note { text: card.unreadableNote }
    }
}
