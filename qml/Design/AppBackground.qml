import QtQuick
import QtQuick.Shapes
import Nimbrel

// The cream page, with an optional green glow that drifts slowly at the top.
Rectangle {
    id: background

    property bool glow: false
    property bool drift: false

    color: NimbrelPalette.cream
    clip: true

    Shape {
        id: glowCircle
        visible: background.glow
        width: 560
        height: 560
        x: (background.width - width) / 2 + (background.drift ? 34 : -34)
        y: background.drift ? -150 : -120
        enabled: false

        ShapePath {
            strokeWidth: -1
            fillGradient: RadialGradient {
                centerX: 280
                centerY: 280
                centerRadius: 280
                focalX: 280
                focalY: 280
                GradientStop { position: 0; color: NimbrelPalette.withOpacity(NimbrelPalette.green, 0.2) }
                GradientStop { position: 1; color: NimbrelPalette.withOpacity(NimbrelPalette.green, 0) }
            }
            PathAngleArc { centerX: 280; centerY: 280; radiusX: 280; radiusY: 280; startAngle: 0; sweepAngle: 360 }
        }

        Behavior on x {
            enabled: !Motion.reduceMotion
            NumberAnimation { duration: Motion.glowDrift; easing.type: Easing.BezierSpline; easing.bezierCurve: Motion.easeInOutCurve }
        }
        Behavior on y {
            enabled: !Motion.reduceMotion
            NumberAnimation { duration: Motion.glowDrift; easing.type: Easing.BezierSpline; easing.bezierCurve: Motion.easeInOutCurve }
        }
    }

    // Back and forth between the two offsets for as long as the page shows.
    Timer {
        id: driftTimer
        interval: Motion.glowDrift
        repeat: true
        running: background.glow && !Motion.reduceMotion && background.visible
        triggeredOnStart: true
        onTriggered: background.drift = !background.drift
    }
    Connections {
        target: Motion
        function onReduceMotionChanged() {
            if (Motion.reduceMotion)
                background.drift = false
        }
    }
}
