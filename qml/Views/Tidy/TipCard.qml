import QtQuick
import QtQuick.Layouts
import Nimbrel

// A tip the scan raised, with examples, its files and its guide.
Card {
    id: card

    required property ScanScreenModel screen
    required property string tipId
    required property string symbol
    required property string title
    required property string body
    required property var examples
    required property bool hasFilter
    required property var filter
    required property bool hasGuide
    required property string guide

    objectName: "tipCard_" + tipId

    RowLayout {
        Layout.fillWidth: true
        spacing: 14

        Rectangle {
            Layout.alignment: Qt.AlignTop
            width: 32
            height: 32
            radius: 16
            color: NimbrelPalette.softGreen
            SymbolIcon {
                anchors.centerIn: parent
                symbol: card.symbol
                size: 15
                color: NimbrelPalette.green
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 8

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 4
                Accessible.role: Accessible.StaticText
                Accessible.name: card.title + ". " + card.body
                Text {
                    Layout.fillWidth: true
                    text: card.title
                    font: NimbrelFont.heading
                    color: NimbrelPalette.ink
                    wrapMode: Text.Wrap
                }
                Text {
                    Layout.fillWidth: true
                    text: card.body
                    font: NimbrelFont.body
                    color: NimbrelPalette.secondaryInk
                    wrapMode: Text.Wrap
                }
            }

            FlowChips {
                Layout.fillWidth: true
                visible: card.examples.length > 0
                items: card.examples
                mono: true
                Accessible.name: qsTr("For example: ") + card.examples.join(", ")
            }

            RowLayout {
                visible: card.hasFilter || card.hasGuide
                Layout.topMargin: 2
                spacing: 20
                TextActionButton {
                    objectName: "tipShowFiles_" + card.tipId
                    visible: card.hasFilter
                    text: qsTr("Show these files")
                    trailingSymbol: "arrow.right"
                    Accessible.description: qsTr("Lists these files")
                    onClicked: card.screen.listFiles(card.filter)
                }
                TextActionButton {
                    objectName: "tipGuide_" + card.tipId
                    visible: card.hasGuide
                    text: qsTr("Read the guide")
                    trailingSymbol: "book"
                    Accessible.description: qsTr("Opens the guide in Learn")
                    onClicked: card.screen.showGuide(card.guide)
                }
            }
        }
    }
}
