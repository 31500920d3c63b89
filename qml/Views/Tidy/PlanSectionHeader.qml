import QtQuick
import QtQuick.Layouts
import Nimbrel

// The top of one of the preview's tables: "Check these" with its note, or
// the optional "Everything else" title; then the rounded top of the table
// with its column header.
Item {
    id: header

    // "check" or "other", as the plan table's section role says.
    required property string section
    required property PreviewScreenModel preview
    readonly property bool check: section === "check"
    readonly property color outline: check ? NimbrelPalette.amberLine : NimbrelPalette.line
    readonly property real outlineWidth: check ? 1.5 : 1

    implicitHeight: column.implicitHeight + 20

    ColumnLayout {
        id: column
        y: 20
        width: parent.width
        spacing: 10

        RowLayout {
            visible: header.check
            spacing: 8
            SymbolIcon { symbol: "eye"; size: 15; color: NimbrelPalette.amber; Accessible.ignored: true }
            Text {
                text: qsTr("Check these")
                font: NimbrelFont.system(15, Font.DemiBold)
                color: NimbrelPalette.ink
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
        }
        Text {
            Layout.fillWidth: true
            visible: header.check
            text: qsTr("Nimbrel wasn’t fully sure about these names. Fix the name if you like, or untick a file to leave it alone.")
            font: NimbrelFont.body
            color: NimbrelPalette.secondaryInk
            wrapMode: Text.Wrap
        }
        Text {
            visible: !header.check && header.preview.tableTitle !== ""
            text: header.preview.tableTitle
            font: NimbrelFont.system(15, Font.DemiBold)
            color: NimbrelPalette.ink
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }

        // The table's rounded top: only its upper corners and sides show.
        Item {
            Layout.fillWidth: true
            implicitHeight: columns.implicitHeight + 20 + 1
            clip: true
            Rectangle {
                width: parent.width
                height: parent.height + 20
                radius: 16
                color: NimbrelPalette.card
                border.width: header.outlineWidth
                border.color: header.outline
            }
            RowLayout {
                id: columns
                x: 14
                y: 10
                width: parent.width - 28
                spacing: 12
                Item { implicitWidth: 20 }
                ColumnTitle { text: qsTr("Current name"); Layout.fillWidth: true; Layout.preferredWidth: 1 }
                ColumnTitle { text: qsTr("New name"); Layout.fillWidth: true; Layout.preferredWidth: 1 }
                ColumnTitle { text: qsTr("Goes to"); Layout.preferredWidth: 150 }
                ColumnTitle { text: qsTr("Detected as"); Layout.preferredWidth: 150 }
            }
            Rectangle {
                anchors.bottom: parent.bottom
                x: header.outlineWidth
                width: parent.width - 2 * header.outlineWidth
                height: 1
                color: NimbrelPalette.line
            }
        }
    }

    component ColumnTitle: Text {
        font: NimbrelFont.system(11, Font.DemiBold)
        color: NimbrelPalette.secondaryInk
        elide: Text.ElideRight
    }
}
