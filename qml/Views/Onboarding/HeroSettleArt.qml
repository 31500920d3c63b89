pragma ComponentBehavior: Bound
import QtQuick
import Nimbrel

// Twelve scattered files drift a little, then fly into three neat folders
// whose check marks pop in a second later.
FittedCanvas {
    id: art

    readonly property alias timeline: clock
    readonly property int phase: clock.step >= 3 ? 2 : clock.step >= 1 ? 1 : 0
    readonly property bool drift: clock.step >= 2 && !clock.reduceMotion
    readonly property var folderX: [150, 310, 470]
    readonly property var folders: [qsTr("Photos"), qsTr("Documents"), qsTr("Archive")]
    readonly property var tints: [NimbrelPalette.green, NimbrelPalette.greenText, NimbrelPalette.amber]
    readonly property var items: [
        { symbol: "photo", folder: 0, x: 70, y: 50, angle: -14 },
        { symbol: "doc.text", folder: 1, x: 215, y: 30, angle: 9 },
        { symbol: "shippingbox", folder: 2, x: 360, y: 60, angle: -6 },
        { symbol: "camera.viewfinder", folder: 0, x: 505, y: 36, angle: 16 },
        { symbol: "doc.richtext", folder: 1, x: 130, y: 120, angle: 7 },
        { symbol: "photo", folder: 0, x: 285, y: 104, angle: -12 },
        { symbol: "doc", folder: 1, x: 440, y: 124, angle: 11 },
        { symbol: "archivebox", folder: 2, x: 560, y: 96, angle: -9 },
        { symbol: "doc.text", folder: 1, x: 40, y: 170, angle: 13 },
        { symbol: "camera.viewfinder", folder: 0, x: 350, y: 170, angle: -15 },
        { symbol: "shippingbox", folder: 2, x: 500, y: 178, angle: 6 },
        { symbol: "doc.richtext", folder: 1, x: 210, y: 180, angle: -4 }
    ]
    function slotOf(i) {
        let k = 0
        for (let j = 0; j < i; ++j)
            if (items[j].folder === items[i].folder)
                ++k
        return k
    }

    designSize: Qt.size(620, 270)
    Accessible.role: Accessible.Graphic
    Accessible.name: qsTr("Scattered files settling into three neat folders: Photos, Documents and Archive.")

    DrawingTimeline {
        id: clock
        kind: DrawingTimeline.HeroSettle
        reduceMotion: Motion.reduceMotion
    }
    Component.onCompleted: clock.start()

    Repeater {
        model: 3
        FolderGlyph {
            required property int index
            name: art.folders[index]
            checked: art.phase === 2
            size: 70
            cx: art.folderX[index]
            cy: 222
            checkDuration: 250
            checkDelay: 1000
            opacity: art.phase === 0 ? 0 : 1
            Behavior on opacity {
                SequentialAnimation {
                    PauseAnimation { duration: art.phase === 2 ? 0 : 200 }
                    NumberAnimation { duration: 400; easing.type: Easing.OutQuad }
                }
            }
        }
    }
    Repeater {
        model: art.items
        FileTile {
            id: tile
            required property int index
            required property var modelData
            readonly property int slot: art.slotOf(index)
            readonly property real d: ((index % 3) - 1) * 6
            readonly property bool settled: art.phase === 2
            // Which change moves the tile: the settle, the drift or the first showing.
            readonly property int moveDuration: settled ? Motion.settleDuration : art.drift ? 1600 : 400
            readonly property int moveDelay: settled ? 50 * index : art.drift ? 0 : 30 * index
            readonly property var moveCurve: settled ? Motion.settleCurve : art.drift ? Motion.easeInOutCurve : Motion.easeOutCurve
            objectName: "heroTile" + index
            symbol: modelData.symbol
            tint: art.tints[modelData.folder]
            size: 46
            // Where the tile is going; cx and cy ease there.
            readonly property point home: settled
                ? Qt.point(art.folderX[modelData.folder] + (slot % 2 === 0 ? -4 : 4), 156 - 9 * slot)
                : Qt.point(modelData.x + (art.drift ? d : -d), modelData.y + (art.drift ? 6 : -6))
            cx: home.x
            cy: home.y
            rotation: settled ? (slot % 2 === 0 ? -2 : 2) : modelData.angle + (art.drift ? 4 : -4)
            opacity: art.phase === 0 ? 0 : 1
            z: 10 + (settled ? slot : index)
            Behavior on cx { HeroMove { delay: tile.moveDelay; length: tile.moveDuration; curve: tile.moveCurve } }
            Behavior on cy { HeroMove { delay: tile.moveDelay; length: tile.moveDuration; curve: tile.moveCurve } }
            Behavior on rotation { HeroMove { delay: tile.moveDelay; length: tile.moveDuration; curve: tile.moveCurve } }
            Behavior on opacity { HeroMove { delay: tile.moveDelay; length: tile.moveDuration; curve: tile.moveCurve } }
        }
    }

    component HeroMove: SequentialAnimation {
        id: move
        property int delay
        property int length
        property var curve
        PauseAnimation { duration: move.delay }
        NumberAnimation { duration: move.length; easing.type: Easing.BezierSpline; easing.bezierCurve: move.curve }
    }
}
