import QtQuick
import QtQuick.Layouts
import Nimbrel

// Says which files the list is narrowed to, and clears the filter.
Card {
    id: bar

    required property PreviewScreenModel preview
    // Off while something modal is open, so Escape reaches that instead.
    property bool keysActive: true

    fill: NimbrelPalette.softGreen

    RowLayout {
        Layout.fillWidth: true
        spacing: 12

        SymbolIcon {
            symbol: "line.3.horizontal.decrease.circle.fill"
            size: 18
            color: NimbrelPalette.green
            Accessible.ignored: true
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Accessible.role: Accessible.StaticText
            Accessible.name: bar.preview.filterTitle + ". " + bar.preview.filterNote
            Text {
                Layout.fillWidth: true
                objectName: "filterTitle"
                text: bar.preview.filterTitle
                font: NimbrelFont.heading
                color: NimbrelPalette.ink
                wrapMode: Text.Wrap
            }
            Text {
                Layout.fillWidth: true
                text: bar.preview.filterNote
                font: NimbrelFont.caption
                color: NimbrelPalette.secondaryInk
                wrapMode: Text.Wrap
            }
        }
        SecondaryButton {
            objectName: "showAllFiles"
            text: qsTr("Show all files")
            shortcut: "Esc"
            enabled: bar.keysActive
            onClicked: bar.preview.showAllFiles()
        }
    }
}
