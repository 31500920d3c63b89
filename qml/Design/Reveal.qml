import QtQuick
import Nimbrel

// Staggered entrance: the content rises and fades in, order × 60 ms after it
// appears. Inactive, it shows the content as it is.
Item {
    id: reveal

    property int order: 0
    property bool active: true
    property bool shown: false
    readonly property bool settled: shown || !active
    default property alias content: holder.data

    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height

    Item {
        id: holder
        width: reveal.width
        height: reveal.height
        opacity: reveal.settled ? 1 : 0
        transform: Translate {
            y: reveal.settled ? 0 : Motion.revealOffset
            Behavior on y {
                enabled: !Motion.reduceMotion
                NumberAnimation { duration: Motion.revealDuration; easing.type: Easing.BezierSpline; easing.bezierCurve: Motion.springCurve }
            }
        }
        Behavior on opacity {
            enabled: !Motion.reduceMotion
            NumberAnimation { duration: Motion.revealDuration; easing.type: Easing.BezierSpline; easing.bezierCurve: Motion.springCurve }
        }
    }

    Timer {
        id: wait
        interval: reveal.order * Motion.revealStep
        onTriggered: reveal.shown = true
    }
    // The entrance plays each time the content comes on screen (and, inside
    // a parent that is hidden at first, when that parent shows), not when it
    // is merely made.
    function restart() {
        wait.stop()
        if (!visible || !active)
            return
        if (Motion.reduceMotion) {
            shown = true
            return
        }
        shown = false
        wait.start()
    }
    onVisibleChanged: {
        if (visible)
            restart()
        else {
            wait.stop()
            shown = false
        }
    }
    onActiveChanged: restart()
    Component.onCompleted: restart()
}
