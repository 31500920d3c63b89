import QtQuick
import QtQuick.Layouts
import Nimbrel

// The bar of actions under a screen: leading actions, then trailing ones.
Rectangle {
    id: bar

    default property alias trailing: trailingRow.data
    property alias leading: leadingRow.data

    color: NimbrelPalette.cream
    implicitHeight: row.implicitHeight + 24
    implicitWidth: row.implicitWidth + 56

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 28
        anchors.rightMargin: 28
        anchors.topMargin: 12
        anchors.bottomMargin: 12
        spacing: 10

        Row { id: leadingRow; spacing: 10; Layout.alignment: Qt.AlignVCenter }
        Item { Layout.fillWidth: true; Layout.minimumWidth: 12 }
        Row { id: trailingRow; spacing: 10; Layout.alignment: Qt.AlignVCenter }
    }

    Rectangle {
        anchors.top: parent.top
        width: parent.width
        height: 1
        color: NimbrelPalette.line
    }
}
