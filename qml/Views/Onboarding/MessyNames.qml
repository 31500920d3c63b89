pragma ComponentBehavior: Bound
import QtQuick
import Nimbrel

// Faint, tilted, messy file names behind the hero screen: they fade in,
// sway slowly out of step and then dim. Nothing here is for screen readers.
Item {
    id: names

    property real footerHeight: 64
    readonly property alias timeline: clock
    readonly property bool shown: clock.step >= 1
    readonly property bool drift: clock.step >= 1 && !clock.reduceMotion
    readonly property bool calmer: clock.step >= 2 && !clock.reduceMotion
    readonly property var table: [
        { text: "IMG_4821.JPG", dx: -385, y: 120, size: 14, angle: -6, opacity: 0.20 },
        { text: "invoice_final_FINAL (1).pdf", dx: 320, y: 106, size: 15, angle: 5, opacity: 0.22 },
        { text: "WhatsApp Image 2026-03-14 at 09.12.33.jpeg", dx: 100, y: 36, size: 11, angle: 2, opacity: 0.12 },
        { text: "download (7).zip", dx: -120, y: 80, size: 12, angle: -2, opacity: 0.12 },
        { text: "qwertzuiop_v2_NEW.key", dx: -300, y: 210, size: 12, angle: 3, opacity: 0.12 },
        { text: "Screenshot 2026-11-04 at 21.18.02.png", dx: 330, y: 232, size: 13, angle: -4, opacity: 0.17 },
        { text: "asdfjklö.docx", dx: -415, y: 330, size: 13, angle: 8, opacity: 0.16 },
        { text: "jjjjjjjjjjj.txt", dx: 420, y: 450, size: 14, angle: 7, opacity: 0.16 },
        { text: "Untitled-3.pages", dx: -380, y: 488, size: 14, angle: -9, opacity: 0.18 },
        { text: "Scan10012.pdf", dx: -270, y: 566, size: 13, angle: 4, opacity: 0.14 },
        { text: "Copy of Copy of report.docx", dx: 300, y: 560, size: 13, angle: -5, opacity: 0.15 },
        { text: "Document(3).pdf", dx: 400, y: 296, size: 12, angle: -3, opacity: 0.12 }
    ]

    clip: true
    Accessible.ignored: true

    DrawingTimeline {
        id: clock
        kind: DrawingTimeline.MessyNames
        reduceMotion: Motion.reduceMotion
    }
    Component.onCompleted: clock.start()

    Repeater {
        model: names.table
        Text {
            id: name
            required property int index
            required property var modelData
            property real swayX: 0
            property real swayY: 0
            objectName: "messyName"
            visible: modelData.y < names.height - names.footerHeight - 12
            x: names.width / 2 + modelData.dx - implicitWidth / 2 + swayX
            y: modelData.y - implicitHeight / 2 + swayY
            text: modelData.text
            textFormat: Text.PlainText
            font: NimbrelFont.mono(modelData.size, Font.Medium)
            color: NimbrelPalette.ink
            rotation: modelData.angle
            opacity: names.shown ? modelData.opacity * (names.calmer ? 0.7 : 1) : 0
            Behavior on opacity {
                enabled: !Motion.reduceMotion
                NumberAnimation { duration: names.calmer ? 1200 : 900; easing.type: Easing.OutQuad }
            }
            // Back and forth between the two places, each name at its own pace.
            SequentialAnimation {
                running: names.drift && name.visible
                loops: Animation.Infinite
                ParallelAnimation {
                    NumberAnimation {
                        target: name; property: "swayX"; from: 0; to: name.index % 2 === 0 ? 5 : -5
                        duration: ((name.index % 5) * 2 + 9) * 1000; easing.type: Easing.InOutQuad
                    }
                    NumberAnimation {
                        target: name; property: "swayY"; from: 0; to: name.index % 3 === 0 ? -4 : 4
                        duration: ((name.index % 5) * 2 + 9) * 1000; easing.type: Easing.InOutQuad
                    }
                }
                ParallelAnimation {
                    NumberAnimation {
                        target: name; property: "swayX"; to: 0
                        duration: ((name.index % 5) * 2 + 9) * 1000; easing.type: Easing.InOutQuad
                    }
                    NumberAnimation {
                        target: name; property: "swayY"; to: 0
                        duration: ((name.index % 5) * 2 + 9) * 1000; easing.type: Easing.InOutQuad
                    }
                }
            }
        }
    }
}
