import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Nimbrel

// The four switches of the cleanup, the reading progress and the two privacy notes.
Card {
    id: card
    objectName: "optionsCard"

    required property PreviewScreenModel preview

    component OptionSwitch: Switch {
        id: option
        property string title
        objectName: "option:" + title
        Layout.alignment: Qt.AlignVCenter
        Accessible.name: title
        Accessible.role: Accessible.CheckBox
        Accessible.onToggleAction: option.toggle()
        Accessible.onPressAction: option.toggle()
        padding: 0
        indicator: Rectangle {
            implicitWidth: 32
            implicitHeight: 18
            radius: 9
            color: option.checked ? NimbrelPalette.green : NimbrelPalette.line
            Rectangle {
                x: option.checked ? parent.width - width - 2 : 2
                y: 2
                width: 14
                height: 14
                radius: 7
                color: NimbrelPalette.white
            }
        }
    }
    component OptionTitle: Text {
        font: NimbrelFont.body
        color: NimbrelPalette.ink
        Accessible.ignored: true
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 12

        GridLayout {
            columns: 5
            columnSpacing: 12
            rowSpacing: 10

            OptionTitle { text: qsTr("Rename files") }
            OptionSwitch {
                title: qsTr("Rename files")
                checked: card.preview.rename
                onToggled: card.preview.rename = checked
            }
            Item { implicitWidth: 24 }
            OptionTitle { text: qsTr("Use place names from photos") }
            OptionSwitch {
                title: qsTr("Use place names from photos")
                checked: card.preview.placeNames
                onToggled: card.preview.placeNames = checked
            }

            OptionTitle { text: qsTr("Sort into folders") }
            OptionSwitch {
                title: qsTr("Sort into folders")
                checked: card.preview.sort
                onToggled: card.preview.sort = checked
            }
            Item { implicitWidth: 24 }
            OptionTitle { text: qsTr("Read text in documents") }
            OptionSwitch {
                title: qsTr("Read text in documents")
                checked: card.preview.readText
                onToggled: card.preview.readText = checked
            }
        }

        RowLayout {
            visible: card.preview.isReadingText
            spacing: 8
            Spinner {
                implicitWidth: 16
                implicitHeight: 16
                running: visible
            }
            Text {
                objectName: "readingProgress"
                text: card.preview.readingText
                font: NimbrelFont.caption
                color: NimbrelPalette.secondaryInk
            }
        }
        Text {
            Layout.fillWidth: true
            text: PlatformWords.readingPrivacy
            font: NimbrelFont.caption
            color: NimbrelPalette.secondaryInk
            wrapMode: Text.Wrap
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 6
            SymbolIcon {
                Layout.alignment: Qt.AlignTop
                symbol: "location"
                size: 12
                color: placeNote.color
                Accessible.ignored: true
            }
            Text {
                id: placeNote
                Layout.fillWidth: true
                text: PlatformWords.placeNamesNote
                font: NimbrelFont.caption
                color: card.preview.placeNames ? NimbrelPalette.ink : NimbrelPalette.secondaryInk
                wrapMode: Text.Wrap
            }
        }
    }
}
