import QtQuick
import QtQuick.Shapes
import Nimbrel

// One folder of a drawing: a green folder, its name under it and a check
// mark on its corner, centred on (cx, cy). The mark keeps its place whether
// shown or not; it moves only over `checkDuration` after `checkDelay`.
Column {
    id: glyph

    property string name
    property bool checked: false
    property real size: 64
    property real cx: 0
    property real cy: 0
    property int checkDuration: 0
    property int checkDelay: 0

    x: cx - width / 2
    y: cy - height / 2
    spacing: 6
    Accessible.ignored: true

    Item {
        anchors.horizontalCenter: parent.horizontalCenter
        width: glyph.size
        height: glyph.size * 0.8

        Shape {
            anchors.fill: parent
            ShapePath {
                id: outline
                readonly property real w: glyph.size
                readonly property real h: glyph.size * 0.8
                readonly property real r: glyph.size * 0.08
                readonly property real tab: glyph.size * 0.12
                strokeWidth: -1
                fillGradient: LinearGradient {
                    x1: 0; y1: 0; x2: 0; y2: outline.h
                    GradientStop { position: 0; color: Qt.rgba(31 / 255, 159 / 255, 114 / 255, 1) }
                    GradientStop { position: 1; color: NimbrelPalette.green }
                }
                startX: outline.r; startY: 0
                PathLine { x: outline.w * 0.38; y: 0 }
                PathLine { x: outline.w * 0.46; y: outline.tab }
                PathLine { x: outline.w - outline.r; y: outline.tab }
                PathArc { x: outline.w; y: outline.tab + outline.r; radiusX: outline.r; radiusY: outline.r }
                PathLine { x: outline.w; y: outline.h - outline.r }
                PathArc { x: outline.w - outline.r; y: outline.h; radiusX: outline.r; radiusY: outline.r }
                PathLine { x: outline.r; y: outline.h }
                PathArc { x: 0; y: outline.h - outline.r; radiusX: outline.r; radiusY: outline.r }
                PathLine { x: 0; y: outline.r }
                PathArc { x: outline.r; y: 0; radiusX: outline.r; radiusY: outline.r }
            }
        }
        Rectangle {
            objectName: "folderCheck"
            readonly property real diameter: glyph.size * 0.3
            x: parent.width - diameter / 2 + 6
            y: -diameter / 2 - 4
            width: diameter
            height: diameter
            radius: diameter / 2
            color: NimbrelPalette.greenText
            border.width: 1.5
            border.color: NimbrelPalette.white
            opacity: glyph.checked ? 1 : 0
            scale: glyph.checked ? 1 : 0.6
            Behavior on opacity {
                SequentialAnimation {
                    PauseAnimation { duration: glyph.checkDelay }
                    NumberAnimation { duration: glyph.checkDuration; easing.type: Easing.OutQuad }
                }
            }
            Behavior on scale {
                SequentialAnimation {
                    PauseAnimation { duration: glyph.checkDelay }
                    NumberAnimation { duration: glyph.checkDuration; easing.type: Easing.OutQuad }
                }
            }
            SymbolIcon {
                anchors.centerIn: parent
                symbol: "checkmark"
                size: parent.diameter * 0.62
                color: NimbrelPalette.white
            }
        }
    }
    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        text: glyph.name
        textFormat: Text.PlainText
        font: NimbrelFont.system(13, Font.DemiBold)
        color: NimbrelPalette.ink
    }
}
