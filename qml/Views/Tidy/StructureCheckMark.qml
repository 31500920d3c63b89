import QtQuick
import QtQuick.Templates as T
import Nimbrel

// The tick box of the structure builder's check boxes, drawn from shapes.
Rectangle {
    id: mark

    required property T.AbstractButton control

    x: control.leftPadding
    y: control.topPadding + (control.availableHeight - height) / 2
    implicitWidth: 16
    implicitHeight: 16
    radius: 4
    color: control.checked ? NimbrelPalette.green : NimbrelPalette.card
    border.width: control.checked ? 0 : 1
    border.color: NimbrelPalette.withOpacity(NimbrelPalette.ink, 0.3)
    opacity: control.enabled ? 1 : 0.5

    FocusRing {
        objectName: "focusRing"
        cornerRadius: 4
        shown: mark.control.visualFocus
    }
    SymbolIcon {
        anchors.centerIn: parent
        visible: mark.control.checked
        symbol: "checkmark"
        size: 11
        color: NimbrelPalette.white
    }
}
