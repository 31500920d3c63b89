pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Nimbrel

// A guide's sections and its tip, from a page of Guides.page().
ColumnLayout {
    id: sections

    required property var page

    spacing: 28

    Repeater {
        model: sections.page.sections ?? []

        delegate: ColumnLayout {
            id: block

            required property var modelData

            objectName: "guideSection"
            Layout.fillWidth: true
            spacing: 12

            Row {
                visible: block.modelData.title !== ""
                spacing: 8
                SymbolIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    symbol: block.modelData.symbol
                    size: 17
                    color: NimbrelPalette.ink
                }
                Text {
                    text: block.modelData.title
                    textFormat: Text.PlainText
                    font: NimbrelFont.system(17, Font.DemiBold)
                    color: NimbrelPalette.ink
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
            }

            Card {
                Layout.fillWidth: true

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 14

                    Repeater {
                        model: block.modelData.steps

                        delegate: RowLayout {
                            id: stepRow

                            required property var modelData

                            objectName: "guideStep"
                            Layout.fillWidth: true
                            spacing: 12
                            Accessible.role: Accessible.StaticText
                            Accessible.name: modelData.accessibleLabel

                            Item {
                                Layout.alignment: Qt.AlignTop
                                implicitWidth: 22
                                implicitHeight: 22
                                Accessible.ignored: true

                                Rectangle {
                                    anchors.fill: parent
                                    visible: stepRow.modelData.number > 0
                                    radius: 11
                                    color: NimbrelPalette.greenText
                                    Text {
                                        anchors.centerIn: parent
                                        text: stepRow.modelData.number
                                        font: NimbrelFont.system(12, Font.DemiBold)
                                        color: NimbrelPalette.white
                                        Accessible.ignored: true
                                    }
                                }
                                SymbolIcon {
                                    anchors.centerIn: parent
                                    visible: stepRow.modelData.number === 0
                                    symbol: "checkmark"
                                    size: 11
                                    font.bold: true
                                    color: NimbrelPalette.green
                                }
                            }
                            Text {
                                objectName: "guideStepText"
                                Layout.fillWidth: true
                                text: stepRow.modelData.styledText
                                textFormat: Text.StyledText
                                wrapMode: Text.Wrap
                                font: NimbrelFont.body
                                lineHeightMode: Text.FixedHeight
                                lineHeight: fontMetrics.height + 2
                                color: NimbrelPalette.ink
                                Accessible.ignored: true
                                FontMetrics { id: fontMetrics; font: NimbrelFont.body }
                            }
                        }
                    }

                    Text {
                        Layout.fillWidth: true
                        Layout.topMargin: 2
                        visible: block.modelData.note !== ""
                        text: block.modelData.note
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: NimbrelFont.caption
                        color: NimbrelPalette.secondaryInk
                    }
                }
            }
        }
    }

    Card {
        objectName: "guideTip"
        Layout.fillWidth: true
        visible: (sections.page.tip ?? "") !== ""
        fill: NimbrelPalette.softGreen

        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            SymbolIcon {
                Layout.alignment: Qt.AlignTop
                symbol: "lightbulb"
                size: 14
                color: NimbrelPalette.greenText
            }
            Text {
                Layout.fillWidth: true
                text: sections.page.tip ?? ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: NimbrelFont.body
                color: NimbrelPalette.ink
            }
        }
    }
}
