import QtQuick
import QtQuick.Controls.Basic
import Nimbrel

// The one green action of a screen.
Button {
    id: control

    // Portable key sequence ("Return", "Ctrl+Return"); empty for none.
    property string shortcut
    // A disabled button never looks hovered.
    readonly property bool shownHover: enabled && hovered

    hoverEnabled: true
    leftPadding: 18
    rightPadding: 18
    topPadding: 9
    bottomPadding: 9
    scale: down ? 0.97 : 1
    // Screen readers meet it through the app's leaf interface: its
    // disabled state and key binding included.
    readonly property bool accessibleLeaf: true
    readonly property string accessibleKeys: shortcut
    Component.onCompleted: AccessibleLeaves.adopt(control)
    Accessible.name: text
    Accessible.description: shortcut === "" ? "" : ShortcutTexts.hint(shortcut)
    // Return and Enter activate the focused button, as Space does, before
    // any window shortcut on those keys (unless the screen keeps them for
    // its default button).
    Keys.onShortcutOverride: event => event.accepted = ReturnKey.takenBy(control, event.key, event.modifiers)
    Keys.onReturnPressed: event => { if (ReturnKey.takenBy(control, event.key, Qt.NoModifier)) control.clicked(); else event.accepted = false }
    Keys.onEnterPressed: event => { if (ReturnKey.takenBy(control, event.key, Qt.NoModifier)) control.clicked(); else event.accepted = false }
    Accessible.onPressAction: control.clicked()

    Behavior on scale {
        NumberAnimation { duration: Motion.press; easing.type: Easing.BezierSpline; easing.bezierCurve: Motion.easeOutCurve }
    }

    contentItem: KeyLabel {
        title: control.text
        whiteOnGreen: true
        hint: control.shortcut
        font: NimbrelFont.system(14, Font.Bold)
        color: NimbrelPalette.white
    }

    background: Rectangle {
        implicitHeight: 34
        radius: 10
        color: NimbrelPalette.withOpacity(NimbrelPalette.green,
                                   !control.enabled ? 0.35 : control.down ? 0.86 : control.shownHover ? 0.94 : 1)

        // The resting and the hovered shadow cross-fade, so the change eases.
        SoftShadow {
            anchors.fill: parent
            z: -1
            opacity: control.enabled && !control.shownHover ? 1 : 0
            cornerRadius: parent.radius
            color: NimbrelPalette.withOpacity(NimbrelPalette.green, 0.18)
            blur: 6
            offsetY: 3
            Behavior on opacity {
                NumberAnimation { duration: Motion.hover; easing.type: Easing.BezierSpline; easing.bezierCurve: Motion.easeOutCurve }
            }
        }
        SoftShadow {
            anchors.fill: parent
            z: -1
            opacity: control.shownHover ? 1 : 0
            cornerRadius: parent.radius
            color: NimbrelPalette.withOpacity(NimbrelPalette.green, 0.34)
            blur: 10
            offsetY: 3
            Behavior on opacity {
                NumberAnimation { duration: Motion.hover; easing.type: Easing.BezierSpline; easing.bezierCurve: Motion.easeOutCurve }
            }
        }
        FocusRing {
            cornerRadius: parent.radius
            shown: control.visualFocus
        }
        Behavior on color {
            ColorAnimation { duration: Motion.hover; easing.type: Easing.BezierSpline; easing.bezierCurve: Motion.easeOutCurve }
        }
    }

    ButtonShortcut {
        button: control
        keys: control.shortcut
    }
}
