import QtQuick
import QtQuick.Layouts
import Nimbrel

// One group of a settings form: an optional header above a white box of
// rows, and an optional note below it.
ColumnLayout {
    id: section

    property string header
    property string footer
    default property alias rows: box.data

    spacing: 6

    Text {
        Layout.leftMargin: 4
        visible: section.header !== ""
        text: section.header
        font: NimbrelFont.system(12, Font.DemiBold)
        color: NimbrelPalette.secondaryInk
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
    Rectangle {
        Layout.fillWidth: true
        implicitHeight: box.implicitHeight + 24
        radius: 10
        color: NimbrelPalette.card
        border.width: 1
        border.color: NimbrelPalette.line

        ColumnLayout {
            id: box
            x: 14
            y: 12
            width: parent.width - 28
            spacing: 8
        }
    }
    RowNote {
        Layout.fillWidth: true
        Layout.leftMargin: 4
        visible: section.footer !== ""
        text: section.footer
    }
}
