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

    // Drawn once and moved as one picture, shadow included: a dozen tiles
    // fly and turn at once.
    Item {
        readonly property real margin: 12
        x: -margin
        y: -margin
        width: tile.width + 2 * margin
        height: tile.height + 2 * margin
        layer.enabled: true
        layer.smooth: true

        SoftShadow {
            x: parent.margin
            y: parent.margin
            width: tile.width
            height: tile.height
            cornerRadius: tile.size * 0.18
            blur: 6
            offsetY: 3
            color: NimbrelPalette.withOpacity(NimbrelPalette.ink, 0.08)
        }
        Rectangle {
            x: parent.margin
            y: parent.margin
            width: tile.width
            height: tile.height
            radius: tile.size * 0.18
            color: NimbrelPalette.card
            border.width: 1
            border.color: NimbrelPalette.withOpacity(NimbrelPalette.ink, 0.12)
            SymbolIcon {
                anchors.centerIn: parent
                symbol: tile.symbol
                size: tile.size * 0.38
                color: tile.tint
            }
        }
    }
}
