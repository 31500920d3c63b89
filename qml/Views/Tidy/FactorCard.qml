import QtQuick
import QtQuick.Layouts
import Nimbrel

// One cost factor of the score: its points, a meter, why it matters,
// examples and, for names and loose files, the list of those files.
Card {
    id: card

    required property ScanScreenModel screen
    required property int index
    required property string factorId
    required property string title
    required property string detail
    required property string symbol
    required property string why
    required property var examples
    required property bool monoExamples
    required property int points
    required property real fraction
    required property color tint
    required property string pointsText
    required property string maxText
    required property bool showsFiles
    required property var filter
    required property string spoken

    objectName: "factorCard_" + factorId
    Accessible.role: Accessible.Grouping
    Accessible.name: spoken

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 12

        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            SymbolIcon {
                Layout.preferredWidth: 20
                symbol: card.symbol
                color: NimbrelPalette.green
            }
            Text {
                text: card.title
                font: NimbrelFont.heading
                color: NimbrelPalette.ink
            }
            Item { Layout.fillWidth: true; Layout.minimumWidth: 8 }
            Row {
                visible: card.points === 0
                spacing: 4
                SymbolIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    symbol: "checkmark.circle.fill"
                    size: 13
                    color: NimbrelPalette.greenText
                }
                Text {
                    text: qsTr("All good")
                    font: NimbrelFont.system(13, Font.DemiBold)
                    color: NimbrelPalette.greenText
                }
            }
            Row {
                visible: card.points !== 0
                spacing: 6
                Text {
                    id: pointsLabel
                    objectName: "factorPoints"
                    text: card.pointsText
                    font: NimbrelFont.system(15, Font.DemiBold)
                    color: NimbrelPalette.ink
                }
                Text {
                    anchors.baseline: pointsLabel.baseline
                    text: card.maxText
                    font: NimbrelFont.caption
                    color: NimbrelPalette.secondaryInk
                }
            }
        }

        MeterBar {
            Layout.fillWidth: true
            fraction: card.fraction
            delay: card.index * 0.06
            tint: card.tint
            Accessible.ignored: true
        }

        Text {
            Layout.fillWidth: true
            text: card.detail
            font: NimbrelFont.system(13, Font.Medium)
            color: NimbrelPalette.ink
            wrapMode: Text.Wrap
        }
        Text {
            Layout.fillWidth: true
            text: card.why
            font: NimbrelFont.body
            color: NimbrelPalette.secondaryInk
            wrapMode: Text.Wrap
        }

        ColumnLayout {
            Layout.fillWidth: true
            visible: card.examples.length > 0
            spacing: 6
            Text {
                text: qsTr("FOR EXAMPLE")
                font: NimbrelFont.system(11, Font.DemiBold)
                color: NimbrelPalette.secondaryInk
            }
            FlowChips {
                Layout.fillWidth: true
                items: card.examples
                mono: card.monoExamples
            }
        }

        TextActionButton {
            objectName: "factorShowFiles_" + card.factorId
            visible: card.showsFiles
            text: qsTr("Show these files")
            trailingSymbol: "arrow.right"
            Accessible.description: qsTr("Lists these files")
            onClicked: card.screen.listFiles(card.filter)
        }
    }
}
