import QtQuick
import QtQuick.Layouts
import Nimbrel

// The frame of every habit card: a symbol in a white disc, a heading, and
// the card's own content below the heading.
Card {
    id: card

    property string symbol
    property string title
    default property alias cardContent: column.data

    fill: NimbrelPalette.softGreen

    RowLayout {
        Layout.fillWidth: true
        spacing: 14

        Rectangle {
            Layout.alignment: Qt.AlignTop
            implicitWidth: 32
            implicitHeight: 32
            radius: 16
            color: NimbrelPalette.card
            Accessible.ignored: true
            SymbolIcon {
                anchors.centerIn: parent
                symbol: card.symbol
                size: 16
                font.weight: Font.Medium
                color: NimbrelPalette.greenText
            }
        }

        ColumnLayout {
            id: column
            Layout.fillWidth: true
            spacing: 10

            Text {
                objectName: "actionCardTitle"
                Layout.fillWidth: true
                text: card.title
                wrapMode: Text.Wrap
                font: NimbrelFont.heading
                color: NimbrelPalette.ink
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
        }
    }
}
