pragma ComponentBehavior: Bound
import QtQuick
import Nimbrel

// A bar per month growing taller while the count rolls up to a year's files.
FittedCanvas {
    id: art

    readonly property alias timeline: clock
    readonly property bool grown: clock.step >= 1
    readonly property var months: [qsTr("J"), qsTr("F"), qsTr("M"), qsTr("A"), qsTr("M"), qsTr("J"),
                                   qsTr("J"), qsTr("A"), qsTr("S"), qsTr("O"), qsTr("N"), qsTr("D")]

    designSize: Qt.size(560, 220)
    Accessible.role: Accessible.Graphic
    Accessible.name: qsTr("A bar for each month, growing taller: three files a day become 1,095 files after a year.")

    DrawingTimeline {
        id: clock
        kind: DrawingTimeline.WhyFine
        reduceMotion: Motion.reduceMotion
    }
    Component.onCompleted: clock.start()

    Column {
        x: 130 - width / 2
        y: 44 - height / 2
        spacing: 2
        Row {
            spacing: 6
            AnimatedNumber {
                id: count
                objectName: "whyCount"
                // The drawing's own label says it.
                Accessible.ignored: true
                value: art.grown ? 1095 : 0
                font: NimbrelFont.system(44, Font.DemiBold)
                color: NimbrelPalette.ink
            }
            Text {
                anchors.baseline: count.bottom
                anchors.baselineOffset: -10
                text: qsTr("files")
                font: NimbrelFont.system(17, Font.Medium)
                color: NimbrelPalette.secondaryInk
            }
        }
        Text {
            text: qsTr("after one year, at three a day")
            font: NimbrelFont.system(13)
            color: NimbrelPalette.secondaryInk
        }
    }
    Row {
        x: 330 - width / 2
        y: 136 - 80
        height: 160
        spacing: 12
        Repeater {
            model: 12
            Column {
                id: month
                required property int index
                anchors.bottom: parent.bottom
                spacing: 6
                Rectangle {
                    objectName: "whyBar" + month.index
                    width: 26
                    height: art.grown ? (month.index + 1) * 11 + 10 : 4
                    radius: 5
                    color: month.index <= 8 ? NimbrelPalette.withOpacity(NimbrelPalette.green, 0.35 + 0.05 * month.index)
                                            : NimbrelPalette.withOpacity(NimbrelPalette.amber, 0.55 + 0.15 * (month.index - 9))
                    Behavior on height {
                        SequentialAnimation {
                            PauseAnimation { duration: Motion.reduceMotion ? 0 : 150 + 70 * month.index }
                            NumberAnimation { duration: 500; easing.type: Easing.OutQuad }
                        }
                    }
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: art.months[month.index]
                    font: NimbrelFont.system(11, Font.Medium)
                    color: NimbrelPalette.secondaryInk
                }
            }
        }
    }
}
