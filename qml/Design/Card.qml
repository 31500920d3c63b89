import QtQuick
import QtQuick.Layouts
import Nimbrel

// The white card every screen groups its content in. It spans its column;
// only the shape casts the shadow.
Item {
    id: card

    property color fill: NimbrelPalette.card
    default property alias content: body.data

    implicitWidth: body.implicitWidth + 40
    implicitHeight: body.implicitHeight + 40

    SoftShadow {
        anchors.fill: parent
        cornerRadius: 16
        blur: 12
        offsetY: 6
    }
    Rectangle {
        anchors.fill: parent
        radius: 16
        color: card.fill
    }
    Rectangle {
        anchors.fill: parent
        radius: 16
        color: NimbrelPalette.clear
        border.width: 1
        border.color: NimbrelPalette.line
    }
    ColumnLayout {
        id: body
        anchors.fill: parent
        anchors.margins: 20
        spacing: 0
    }
}
