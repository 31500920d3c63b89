pragma ComponentBehavior: Bound
import QtQuick
import Nimbrel

// The pieces of one good name, each label hanging under its piece. Too
// narrow a place scrolls the row sideways rather than wrapping it.
Rectangle {
    id: anatomy

    objectName: "nameAnatomy"
    implicitHeight: pieces.implicitHeight + 18 + 28
    radius: 10
    color: NimbrelPalette.cream
    Accessible.role: Accessible.StaticText
    Accessible.name: NamingExamples.anatomyLabel

    Flickable {
        objectName: "nameAnatomyScroll"
        x: 14
        y: 14
        width: parent.width - 28
        height: pieces.implicitHeight + 18
        contentWidth: pieces.implicitWidth
        contentHeight: height
        interactive: contentWidth > width
        flickableDirection: Flickable.HorizontalFlick
        clip: true

        Row {
            id: pieces
            Repeater {
                model: NamingExamples.anatomy
                delegate: Text {
                    id: piece
                    required property var modelData
                    text: modelData.text
                    font: NimbrelFont.mono(18, modelData.label !== "" ? Font.DemiBold : Font.Normal)
                    color: modelData.label !== "" ? NimbrelPalette.greenText : NimbrelPalette.secondaryInk
                    Accessible.ignored: true
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        y: 26
                        text: piece.modelData.label
                        font: NimbrelFont.system(11, Font.Medium)
                        color: NimbrelPalette.secondaryInk
                        Accessible.ignored: true
                    }
                }
            }
        }
    }
}
