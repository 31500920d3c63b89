import QtQuick
import QtQuick.Layouts
import Nimbrel

// The opening screen of the story.
Screen {
    id: screen

    required property OnboardingStory story

    maxWidth: 880
    glow: true

    MessyNames {
        parent: screen
        anchors.fill: parent
        footerHeight: 64
    }

    HeroSettleArt {
        objectName: "heroArt"
        Layout.fillWidth: true
        Layout.maximumWidth: 500
        Layout.alignment: Qt.AlignHCenter
    }

    Text {
        objectName: "heroTitle"
        Layout.topMargin: 30
        Layout.fillWidth: true
        Layout.maximumWidth: 800
        Layout.alignment: Qt.AlignHCenter
        textFormat: Text.StyledText
        text: qsTr("Years of downloads, screenshots and files named like a cat walked over the keyboard.")
              + "<br><font color=\"" + NimbrelPalette.green + "\">" + qsTr("Today, that changes.") + "</font>"
        font: NimbrelFont.system(38, Font.Bold)
        color: NimbrelPalette.ink
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        lineHeight: 1.05
        Accessible.role: Accessible.Heading
        Accessible.name: qsTr("Years of downloads, screenshots and files named like a cat walked over the keyboard.")
                         + " " + qsTr("Today, that changes.")
    }
    Text {
        Layout.topMargin: 22
        Layout.fillWidth: true
        Layout.maximumWidth: 480
        Layout.alignment: Qt.AlignHCenter
        text: qsTr("Nimbrel turns the pile into folders you understand and names you can find, in one sitting. Nothing is deleted, and every step can be undone.")
        font: NimbrelFont.system(14)
        color: NimbrelPalette.secondaryInk
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
    }

    footer: ActionBar {
        leading: [
            SecondaryButton {
                objectName: "heroClose"
                visible: screen.story.replaying
                text: qsTr("Close")
                shortcut: visible ? "Escape" : ""
                onClicked: screen.story.close()
            },
            HintText {
                text: qsTr("Everything stays on this computer")
                symbol: "lock"
            }
        ]
        TextActionButton {
            objectName: "heroSettings"
            visible: !screen.story.replaying
            text: qsTr("Settings")
            onClicked: App.openSettings()
        }
        PrimaryButton {
            objectName: "heroBegin"
            text: qsTr("Let’s begin")
            shortcut: "Return"
            onClicked: screen.story.begin()
        }
    }
}
