import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Nimbrel

// The sidebar's switch for the keyboard hints, with a short explanation.
RowLayout {
    id: shortcutSwitch

    // Gap from the info button's trailing edge to the sidebar's hairline:
    // the popover opens beyond it.
    property real hairlineGap: 14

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
        Accessible.checkable: true
        Accessible.checked: toggle.checked
        Accessible.description: ShortcutTexts.hint("Ctrl+/")
        // A screen reader's press or toggle flips the setting, as a click does.
        Accessible.onToggleAction: toggle.flip()
        Accessible.onPressAction: toggle.flip()
        Keys.onShortcutOverride: event => event.accepted = (event.key === Qt.Key_Return || event.key === Qt.Key_Enter)
                                                         && event.modifiers === Qt.NoModifier
        Keys.onReturnPressed: toggle.flip()
        Keys.onEnterPressed: toggle.flip()

        function flip() {
            toggle.toggle()
            toggle.toggled()
        }

        indicator: Rectangle {
            implicitWidth: 26
            implicitHeight: 15
            radius: height / 2
            color: toggle.checked ? NimbrelPalette.green : NimbrelPalette.withOpacity(NimbrelPalette.ink, 0.18)
            Behavior on color {
                ColorAnimation { duration: Motion.hover; easing.type: Easing.BezierSpline; easing.bezierCurve: Motion.easeOutCurve }
            }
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
            FocusRing {
                cornerRadius: parent.radius
                shown: toggle.visualFocus
            }
        }
    }
    AbstractButton {
        id: infoButton
        objectName: "keyboardHintsInfoButton"
        hoverEnabled: true
        Accessible.name: "About keyboard shortcuts"
        Accessible.onPressAction: infoButton.clicked()
        Keys.onShortcutOverride: event => event.accepted = (event.key === Qt.Key_Return || event.key === Qt.Key_Enter)
                                                         && event.modifiers === Qt.NoModifier
        Keys.onReturnPressed: infoButton.clicked()
        Keys.onEnterPressed: infoButton.clicked()
        contentItem: SymbolIcon {
            symbol: "info.circle"
            size: 12
            color: NimbrelPalette.secondaryInk
        }
        background: Item {
            FocusRing {
                cornerRadius: Math.min(parent.width, parent.height) / 2
                shown: infoButton.visualFocus
            }
        }
        onClicked: info.opened ? info.close() : info.open()

        NimbrelToolTip {
            visible: infoButton.hovered && !info.visible
            text: "Prefer the keyboard?"
        }

        Popup {
            id: info
            objectName: "keyboardHintsPopover"

            readonly property real arrow: 8
            // Where the button's middle falls inside the popover, for the arrow.
            readonly property real arrowY: Math.max(18, Math.min(height - 18, infoButton.height / 2 - y))

            // Beyond the sidebar's hairline, the arrow pointing back at the button.
            x: infoButton.width + shortcutSwitch.hairlineGap + arrow + 4
            y: infoButton.height / 2 - height + 30
            margins: 8
            padding: 16
            focus: true
            closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent

            background: Item {
                SoftShadow {
                    anchors.fill: parent
                    cornerRadius: 10
                    color: NimbrelPalette.withOpacity(NimbrelPalette.ink, 0.14)
                    blur: 14
                    offsetY: 4
                }
                // The arrow: a turned square half tucked under the body.
                Rectangle {
                    x: -width / 2
                    y: info.arrowY - height / 2
                    width: info.arrow * Math.SQRT2
                    height: width
                    rotation: 45
                    color: NimbrelPalette.card
                    border.width: 1
                    border.color: NimbrelPalette.line
                    antialiasing: true
                }
                Rectangle {
                    anchors.fill: parent
                    radius: 10
                    color: NimbrelPalette.card
                    border.width: 1
                    border.color: NimbrelPalette.line
                }
                // Opens the body's edge where the arrow joins it.
                Rectangle {
                    x: 0
                    y: info.arrowY - info.arrow
                    width: 1
                    height: 2 * info.arrow
                    color: NimbrelPalette.card
                }
            }
            contentItem: KeyboardHintsInfo {
                objectName: "keyboardHintsInfo"
                Accessible.role: Accessible.Grouping
                Accessible.name: "Prefer the keyboard?"
            }
        }
    }
}
