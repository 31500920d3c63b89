import QtQuick
import Nimbrel

// The keyboard focus ring: a green outline just outside a control's shape.
// Controls show it for keyboard focus only (visualFocus), never for a click.
Rectangle {
    property real cornerRadius: 0
    property bool shown: false
    readonly property real gap: 3

    anchors.fill: parent
    anchors.margins: -gap
    radius: cornerRadius > 0 ? cornerRadius + gap : 0
    color: NimbrelPalette.clear
    border.width: 2
    border.color: NimbrelPalette.green
    visible: shown
    Accessible.ignored: true
}
