pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Nimbrel

// The loose files before and the folders after, then every rename and move
// as a before-and-after pair (the first 60), then the files left alone.
ColumnLayout {
    id: section

    required property ResultScreenModel result

    spacing: 22

    component Stat: Item {
        id: stat
        property int value
        property string label
        implicitWidth: Math.max(140, statColumn.implicitWidth + 28)
        implicitHeight: statColumn.implicitHeight + 28
        SoftShadow { anchors.fill: parent; cornerRadius: 14; blur: 8; offsetY: 4 }
        Rectangle {
            anchors.fill: parent
            radius: 14
            color: NimbrelPalette.card
            border.width: 1
            border.color: NimbrelPalette.line
        }
        ColumnLayout {
            id: statColumn
            x: 14
            y: 14
            spacing: 0
            AnimatedNumber {
                value: stat.value
                font: NimbrelFont.system(28, Font.DemiBold)
                color: NimbrelPalette.green
            }
            Text {
                text: stat.label
                font: NimbrelFont.caption
                color: NimbrelPalette.secondaryInk
            }
        }
    }

    ColumnLayout {
        Layout.fillWidth: true
        visible: section.result.showBeforeAfter
        spacing: 10

        RowLayout {
            Layout.bottomMargin: 4
            spacing: 12
            Stat {
                objectName: "looseBefore"
                value: section.result.looseBefore
                label: qsTr("loose files before")
            }
            SymbolIcon { symbol: "arrow.right"; size: 14; color: NimbrelPalette.secondaryInk; Accessible.ignored: true }
            Stat {
                objectName: "foldersAfter"
                value: section.result.foldersAfter
                label: section.result.foldersAfterLabel
            }
        }
        Text {
            text: qsTr("Before and after")
            font: NimbrelFont.heading
            color: NimbrelPalette.ink
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        Card {
            Layout.fillWidth: true
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 10
                Repeater {
                    model: section.result.moves
                    ColumnLayout {
                        id: pair
                        required property var modelData
                        Layout.fillWidth: true
                        spacing: 2
                        Text {
                            Layout.fillWidth: true
                            text: pair.modelData.from
                            textFormat: Text.PlainText
                            font: NimbrelFont.mono(12)
                            color: NimbrelPalette.secondaryInk
                            elide: Text.ElideMiddle
                        }
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 6
                            SymbolIcon { symbol: "arrow.right"; size: 10; color: NimbrelPalette.greenText; Accessible.ignored: true }
                            Text {
                                Layout.fillWidth: true
                                text: pair.modelData.to
                                textFormat: Text.PlainText
                                font: NimbrelFont.mono(12, Font.DemiBold)
                                color: NimbrelPalette.greenText
                                elide: Text.ElideMiddle
                            }
                        }
                    }
                }
                Text {
                    visible: text !== ""
                    objectName: "moreMoves"
                    text: section.result.moreText
                    font: NimbrelFont.caption
                    color: NimbrelPalette.secondaryInk
                }
            }
        }
    }

    ColumnLayout {
        Layout.fillWidth: true
        visible: section.result.showSkipped
        spacing: 8
        Text {
            text: qsTr("Left alone")
            font: NimbrelFont.heading
            color: NimbrelPalette.ink
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        Repeater {
            model: section.result.skippedLines
            Text {
                required property string modelData
                Layout.fillWidth: true
                text: modelData
                textFormat: Text.PlainText
                font: NimbrelFont.body
                color: NimbrelPalette.secondaryInk
                wrapMode: Text.Wrap
            }
        }
    }
}
