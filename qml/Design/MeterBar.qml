import QtQuick
import Nimbrel

// A thin bar that grows to its fraction once, when it comes on screen.
Item {
    id: meter

    property real fraction: 0
    property real delay: 0
    property color tint: NimbrelPalette.green
    property real shown: 0

    implicitHeight: 6
    implicitWidth: 120

    Rectangle {
        anchors.fill: parent
        radius: 3
        color: NimbrelPalette.withOpacity(meter.tint, 0.14)
    }
    Rectangle {
        height: parent.height
        width: parent.width * Math.max(0.001, meter.shown)
        radius: Math.min(3, width / 2)
        color: meter.tint
    }

    NumberAnimation {
        id: grow
        target: meter
        property: "shown"
        duration: Motion.countDuration
        easing.type: Easing.BezierSpline
        easing.bezierCurve: Motion.countCurve
    }
    Timer {
        id: wait
        interval: Math.round(meter.delay * 1000)
        onTriggered: grow.start()
    }

    Component.onCompleted: {
        const target = Math.min(1, Math.max(0, fraction))
        if (Motion.reduceMotion) {
            shown = target
            return
        }
        grow.to = target
        if (delay > 0)
            wait.start()
        else
            grow.start()
    }
}
