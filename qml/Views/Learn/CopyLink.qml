import QtQuick
import Nimbrel

// A text link that copies something, its symbol before the words.
Row {
    id: link

    property alias text: button.text
    property string help
    signal clicked()

    spacing: 4

    SymbolIcon {
        anchors.verticalCenter: parent.verticalCenter
        symbol: "doc.on.doc"
        size: 12
        color: NimbrelPalette.greenText
    }
    TextActionButton {
        id: button
        objectName: link.objectName + "Button"
        anchors.verticalCenter: parent.verticalCenter
        Accessible.description: link.help
        onClicked: link.clicked()

        NimbrelToolTip {
            visible: link.help !== "" && button.hovered
            text: link.help
        }
    }
}
