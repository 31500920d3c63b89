import QtQuick
import QtQuick.Layouts
import Nimbrel

// Stands in for the five habit pages until the Learn cards they are built
// from exist: lists the habits and moves the story on or back.
Screen {
    id: screen

    required property OnboardingStory story

    maxWidth: 640

    Eyebrow {
        label: qsTr("Five habits")
    }
    Repeater {
        model: screen.story.habitRows
        Text {
            required property var modelData
            Layout.topMargin: 10
            Layout.fillWidth: true
            text: modelData.title
            font: NimbrelFont.lead
            color: NimbrelPalette.ink
        }
    }

    footer: ActionBar {
        leading: SecondaryButton {
            objectName: "walkthroughBack"
            text: qsTr("Back")
            shortcut: "Escape"
            onClicked: screen.story.walkthroughExited()
        }
        PrimaryButton {
            objectName: "walkthroughDone"
            text: qsTr("Continue")
            shortcut: "Return"
            onClicked: screen.story.walkthroughFinished()
        }
    }
}
