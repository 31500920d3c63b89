pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Nimbrel

// A row of steps, each open, done or put off for later (a WalkthroughModel.Mark each).
Item {
    id: bar

    property var marks: []
    property int index: 0
    readonly property int doneCount: marks.filter(m => m === WalkthroughModel.Done).length

    implicitWidth: 360
    implicitHeight: 6
    Accessible.role: Accessible.ProgressBar
    Accessible.name: "Step " + (index + 1) + " of " + marks.length + ", " + doneCount + " done"

    RowLayout {
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(360, bar.width)
        height: 6
        spacing: 6

        Repeater {
            model: bar.marks
            Rectangle {
                required property int index
                required property int modelData
                Layout.fillWidth: true
                Layout.preferredHeight: 6
                radius: 3
                color: modelData === WalkthroughModel.Done ? NimbrelPalette.green
                     : modelData === WalkthroughModel.Later ? NimbrelPalette.withOpacity(NimbrelPalette.ink, 0.22)
                     : index === bar.index ? NimbrelPalette.softGreen : NimbrelPalette.withOpacity(NimbrelPalette.ink, 0.10)
                border.width: index === bar.index ? 1.5 : 0
                border.color: NimbrelPalette.green
                Accessible.ignored: true
                Behavior on color {
                    ColorAnimation { duration: Motion.dots; easing.type: Easing.BezierSpline; easing.bezierCurve: Motion.easeOutCurve }
                }
            }
        }
    }
}
