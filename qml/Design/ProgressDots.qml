pragma ComponentBehavior: Bound
import QtQuick
import Nimbrel

// A short run of pages: the current one is a wide green dot.
Row {
    id: dots

    property int count: 0
    property int index: 0

    spacing: 6
    Accessible.role: Accessible.ProgressBar
    Accessible.name: "Step " + (index + 1) + " of " + count

    Repeater {
        model: Math.max(0, dots.count)
        Rectangle {
            required property int index
            anchors.verticalCenter: parent.verticalCenter
            width: index === dots.index ? 18 : 6
            height: 6
            radius: 3
            color: index === dots.index ? NimbrelPalette.green
                 : NimbrelPalette.withOpacity(NimbrelPalette.ink, index < dots.index ? 0.35 : 0.14)
            Accessible.ignored: true
            Behavior on width {
                NumberAnimation { duration: Motion.dots; easing.type: Easing.BezierSpline; easing.bezierCurve: Motion.easeOutCurve }
            }
            Behavior on color {
                ColorAnimation { duration: Motion.dots; easing.type: Easing.BezierSpline; easing.bezierCurve: Motion.easeOutCurve }
            }
        }
    }
}
