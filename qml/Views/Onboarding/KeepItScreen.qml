import QtQuick
import QtQuick.Layouts
import Nimbrel

// After the first cleanup: tidy is not the end, habits keep it.
Screen {
    id: screen

    required property OnboardingStory story

    maxWidth: 680
    glow: true

    Eyebrow {
        label: qsTr("Your first cleanup is done")
    }
    KeepItMessage {
        Layout.topMargin: 22
        Layout.fillWidth: true
    }
    Row {
        Layout.topMargin: 22 + 8
        spacing: 28
        Accessible.ignored: true
        Repeater {
            model: [qsTr("Screenshots"), qsTr("Files"), qsTr("Archive")]
            FolderGlyph {
                required property string modelData
                name: modelData
                checked: true
                size: 54
                cy: height / 2
            }
        }
    }

    footer: ActionBar {
        leading: HintText {
            text: qsTr("About five minutes, and Nimbrel does most of it for you.")
            symbol: "clock"
        }
        LetsLearnButton {
            story: screen.story
        }
    }
}
