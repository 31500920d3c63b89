import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Nimbrel

// The sidebar's switch for the keyboard hints, with a short explanation.
RowLayout {
    id: shortcutSwitch

    spacing: 6

    Text {
        text: "Keyboard hints"
        font: NimbrelFont.system(12)
        color: NimbrelPalette.withOpacity(NimbrelPalette.ink, 0.8)
        elide: Text.ElideRight
        Accessible.ignored: true
    }
    Item { Layout.fillWidth: true; Layout.minimumWidth: 4 }
    Switch {
        id: toggle
        objectName: "keyboardHintsSwitch"
        checked: App.settings.showKeyboardShortcuts
        onToggled: App.settings.showKeyboardShortcuts = checked
        padding: 0
        Accessible.name: "Show keyboard shortcuts"
        Accessible.description: ShortcutTexts.hint("Ctrl+/")
        indicator: Rectangle {
            implicitWidth: 26
            implicitHeight: 15
            radius: height / 2
            color: toggle.checked ? NimbrelPalette.green : NimbrelPalette.withOpacity(NimbrelPalette.ink, 0.18)
            Rectangle {
                width: parent.height - 2
                height: width
                radius: width / 2
                y: 1
                x: toggle.checked ? parent.width - width - 1 : 1
                color: NimbrelPalette.white
                Behavior on x {
                    NumberAnimation { duration: Motion.hover; easing.type: Easing.BezierSpline; easing.bezierCurve: Motion.easeOutCurve }
                }
            }
        }
    }
    AbstractButton {
        id: infoButton
        hoverEnabled: true
        Accessible.name: "About keyboard shortcuts"
        ToolTip.visible: hovered
        ToolTip.text: "Prefer the keyboard?"
        contentItem: SymbolIcon {
            symbol: "info.circle"
            size: 12
            color: NimbrelPalette.secondaryInk
        }
        onClicked: info.opened ? info.close() : info.open()

        Popup {
            id: info
            x: infoButton.width + 6
            y: -height + infoButton.height
            padding: 16
            background: Rectangle {
                radius: 10
                color: NimbrelPalette.card
                border.width: 1
                border.color: NimbrelPalette.line
            }
            contentItem: KeyboardHintsInfo {}
        }
    }
}
