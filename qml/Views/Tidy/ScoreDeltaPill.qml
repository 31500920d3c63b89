import QtQuick
import QtQuick.Layouts
import Nimbrel

// How far the tidy score moved, in a small capsule that pops in after the
// score has counted. The score card says the same to screen readers.
Item {
    id: pill

    property int delta: 0
    property string text
    // Seconds before the pill enters.
    property real delay: 0
    property bool shown: false
    readonly property bool better: delta >= 1

    implicitWidth: row.implicitWidth + 20
    implicitHeight: row.implicitHeight + 10
    opacity: shown ? 1 : 0
    scale: shown || Motion.reduceMotion ? 1 : 0.94
    Accessible.ignored: true

    Behavior on opacity {
        NumberAnimation {
            duration: Motion.reduceMotion ? Motion.quick : Motion.springDuration(0.3)
            easing.type: Easing.BezierSpline
            easing.bezierCurve: Motion.reduceMotion ? Motion.easeOutCurve : Motion.springCurve
        }
    }
    Behavior on scale {
        NumberAnimation { duration: Motion.springDuration(0.3); easing.type: Easing.BezierSpline; easing.bezierCurve: Motion.springCurve }
    }

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: pill.better ? NimbrelPalette.softGreen : NimbrelPalette.line
    }
    RowLayout {
        id: row
        anchors.centerIn: parent
        spacing: 5
        SymbolIcon {
            visible: pill.delta !== 0
            symbol: pill.delta > 0 ? "arrow.up" : "arrow.down"
            size: 11
            color: label.color
        }
        Text {
            id: label
            objectName: "pillText"
            text: pill.text
            font: NimbrelFont.system(13, Font.DemiBold)
            color: pill.better ? NimbrelPalette.greenText : NimbrelPalette.secondaryInk
        }
    }

    Timer {
        id: wait
        interval: pill.delay * 1000
        onTriggered: pill.shown = true
    }
    Component.onCompleted: {
        if (Motion.reduceMotion)
            shown = true
        else
            wait.start()
    }
}
