import QtQuick
import QtQuick.Layouts
import Nimbrel

// The end of the story: what is set up, and the way into the spaces.
Screen {
    id: screen

    required property OnboardingStory story

    maxWidth: 640
    glow: true

    // The states follow what the desktop has set up before the user reads them.
    Component.onCompleted: story.reconcileHabits()

    CheckBurst {
        size: 72
    }
    ColumnLayout {
        Layout.topMargin: 24
        Layout.fillWidth: true
        spacing: 10
        Text {
            Layout.fillWidth: true
            text: qsTr("Your computer is set up to stay tidy.")
            font: NimbrelFont.system(40, Font.Bold)
            color: NimbrelPalette.ink
            wrapMode: Text.Wrap
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        Text {
            objectName: "celebrateSummary"
            Layout.fillWidth: true
            text: screen.story.celebrateSummary
            font: NimbrelFont.lead
            color: NimbrelPalette.secondaryInk
            wrapMode: Text.Wrap
        }
    }
    Card {
        Layout.topMargin: 24
        Layout.fillWidth: true
        ColumnLayout {
            width: parent.width
            spacing: 10
            Repeater {
                model: screen.story.habitRows
                RowLayout {
                    id: row
                    required property var modelData
                    Layout.fillWidth: true
                    spacing: 10
                    Accessible.role: Accessible.StaticText
                    Accessible.name: row.modelData.title + ", " + (row.modelData.done ? qsTr("Done") : qsTr("Later"))
                    SymbolIcon {
                        symbol: row.modelData.done ? "checkmark.circle.fill" : "circle.dashed"
                        color: row.modelData.done ? NimbrelPalette.green : NimbrelPalette.secondaryInk
                        size: 16
                        Accessible.ignored: true
                    }
                    Text {
                        Layout.fillWidth: true
                        text: row.modelData.title
                        font: NimbrelFont.body
                        color: NimbrelPalette.ink
                        Accessible.ignored: true
                    }
                    Text {
                        text: row.modelData.done ? qsTr("Done") : qsTr("Later")
                        font: NimbrelFont.caption
                        color: NimbrelPalette.secondaryInk
                        Accessible.ignored: true
                    }
                }
            }
        }
    }

    footer: ActionBar {
        leading: SecondaryButton {
            objectName: "celebrateBack"
            text: qsTr("Back")
            shortcut: "Escape"
            onClicked: screen.story.celebrateBack()
        }
        PrimaryButton {
            objectName: "showMySpace"
            text: qsTr("Show me my space")
            shortcut: "Return"
            onClicked: screen.story.showMySpace()
        }
    }
}
