pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Shapes
import Nimbrel

// Files fall out of three apps, one after another, into one pile.
FittedCanvas {
    id: art

    readonly property alias timeline: clock
    readonly property bool dropped: clock.step >= 1
    readonly property var apps: [
        { symbol: "safari",
          label: qsTr("Browser"), tint: NimbrelPalette.green },
        { symbol: "camera.viewfinder",
          label: qsTr("Screenshots"), tint: NimbrelPalette.greenText },
        { symbol: "envelope",
          label: qsTr("Mail"), tint: NimbrelPalette.amber }
    ]
    readonly property var files: [
        { app: 0, symbol: "doc.text", x: -60, y: 0, angle: -14 },
        { app: 1, symbol: "photo", x: 10, y: -8, angle: 10 },
        { app: 2, symbol: "doc.richtext", x: 70, y: 4, angle: -6 },
        { app: 0, symbol: "shippingbox", x: -20, y: 26, angle: 18 },
        { app: 1, symbol: "photo", x: 40, y: 30, angle: -10 },
        { app: 2, symbol: "doc", x: -80, y: 34, angle: 8 },
        { app: 0, symbol: "doc.text", x: 90, y: 36, angle: 14 },
        { app: 1, symbol: "camera.viewfinder", x: 0, y: 50, angle: -3 }
    ]

    designSize: Qt.size(560, 236)
    Accessible.role: Accessible.Graphic
    Accessible.name: qsTr("Your browser, screenshots and mail each drop files in their own spot, and they end up in one pile.")

    DrawingTimeline {
        id: clock
        kind: DrawingTimeline.WhyStructure
        reduceMotion: Motion.reduceMotion
    }
    Component.onCompleted: clock.start()

    Repeater {
        model: art.apps
        Column {
            id: badge
            required property int index
            required property var modelData
            x: 120 + 160 * index - width / 2
            y: 46 - height / 2
            spacing: 6
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 56
                height: 56
                radius: 28
                color: NimbrelPalette.card
                border.width: 1
                border.color: NimbrelPalette.line
                SymbolIcon {
                    anchors.centerIn: parent
                    symbol: badge.modelData.symbol
                    size: 24
                    color: NimbrelPalette.withOpacity(NimbrelPalette.ink, 0.7)
                }
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: badge.modelData.label
                font: NimbrelFont.system(12, Font.Medium)
                color: NimbrelPalette.secondaryInk
            }
        }
    }
    Shape {
        x: 280 - 150
        y: 216 - 17
        width: 300
        height: 34
        ShapePath {
            strokeWidth: -1
            fillColor: NimbrelPalette.withOpacity(NimbrelPalette.ink, 0.06)
            PathAngleArc { centerX: 150; centerY: 17; radiusX: 150; radiusY: 17; startAngle: 0; sweepAngle: 360 }
        }
    }
    Repeater {
        model: art.files
        FileTile {
            id: tile
            required property int index
            required property var modelData
            readonly property int delay: Motion.reduceMotion ? 0 : 200 + 120 * index
            objectName: "whyFile" + index
            symbol: modelData.symbol
            tint: art.apps[modelData.app].tint
            size: 40
            cx: art.dropped ? 280 + modelData.x : 120 + 160 * modelData.app
            cy: art.dropped ? 150 + modelData.y : 70
            rotation: art.dropped ? modelData.angle : 0
            opacity: art.dropped ? 1 : 0
            Behavior on cx { DropMove { delay: tile.delay } }
            Behavior on cy { DropMove { delay: tile.delay } }
            Behavior on rotation { DropMove { delay: tile.delay } }
            Behavior on opacity { DropMove { delay: tile.delay } }
        }
    }

    component DropMove: SequentialAnimation {
        id: move
        property int delay
        PauseAnimation { duration: move.delay }
        NumberAnimation { duration: 550; easing.type: Easing.OutQuad }
    }
}
