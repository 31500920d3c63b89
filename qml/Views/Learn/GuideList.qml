pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Nimbrel

// The Learn space's first face: the setup card and every guide.
Screen {
    id: list

    // The space this screen belongs to.
    readonly property string space: "learn"

    maxWidth: 680

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 24

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 8
            Text {
                text: qsTr("Learn")
                font: NimbrelFont.title
                color: NimbrelPalette.ink
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            Text {
                Layout.fillWidth: true
                text: qsTr("Small habits that keep files organised, so the mess doesn\u2019t come back. Each takes a few minutes.")
                wrapMode: Text.Wrap
                font: NimbrelFont.lead
                color: NimbrelPalette.secondaryInk
            }
        }

        SetupCard {
            Layout.fillWidth: true
        }

        Text {
            Layout.topMargin: 4
            text: qsTr("All guides")
            font: NimbrelFont.system(17, Font.DemiBold)
            color: NimbrelPalette.ink
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 12

            Repeater {
                model: GuideListModel {}

                delegate: Button {
                    id: row

                    required property string guideId
                    required property string symbol
                    required property string title
                    required property string summary
                    required property string minutesText
                    required property string accessibleLabel

                    objectName: "guideRow_" + guideId
                    Layout.fillWidth: true
                    hoverEnabled: true
                    padding: 16
                    Accessible.name: accessibleLabel
                    Accessible.description: qsTr("Opens the guide")
                    Accessible.onPressAction: row.clicked()
                    onClicked: AppShell.showGuide(guideId)

                    contentItem: RowLayout {
                        spacing: 16
                        Rectangle {
                            implicitWidth: 44
                            implicitHeight: 44
                            radius: 22
                            color: NimbrelPalette.softGreen
                            Accessible.ignored: true
                            SymbolIcon {
                                anchors.centerIn: parent
                                symbol: row.symbol
                                size: 18
                                color: NimbrelPalette.green
                            }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 3
                            Text {
                                Layout.fillWidth: true
                                text: row.title
                                textFormat: Text.PlainText
                                font: NimbrelFont.heading
                                color: NimbrelPalette.ink
                                Accessible.ignored: true
                            }
                            Text {
                                Layout.fillWidth: true
                                text: row.summary
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font: NimbrelFont.body
                                color: NimbrelPalette.secondaryInk
                                Accessible.ignored: true
                            }
                        }
                        Text {
                            Layout.leftMargin: 12
                            text: row.minutesText
                            font: NimbrelFont.caption
                            color: NimbrelPalette.secondaryInk
                            Accessible.ignored: true
                        }
                        SymbolIcon {
                            symbol: "chevron.right"
                            size: 12
                            font.weight: Font.DemiBold
                            color: NimbrelPalette.secondaryInk
                        }
                    }

                    background: Rectangle {
                        radius: 16
                        color: NimbrelPalette.card
                        border.width: 1
                        border.color: NimbrelPalette.line
                        SoftShadow {
                            z: -1
                            anchors.fill: parent
                            cornerRadius: 16
                            blur: 12
                            offsetY: 6
                        }
                        HoverHighlight {
                            anchors.fill: parent
                            radius: 16
                            hovering: row.hovered
                        }
                        FocusRing {
                            cornerRadius: 16
                            shown: row.visualFocus
                        }
                    }
                }
            }
        }

        Row {
            Layout.topMargin: 4
            spacing: 6
            SymbolIcon {
                anchors.verticalCenter: parent.verticalCenter
                symbol: "play.circle"
                size: 13
                color: NimbrelPalette.greenText
            }
            TextActionButton {
                objectName: "replayWelcomeButton"
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Replay the welcome")
                onClicked: Habits.onboarding.replay()
            }
        }
    }
}
