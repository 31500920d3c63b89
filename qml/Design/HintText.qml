import QtQuick
import QtQuick.Layouts
import Nimbrel

RowLayout {
    id: hint

    property string text
    property string symbol

    spacing: 6

    SymbolIcon {
        visible: hint.symbol !== ""
        symbol: hint.symbol
        size: 11
        color: NimbrelPalette.secondaryInk
    }
    Text {
        Layout.fillWidth: true
        text: hint.text
        font: NimbrelFont.caption
        color: NimbrelPalette.secondaryInk
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
    }
}
