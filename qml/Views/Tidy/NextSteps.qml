pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Nimbrel

// "What to do next": a step per costly factor, then a habit with its guide.
ColumnLayout {
    id: section

    required property ScanScreenModel model

    spacing: 12

    SectionHeader {
        Layout.fillWidth: true
        title: qsTr("What to do next")
        subtitle: qsTr("Start with the biggest cost. Nothing is renamed or moved until you say so.")
    }
    Card {
        Layout.fillWidth: true
        fill: NimbrelPalette.softGreen
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 14
            Repeater {
                model: section.model.nextSteps
                RowLayout {
                    id: step
                    required property string stepId
                    required property int number
                    required property string title
                    required property string text
                    required property string spoken
                    required property bool closing
                    required property string linkLabel
                    required property string guide

                    objectName: "nextStep_" + stepId
                    Layout.fillWidth: true
                    spacing: 12

                    Rectangle {
                        Layout.alignment: Qt.AlignTop
                        width: 22
                        height: 22
                        radius: 11
                        color: NimbrelPalette.greenText
                        Accessible.ignored: true
                        Text {
                            anchors.centerIn: parent
                            text: step.number
                            font: NimbrelFont.system(12, Font.DemiBold)
                            color: NimbrelPalette.white
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 4
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            Accessible.role: Accessible.StaticText
                            Accessible.name: step.spoken
                            Text {
                                Layout.fillWidth: true
                                text: step.title
                                font: NimbrelFont.system(13, Font.DemiBold)
                                color: NimbrelPalette.ink
                                wrapMode: Text.Wrap
                            }
                            Text {
                                Layout.fillWidth: true
                                text: step.text
                                font: NimbrelFont.body
                                color: NimbrelPalette.withOpacity(NimbrelPalette.ink, 0.8)
                                wrapMode: Text.Wrap
                            }
                        }
                        TextActionButton {
                            objectName: "nextStepGuide"
                            visible: step.closing
                            text: step.linkLabel
                            trailingSymbol: "arrow.right"
                            onClicked: section.model.showGuide(step.guide)
                        }
                    }
                }
            }
        }
    }
}
