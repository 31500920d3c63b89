pragma ComponentBehavior: Bound
import QtQuick
import Nimbrel

// One report saved again and again under ever longer names, then a question mark.
FittedCanvas {
    id: art

    readonly property alias timeline: clock
    readonly property int shown: clock.step
    readonly property var names: ["report.docx", "report_final.docx", "report_final_2.docx",
                                  "report_final_FINAL.docx", "report_final_FINAL (1).docx"]

    designSize: Qt.size(560, 250)
    Accessible.role: Accessible.Graphic
    Accessible.name: qsTr("One report saved again and again: report, report final, report final 2, report final FINAL, report final FINAL one.")

    DrawingTimeline {
        id: clock
        kind: DrawingTimeline.WhyKnowHow
        reduceMotion: Motion.reduceMotion
    }
    Component.onCompleted: clock.start()

    Repeater {
        model: art.names
        Item {
            id: card
            required property int index
            required property string modelData
            readonly property bool warning: index === art.names.length - 1
            readonly property bool visibleNow: index < art.shown
            objectName: "whyName" + index
            x: 250 + 18 * index - width / 2
            y: 30 + 46 * index - height / 2 + (visibleNow || Motion.reduceMotion ? 0 : 8)
            width: row.implicitWidth + 28
            height: row.implicitHeight + 18
            rotation: index % 2 === 0 ? -1.5 * index : 1.5 * index
            opacity: visibleNow ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 250; easing.type: Easing.OutQuad } }
            Behavior on y { NumberAnimation { duration: 250; easing.type: Easing.OutQuad } }

            SoftShadow {
                anchors.fill: parent
                cornerRadius: 10
                blur: 6
                offsetY: 3
                color: NimbrelPalette.withOpacity(NimbrelPalette.ink, 0.07)
            }
            Rectangle {
                anchors.fill: parent
                radius: 10
                color: NimbrelPalette.card
                border.width: 1
                border.color: card.warning ? NimbrelPalette.amberLine : NimbrelPalette.line
            }
            Row {
                id: row
                anchors.centerIn: parent
                spacing: 10
                SymbolIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    symbol: "doc.fill"
                    size: 13
                    color: card.warning ? NimbrelPalette.amber : NimbrelPalette.greenText
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: card.modelData
                    textFormat: Text.PlainText
                    font: NimbrelFont.mono(15, Font.Medium)
                    color: NimbrelPalette.ink
                }
            }
        }
    }
    Text {
        objectName: "whyQuestion"
        x: 510 - width / 2
        y: 70 - height / 2
        text: "?"
        font: NimbrelFont.system(54, Font.Bold)
        color: NimbrelPalette.withOpacity(NimbrelPalette.amber, 0.85)
        opacity: art.shown >= art.names.length ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 250; easing.type: Easing.OutQuad } }
    }
}
