import QtQuick
import Nimbrel

// A thin bar of the tidy score after a cleanup, with a mark where it was before.
Item {
    id: bar

    property int before
    property int after
    property color fill: NimbrelPalette.green

    implicitHeight: 6
    Accessible.ignored: true

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: NimbrelPalette.line
    }
    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        height: parent.height
        width: Math.max(bar.after * bar.width / 100, 4)
        radius: height / 2
        color: bar.fill
    }
    Rectangle {
        objectName: "beforeMark"
        anchors.verticalCenter: parent.verticalCenter
        width: 2
        height: 10
        x: Math.min(bar.width - 2, Math.max(bar.before * bar.width / 100 - 1, 0))
        color: NimbrelPalette.withOpacity(NimbrelPalette.ink, 0.5)
    }
}
