pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Nimbrel

// The photo trips found among the folder's photos, each with its folder name.
Card {
    id: card
    objectName: "tripsCard"

    required property PreviewScreenModel preview

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 12

        Text {
            text: qsTr("Photo trips")
            font: NimbrelFont.heading
            color: NimbrelPalette.ink
        }
        Repeater {
            model: card.preview.trips
            RowLayout {
                id: line
                required property string folder
                required property string detail
                Layout.fillWidth: true
                spacing: 10
                SymbolIcon {
                    Layout.preferredWidth: 20
                    Layout.alignment: Qt.AlignTop
                    symbol: "photo.on.rectangle"
                    size: 14
                    color: NimbrelPalette.green
                    Accessible.ignored: true
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Text {
                        text: line.folder
                        textFormat: Text.PlainText
                        font: NimbrelFont.mono(13, Font.DemiBold)
                        color: NimbrelPalette.ink
                    }
                    Text {
                        Layout.fillWidth: true
                        text: line.detail
                        textFormat: Text.PlainText
                        font: NimbrelFont.caption
                        color: NimbrelPalette.secondaryInk
                        wrapMode: Text.Wrap
                    }
                }
            }
        }
        Text {
            Layout.fillWidth: true
            text: qsTr("Photos taken within about two days of each other, and not far apart, share a folder.")
            font: NimbrelFont.caption
            color: NimbrelPalette.secondaryInk
            wrapMode: Text.Wrap
        }
    }
}
