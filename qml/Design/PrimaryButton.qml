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
    Accessible.description: shortcut === "" ? "" : ShortcutTexts.hint(shortcut)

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

        SoftShadow {
            anchors.fill: parent
            z: -1
            visible: control.enabled
            cornerRadius: parent.radius
            color: NimbrelPalette.withOpacity(NimbrelPalette.green, control.shownHover ? 0.34 : 0.18)
            blur: control.shownHover ? 10 : 6
            offsetY: 3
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
