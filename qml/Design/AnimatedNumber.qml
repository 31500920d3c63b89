pragma ComponentBehavior: Bound
import QtQuick
import Nimbrel

// A number that counts up to its value, written the en_US way with digits
// of equal width so it does not jitter while it counts.
Row {
    id: number

    property int value: 0
    property real delay: 0
    property int start: 0
    property real shown: start
    property font font: NimbrelFont.title
    property color color: NimbrelPalette.ink
    readonly property string text: App.formatCount(shown)

    property bool appeared: false

    Accessible.role: Accessible.StaticText
    Accessible.name: App.formatCount(value)

    FontMetrics {
        id: metrics
        font: number.font
    }
    readonly property real digitWidth: {
        let widest = 0
        for (let d = 0; d <= 9; ++d)
            widest = Math.max(widest, metrics.advanceWidth(String(d)))
        return Math.ceil(widest)
    }

    Repeater {
        model: number.text.length
        Text {
            required property int index
            readonly property string glyph: number.text.charAt(index)
            width: glyph >= "0" && glyph <= "9" ? number.digitWidth : implicitWidth
            horizontalAlignment: Text.AlignHCenter
            text: glyph
            font: number.font
            color: number.color
            Accessible.ignored: true
        }
    }

    NumberAnimation {
        id: roll
        target: number
        property: "shown"
        duration: Motion.countDuration
        easing.type: Easing.BezierSpline
        easing.bezierCurve: Motion.countCurve
    }
    Timer {
        id: wait
        onTriggered: number.rollNow()
    }

    function rollNow() {
        roll.stop()
        if (Motion.reduceMotion) {
            shown = value
            return
        }
        roll.from = shown
        roll.to = value
        roll.start()
    }
    function rollAfter(seconds) {
        if (seconds <= 0 || Motion.reduceMotion) {
            rollNow()
            return
        }
        wait.interval = Math.round(seconds * 1000)
        wait.restart()
    }

    onValueChanged: if (appeared) rollAfter(0)
    Component.onCompleted: {
        appeared = true
        rollAfter(delay)
    }
}
