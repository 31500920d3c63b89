import QtQuick
import Nimbrel

// A symbol by its name, drawn from the icon font.
Text {
    property string symbol
    property real size: 14

    text: SymbolTable.glyph(symbol)
    font.family: SymbolTable.fontFamily
    font.pixelSize: Math.round(size * 1.15)
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    textFormat: Text.PlainText
    Accessible.ignored: true
}
