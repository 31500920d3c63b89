import QtQuick
import QtQuick.Layouts
import Nimbrel

RowLayout {
    id: point

    property string symbol
    property string title
    property string detail

    spacing: 12

    SymbolIcon {
        Layout.alignment: Qt.AlignTop
        Layout.preferredWidth: 22
        symbol: point.symbol
        size: 15
        color: NimbrelPalette.green
    }
    ColumnLayout {
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignTop
        spacing: 2
        Text {
            Layout.fillWidth: true
            text: point.title
            font: NimbrelFont.heading
            color: NimbrelPalette.ink
            wrapMode: Text.Wrap
        }
        Text {
            Layout.fillWidth: true
            text: point.detail
            font: NimbrelFont.body
            color: NimbrelPalette.secondaryInk
            wrapMode: Text.Wrap
        }
    }
}
