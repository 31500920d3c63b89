import QtQuick
import QtQuick.Layouts
import Nimbrel

// Says, over the foot of a window, that an item or folder could not be shown
// because no file manager answered, until the user closes it.
Rectangle {
    id: box

    objectName: "showProblemNote"
    visible: App.showProblem !== ""
    z: 10
    anchors.horizontalCenter: parent.horizontalCenter
    anchors.bottom: parent.bottom
    anchors.bottomMargin: 16
    width: Math.min(parent.width - 32, row.implicitWidth + 28)
    height: row.implicitHeight + 16
    radius: 10
    color: NimbrelPalette.amberSoft
    border.width: 1
    border.color: NimbrelPalette.amberLine

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 14
        anchors.rightMargin: 14
        spacing: 12
        Note {
            objectName: "showProblemText"
            Layout.fillWidth: true
            Layout.maximumWidth: 520
            text: App.showProblem
            warning: true
        }
        TextActionButton {
            objectName: "showProblemClose"
            text: qsTr("OK")
            onClicked: App.dismissShowProblem()
        }
    }
}
