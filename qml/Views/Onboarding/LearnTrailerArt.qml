pragma ComponentBehavior: Bound
import QtQuick
import Nimbrel

// A week with the habits, one beat a day: a file arrives, shows its name and
// is filed; on Friday the folders are ticked and a bell rings. Only reads
// the beat; every element eases to the picture of the new one.
FittedCanvas {
    id: art

    property int beat: -1
    // The five captions, for screen readers; the screen hands them in.
    property string accessibleLabel
    readonly property int b: Math.max(-1, Math.min(5, beat))
    readonly property var days: [qsTr("Mon"), qsTr("Tue"), qsTr("Wed"), qsTr("Thu"), qsTr("Fri")]
    readonly property var folderX: [150, 310, 470]
    readonly property var folders: [qsTr("Screenshots"), qsTr("Files"), qsTr("Archive")]
    readonly property var arrivals: [
        { symbol: "camera.viewfinder", tint: NimbrelPalette.green, folder: 0,
          before: "Screenshot 2026-11-09 at 10.12.png", after: "Screenshots" },
        { symbol: "doc.text", tint: NimbrelPalette.greenText, folder: 1,
          before: "invoice_final_FINAL.pdf", after: "2026-11-10_Telekom_Invoice.pdf" },
        { symbol: "shippingbox", tint: NimbrelPalette.amber, folder: 2,
          before: "SomeApp-Installer.dmg", after: "Archive" },
        { symbol: "photo", tint: NimbrelPalette.green, folder: 1,
          before: "IMG_4821.JPG", after: "2026-11-12_Lisbon_Photo.jpg" }
    ]

    designSize: Qt.size(620, 250)
    Accessible.role: Accessible.Graphic
    Accessible.name: accessibleLabel

    Row {
        objectName: "trailerDays"
        x: 310 - width / 2
        y: 20 - height / 2
        spacing: 8
        Repeater {
            model: 5
            Rectangle {
                id: day
                required property int index
                readonly property bool current: (art.b < 5 && index === art.b) || (art.b >= 5 && index === 4)
                readonly property bool past: index < art.b && !current
                width: label.implicitWidth + 24
                height: label.implicitHeight + 12
                radius: height / 2
                color: current ? NimbrelPalette.green : past ? NimbrelPalette.softGreen : NimbrelPalette.card
                border.width: current ? 0 : 1
                border.color: NimbrelPalette.line
                Behavior on color { ColorAnimation { duration: 200; easing.type: Easing.OutQuad } }
                Text {
                    id: label
                    anchors.centerIn: parent
                    text: art.days[day.index]
                    font: NimbrelFont.system(13, Font.DemiBold)
                    color: day.current ? NimbrelPalette.white : day.past ? NimbrelPalette.greenText : NimbrelPalette.secondaryInk
                    Behavior on color { ColorAnimation { duration: 200; easing.type: Easing.OutQuad } }
                }
            }
        }
    }
    Repeater {
        model: 3
        FolderGlyph {
            required property int index
            name: art.folders[index]
            checked: art.b >= 4
            size: 64
            cx: art.folderX[index]
            cy: 204
            checkDuration: 250
            checkDelay: 60 * index
        }
    }
    SymbolIcon {
        objectName: "trailerBell"
        x: 310 - width / 2
        y: 80 - height / 2
        symbol: "bell.fill"
        size: 30
        color: NimbrelPalette.green
        opacity: art.b === 4 ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 250; easing.type: Easing.OutQuad } }
        SequentialAnimation on scale {
            running: art.b === 4 && !Motion.reduceMotion
            NumberAnimation { to: 1.25; duration: 150; easing.type: Easing.OutQuad }
            NumberAnimation { to: 1; duration: 250; easing.type: Easing.OutBack }
        }
    }
    Repeater {
        model: art.arrivals
        Item {
            id: arrival
            required property int index
            required property var modelData
            readonly property bool filed: art.b > index
            readonly property bool arriving: art.b === index
            readonly property real cx: filed ? art.folderX[modelData.folder] + (index % 2 === 0 ? -10 : 10)
                                             : 310
            readonly property real cy: filed ? 144 - 4 * index : arriving ? 84 : 52
            objectName: "trailerArrival" + index
            x: cx
            y: cy
            opacity: art.b >= index ? 1 : 0
            scale: filed ? 0.7 : 1
            Behavior on x { NumberAnimation { duration: 550; easing.type: Easing.OutQuad } }
            Behavior on y { NumberAnimation { duration: 550; easing.type: Easing.OutQuad } }
            Behavior on opacity { NumberAnimation { duration: 550; easing.type: Easing.OutQuad } }
            Behavior on scale { NumberAnimation { duration: 550; easing.type: Easing.OutQuad } }

            FileTile {
                symbol: arrival.modelData.symbol
                tint: arrival.modelData.tint
                size: 42
                cx: 0
                cy: 0
            }
            Rectangle {
                objectName: "trailerName"
                x: -width / 2
                y: 42 * 1.18 / 2 + 6
                width: name.implicitWidth + 16
                height: name.implicitHeight + 6
                radius: height / 2
                color: NimbrelPalette.card
                border.width: 1
                border.color: NimbrelPalette.line
                opacity: arrival.arriving ? 1 : 0
                visible: opacity > 0
                Behavior on opacity { NumberAnimation { duration: 200; easing.type: Easing.OutQuad } }
                Text {
                    id: name
                    anchors.centerIn: parent
                    text: arrival.index % 2 === 1 ? arrival.modelData.after : arrival.modelData.before
                    textFormat: Text.PlainText
                    font: NimbrelFont.mono(12, Font.Medium)
                    color: NimbrelPalette.ink
                }
            }
        }
    }
}
