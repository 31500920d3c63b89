import QtQuick
import Nimbrel

// A soft green backdrop under the pointer; place it behind a row's content.
Rectangle {
    property bool hovering: hover.hovered

    radius: 8
    color: hovering ? NimbrelPalette.withOpacity(NimbrelPalette.softGreen, 0.7) : NimbrelPalette.withOpacity(NimbrelPalette.softGreen, 0)

    HoverHandler { id: hover }

    Behavior on color {
        ColorAnimation { duration: Motion.hover; easing.type: Easing.BezierSpline; easing.bezierCurve: Motion.easeOutCurve }
    }
}
