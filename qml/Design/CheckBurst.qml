import QtQuick
import Nimbrel

// The green tick that marks a finished action: the tick draws itself and a
// ring bursts outward. With reduce motion the tick stands drawn, no ring.
Item {
    id: burst

    property real size: 56
    property real trim: 0
    property real ringScale: 0.7
    property real ringOpacity: 0

    implicitWidth: size * 1.6
    implicitHeight: size * 1.6
    Accessible.role: Accessible.Graphic
    Accessible.name: "Done"

    Rectangle {
        anchors.centerIn: parent
        width: burst.size * 1.3
        height: width
        radius: width / 2
        color: NimbrelPalette.clear
        border.width: 2
        border.color: NimbrelPalette.withOpacity(NimbrelPalette.green, 0.5)
        scale: burst.ringScale
        opacity: burst.ringOpacity
    }
    SoftShadow {
        anchors.fill: disc
        cornerRadius: burst.size / 2
        color: NimbrelPalette.withOpacity(NimbrelPalette.green, 0.3)
        blur: 10
        offsetY: 4
    }
    Rectangle {
        id: disc
        anchors.centerIn: parent
        width: burst.size
        height: width
        radius: width / 2
        color: NimbrelPalette.green
    }
    Canvas {
        id: tick
        anchors.fill: disc
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            if (burst.trim <= 0)
                return
            const w = width, h = height, mid = h / 2
            const points = [[0.28 * w, mid + 0.02 * h], [0.45 * w, mid + 0.20 * h], [0.74 * w, mid - 0.18 * h]]
            const first = Math.hypot(points[1][0] - points[0][0], points[1][1] - points[0][1])
            const second = Math.hypot(points[2][0] - points[1][0], points[2][1] - points[1][1])
            let left = (first + second) * Math.min(1, burst.trim)
            ctx.strokeStyle = NimbrelPalette.white
            ctx.lineWidth = 0.08 * burst.size
            ctx.lineCap = "round"
            ctx.lineJoin = "round"
            ctx.beginPath()
            ctx.moveTo(points[0][0], points[0][1])
            const part = Math.min(1, left / first)
            ctx.lineTo(points[0][0] + (points[1][0] - points[0][0]) * part, points[0][1] + (points[1][1] - points[0][1]) * part)
            left -= first
            if (left > 0) {
                const rest = Math.min(1, left / second)
                ctx.lineTo(points[1][0] + (points[2][0] - points[1][0]) * rest, points[1][1] + (points[2][1] - points[1][1]) * rest)
            }
            ctx.stroke()
        }
    }
    onTrimChanged: tick.requestPaint()

    SequentialAnimation {
        id: entrance
        NumberAnimation { target: burst; property: "trim"; to: 1; duration: Motion.checkDraw; easing.type: Easing.BezierSpline; easing.bezierCurve: Motion.easeOutCurve }
        PropertyAction { target: burst; property: "ringOpacity"; value: 0.9 }
        ParallelAnimation {
            NumberAnimation { target: burst; property: "ringScale"; to: 1.5; duration: Motion.checkBurst; easing.type: Easing.BezierSpline; easing.bezierCurve: Motion.easeOutCurve }
            NumberAnimation { target: burst; property: "ringOpacity"; to: 0; duration: Motion.checkBurst; easing.type: Easing.BezierSpline; easing.bezierCurve: Motion.easeOutCurve }
        }
    }
    Component.onCompleted: {
        if (Motion.reduceMotion)
            trim = 1
        else
            entrance.start()
    }
}
