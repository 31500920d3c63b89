import QtQuick
import QtQuick.Layouts
import Nimbrel

// A sentence with its symbol in front, wrapping onto as many lines as it needs.
RowLayout {
    id: note

    property string text
    property string symbol
    property color color: NimbrelPalette.ink
    property font font: NimbrelFont.body

    spacing: 6
    Accessible.role: Accessible.StaticText
    Accessible.name: text

    SymbolIcon {
        Layout.alignment: Qt.AlignTop
        symbol: note.symbol
        size: note.font.pixelSize - 1
        color: note.color
    }
    Text {
        Layout.fillWidth: true
        text: note.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: note.font
        color: note.color
        Accessible.ignored: true
    }
}
