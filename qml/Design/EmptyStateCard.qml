import QtQuick
import QtQuick.Layouts
import Nimbrel

Card {
    id: card

    property string symbol
    property string title
    property string detail

    Accessible.role: Accessible.StaticText
    Accessible.name: title + ", " + detail

    RowLayout {
        Layout.fillWidth: true
        spacing: 16

        Rectangle {
            Layout.alignment: Qt.AlignTop
            implicitWidth: 44
            implicitHeight: 44
            radius: 22
            color: NimbrelPalette.softGreen
            SymbolIcon {
                anchors.centerIn: parent
                symbol: card.symbol
                size: 18
                color: NimbrelPalette.green
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            spacing: 4
            Text {
                Layout.fillWidth: true
                text: card.title
                font: NimbrelFont.heading
                color: NimbrelPalette.ink
                wrapMode: Text.Wrap
            }
            Text {
                Layout.fillWidth: true
                text: card.detail
                font: NimbrelFont.body
                color: NimbrelPalette.secondaryInk
                wrapMode: Text.Wrap
            }
        }
    }
}
