pragma ComponentBehavior: Bound
import QtQuick
import Nimbrel

// The tidy score as a bar of the five band colours with a knob that slides
// to the score when the bar appears; with a score from before, the part up
// to it shows paler and a ghost knob and label mark where it was.
Column {
    id: bar

    property int score: 0
    property bool hasFrom: false
    property int from: 0
    property real delay: 0

    readonly property real target: Math.min(Math.max(score, 0), 100) / 100
    readonly property real before: Math.min(Math.max(from, 0), 100) / 100
    property real shown: hasFrom ? before : 0

    readonly property real barHeight: 12
    readonly property real marker: 22
    readonly property real ghost: 12
    readonly property real labelSpace: hasFrom ? 22 : 0

    spacing: 6
    Accessible.role: Accessible.ProgressBar
    Accessible.name: qsTr("Tidy score")
    Accessible.description: hasFrom
        ? score + qsTr(" out of 100, was ") + from + qsTr(" before, ") + ScoreBands.label(score)
        : score + qsTr(" out of 100, ") + ScoreBands.label(score)

    Component.onCompleted: {
        if (Motion.reduceMotion) {
            shown = target
            return
        }
        slide.to = target
        if (delay > 0)
            wait.start()
        else
            slide.start()
    }
    NumberAnimation {
        id: slide
        target: bar
        property: "shown"
        duration: Motion.countDuration
        easing.type: Easing.BezierSpline
        easing.bezierCurve: Motion.countCurve
    }
    Timer {
        id: wait
        interval: Math.round(bar.delay * 1000)
        onTriggered: slide.start()
    }

    component Segments: Row {
        property real fade: 1
        spacing: 2
        Repeater {
            model: 5
            Rectangle {
                required property int index
                width: (bar.width - 8) / 5
                height: bar.barHeight
                color: NimbrelPalette.withOpacity(ScoreBands.fill(index), parent.fade)
            }
        }
    }

    Item {
        id: track
        objectName: "scoreTrack"
        width: bar.width
        height: bar.marker + bar.labelSpace
        Accessible.ignored: true
        readonly property real cy: bar.marker / 2 + bar.labelSpace
        readonly property real p: Math.min(Math.max(bar.shown, 0), 1)
        // After a gain the solid fill starts at the score before.
        readonly property real fillStart: bar.hasFrom && p >= bar.before ? bar.before * width : 0

        // One capsule clips every layer of segments.
        Rectangle {
            id: capsule
            y: track.cy - bar.barHeight / 2
            width: track.width
            height: bar.barHeight
            radius: bar.barHeight / 2
            color: NimbrelPalette.clear
            clip: true

            Segments { fade: 0.16 }
            Item {
                visible: bar.hasFrom
                width: bar.before * track.width
                height: bar.barHeight
                clip: true
                Segments { fade: 0.4 }
            }
            Item {
                x: track.fillStart
                width: Math.max(track.p * track.width - track.fillStart, 0)
                height: bar.barHeight
                clip: true
                Segments { x: -track.fillStart; fade: 1 }
            }
        }

        // Where the score was.
        Rectangle {
            visible: bar.hasFrom && Math.abs(bar.score - bar.from) >= 4
            width: bar.ghost
            height: bar.ghost
            radius: bar.ghost / 2
            x: Math.min(Math.max(bar.before * track.width, bar.ghost / 2), Math.max(track.width - bar.ghost / 2, bar.ghost / 2)) - bar.ghost / 2
            y: track.cy - bar.ghost / 2
            color: NimbrelPalette.card
            border.width: 2
            border.color: NimbrelPalette.withOpacity(NimbrelPalette.ink, 0.4)
        }
        Item {
            visible: bar.hasFrom
            readonly property real lx: Math.max(36, Math.min(bar.before * track.width, track.width - 36))
            x: lx - 36
            width: 72
            height: 16
            Text {
                anchors.centerIn: parent
                text: qsTr("Before · ") + bar.from
                font: NimbrelFont.system(11, Font.DemiBold)
                color: NimbrelPalette.secondaryInk
            }
        }

        // The knob, in the colour of the final score while it moves.
        Rectangle {
            objectName: "scoreKnob"
            width: bar.marker
            height: bar.marker
            radius: bar.marker / 2
            x: Math.min(Math.max(track.p * track.width, bar.marker / 2), Math.max(track.width - bar.marker / 2, bar.marker / 2)) - bar.marker / 2
            y: track.cy - bar.marker / 2
            color: NimbrelPalette.card
            border.width: 4
            border.color: ScoreBands.fillFor(bar.score)
            SoftShadow {
                anchors.fill: parent
                z: -1
                cornerRadius: parent.radius
                color: NimbrelPalette.withOpacity(NimbrelPalette.ink, 0.18)
                blur: 3
                offsetY: 1
            }
        }
    }

    Item {
        width: bar.width
        height: scaleLow.implicitHeight
        Text {
            id: scaleLow
            text: qsTr("0 · Needs a tidy")
            font: NimbrelFont.caption
            color: NimbrelPalette.secondaryInk
        }
        Text {
            anchors.right: parent.right
            text: qsTr("100 · Spotless")
            font: NimbrelFont.caption
            color: NimbrelPalette.secondaryInk
        }
    }
}
