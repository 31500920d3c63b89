import QtQuick
import Nimbrel

// Leaves the first cleanup for the trailer of the habits.
PrimaryButton {
    required property OnboardingStory story

    objectName: "letsLearn"
    text: qsTr("Let’s learn")
    shortcut: "Return"
    onClicked: story.letsLearn()
}
