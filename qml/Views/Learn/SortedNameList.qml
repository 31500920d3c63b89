pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Nimbrel

// One list of names as the file manager shows them sorted by name.
Rectangle {
    id: list

    property string title
    property var names: []
    property bool good

    implicitWidth: Math.max(240, column.implicitWidth)
    implicitHeight: column.implicitHeight
    radius: 10
    color: NimbrelPalette.card
    border.width: 1
    border.color: NimbrelPalette.line
    clip: true
    Accessible.role: Accessible.List
    Accessible.name: NamingExamples.listLabel(title, names, good)

    ColumnLayout {
        id: column
        width: parent.width
        spacing: 0

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: header.implicitHeight + 14
            color: NimbrelPalette.sidebar
            radius: 10
            RowLayout {
                id: header
                anchors.fill: parent
                anchors.leftMargin: 10
                anchors.rightMargin: 10
                spacing: 6
                SymbolIcon {
                    symbol: list.good ? "checkmark.circle.fill" : "shuffle"
                    size: 12
                    color: list.good ? NimbrelPalette.green : NimbrelPalette.amber
                }
                Text {
                    Layout.fillWidth: true
                    text: list.title
                    font: NimbrelFont.system(12, Font.DemiBold)
                    color: NimbrelPalette.ink
                    Accessible.ignored: true
                }
                Text {
                    text: "Name \u25B2"
                    font: NimbrelFont.system(11)
                    color: NimbrelPalette.secondaryInk
                    Accessible.ignored: true
                }
            }
        }
        Repeater {
            model: list.names
            delegate: Rectangle {
                id: row
                required property string modelData
                required property int index
                Layout.fillWidth: true
                implicitHeight: name.implicitHeight + 10
                implicitWidth: name.implicitWidth + 47
                color: index % 2 === 0 ? NimbrelPalette.card : NimbrelPalette.cream
                Row {
                    x: 10
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 8
                    SymbolIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        symbol: "doc.fill"
                        size: 11
                        color: NimbrelPalette.secondaryInk
                    }
                    Text {
                        id: name
                        objectName: "sortedName"
                        text: row.modelData
                        textFormat: Text.PlainText
                        font: NimbrelFont.mono(12)
                        color: NimbrelPalette.ink
                        Accessible.ignored: true
                    }
                }
            }
        }
        Text {
            Layout.margins: 10
            text: list.good ? qsTr("Oldest to newest, automatically.") : qsTr("Months and years jumbled.")
            font: NimbrelFont.system(11, Font.Medium)
            color: list.good ? NimbrelPalette.greenText : NimbrelPalette.amber
            Accessible.ignored: true
        }
    }
}
