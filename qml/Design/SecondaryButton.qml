import QtQuick
import QtQuick.Controls.Basic
import Nimbrel

// White buttons beside the primary action.
Button {
    id: control

    property string shortcut
    readonly property bool shownHover: enabled && hovered

    hoverEnabled: true
    leftPadding: 14
    rightPadding: 14
    topPadding: 7
    bottomPadding: 7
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
        hint: control.shortcut
        font: NimbrelFont.system(13, Font.Medium)
        color: NimbrelPalette.withOpacity(NimbrelPalette.ink, control.enabled ? 1 : 0.4)
    }

    background: Rectangle {
        implicitHeight: 30
        radius: 9
        color: control.shownHover ? NimbrelPalette.softGreen : NimbrelPalette.card
        border.width: 1
        border.color: control.shownHover ? NimbrelPalette.withOpacity(NimbrelPalette.green, 0.35) : NimbrelPalette.line
        Behavior on color {
            ColorAnimation { duration: Motion.hover; easing.type: Easing.BezierSpline; easing.bezierCurve: Motion.easeOutCurve }
        }
        Behavior on border.color {
            ColorAnimation { duration: Motion.hover; easing.type: Easing.BezierSpline; easing.bezierCurve: Motion.easeOutCurve }
        }
        FocusRing {
            cornerRadius: parent.radius
            shown: control.visualFocus
        }
    }

    ButtonShortcut {
        button: control
        keys: control.shortcut
    }
}
