pragma ComponentBehavior: Bound
import QtQuick
import Nimbrel

// The product mark: three ink tiles and a green one flying in. As an app
// icon the tiles sit on a green rounded square.
Item {
    id: mark

    property real size: 64
    property bool appIcon: false

    implicitWidth: size
    implicitHeight: size
    Accessible.ignored: true

    Rectangle {
        visible: mark.appIcon
        anchors.fill: parent
        radius: 0.225 * mark.size
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.rgba(18 / 255, 138 / 255, 99 / 255, 1) }
            GradientStop { position: 0.55; color: Qt.rgba(15 / 255, 138 / 255, 95 / 255, 1) }
            GradientStop { position: 1; color: Qt.rgba(13 / 255, 122 / 255, 84 / 255, 1) }
        }
    }
    Rectangle {
        visible: mark.appIcon
        anchors.fill: parent
        radius: 0.225 * mark.size
        color: NimbrelPalette.clear
        border.width: Math.max(0.003 * mark.size, 0.5)
        border.color: NimbrelPalette.withOpacity(NimbrelPalette.white, 0.1)
    }

    Item {
        id: tiles
        readonly property real side: mark.appIcon ? 0.605 * mark.size : mark.size
        readonly property real unit: side / 64
        readonly property color tileColor: mark.appIcon ? NimbrelPalette.cream : NimbrelPalette.ink
        readonly property color flyerColor: mark.appIcon ? Qt.rgba(216 / 255, 243 / 255, 232 / 255, 1) : NimbrelPalette.green
        width: side
        height: side
        anchors.centerIn: parent

        Repeater {
            model: [[34.3, 8.7, 0], [12.9, 34.3, 0], [34.3, 34.3, 0], [11.7, 6.9, -16]]
            Rectangle {
                required property var modelData
                required property int index
                x: modelData[0] * tiles.unit
                y: modelData[1] * tiles.unit
                width: 18 * tiles.unit
                height: 22.2 * tiles.unit
                radius: 2.6 * tiles.unit
                rotation: modelData[2]
                antialiasing: true
                color: index === 3 ? tiles.flyerColor : tiles.tileColor
            }
        }
    }
}
