pragma ComponentBehavior: Bound
import QtQuick
import Nimbrel

// Short texts as pills, left to right, wrapping like words. Each chip keeps
// its whole text on one line; one wider than the row stands alone on it.
Flow {
    id: chips

    property var items: []
    property bool mono: false

    spacing: 6

    Repeater {
        model: chips.items
        Rectangle {
            required property string modelData
            width: label.implicitWidth + 16
            height: label.implicitHeight + 6
            radius: height / 2
            color: NimbrelPalette.softGreen
            Text {
                id: label
                anchors.centerIn: parent
                text: parent.modelData
                textFormat: Text.PlainText
                font: chips.mono ? NimbrelFont.mono(12) : NimbrelFont.caption
                color: NimbrelPalette.ink
            }
        }
    }
}
