import QtQuick
import Nimbrel

// One file of a drawing: a small card with a symbol, centred on (cx, cy).
Item {
    id: tile

    property string symbol
    property color tint: NimbrelPalette.green
    property real size: 46
    property real cx: 0
    property real cy: 0

    x: cx - width / 2
    y: cy - height / 2
    width: size
    height: size * 1.18
    Accessible.ignored: true

    SoftShadow {
        anchors.fill: parent
        cornerRadius: tile.size * 0.18
        blur: 6
        offsetY: 3
        color: NimbrelPalette.withOpacity(NimbrelPalette.ink, 0.08)
    }
    Rectangle {
        anchors.fill: parent
        radius: tile.size * 0.18
        color: NimbrelPalette.card
        border.width: 1
        border.color: NimbrelPalette.withOpacity(NimbrelPalette.ink, 0.12)
    }
    SymbolIcon {
        anchors.centerIn: parent
        symbol: tile.symbol
        size: tile.size * 0.38
        color: tile.tint
    }
}
