import QtQuick
import QtQuick.Controls.Basic
import Nimbrel

// A small borderless symbol button of the structure builder. Its label is
// both the tooltip and what a screen reader says.
AbstractButton {
    id: control

    property string symbol
    property string label

    implicitWidth: 26
    implicitHeight: 24
    hoverEnabled: true
    focusPolicy: Qt.TabFocus
    opacity: enabled ? (down ? 0.6 : 1) : 0.3
    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.onPressAction: control.clicked()
    readonly property bool accessibleLeaf: true
    Component.onCompleted: AccessibleLeaves.adopt(control)
    ToolTip.visible: hovered && label !== ""
    ToolTip.text: label
    ToolTip.delay: 600

    contentItem: SymbolIcon {
        symbol: control.symbol
        size: 12
        font.weight: Font.Medium
        color: NimbrelPalette.ink
    }
    background: HoverHighlight {
        radius: 6
        hovering: control.hovered && control.enabled
        FocusRing {
            objectName: "focusRing"
            cornerRadius: 6
            shown: control.visualFocus
        }
    }
}
