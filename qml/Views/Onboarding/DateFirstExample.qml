pragma ComponentBehavior: Bound
import QtQuick
import Nimbrel

// A date-first name taken apart: each piece over what it says.
Row {
    id: example

    readonly property var pieces: [
        { text: "2026", label: qsTr("year") }, { text: "-", label: "" },
        { text: "11", label: qsTr("month") }, { text: "-", label: "" },
        { text: "12", label: qsTr("day") }, { text: "_", label: "" },
        { text: "Telekom", label: qsTr("who") }, { text: "_", label: "" },
        { text: "Invoice", label: qsTr("what") }, { text: ".pdf", label: "" }
    ]

    spacing: 1
    Accessible.role: Accessible.StaticText
    Accessible.name: "2026-11-12_Telekom_Invoice.pdf"

    Repeater {
        model: example.pieces
        Column {
            id: piece
            required property var modelData
            spacing: 4
            Accessible.ignored: true
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: piece.modelData.text
                textFormat: Text.PlainText
                font: NimbrelFont.mono(17, Font.Medium)
                color: piece.modelData.label === "" ? NimbrelPalette.secondaryInk : NimbrelPalette.ink
                Rectangle {
                    visible: piece.modelData.label !== ""
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.top: parent.bottom
                    anchors.topMargin: 1
                    height: 2
                    radius: 1
                    color: NimbrelPalette.green
                }
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: piece.modelData.label
                font: NimbrelFont.caption
                color: NimbrelPalette.greenText
            }
        }
    }
}
