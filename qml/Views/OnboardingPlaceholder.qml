import QtQuick
import QtQuick.Layouts
import Nimbrel

// Shown in place of the first-run screens until they exist: says where the
// story stands and lets the user go on to the spaces.
Item {
    id: placeholder

    AppBackground {
        anchors.fill: parent
    }

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 80, 520)
        spacing: 20

        NimbrelMark {
            Layout.alignment: Qt.AlignHCenter
        }
        Text {
            Layout.fillWidth: true
            text: Habits.placeholderText
            font: NimbrelFont.lead
            color: NimbrelPalette.ink
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
        }
        PrimaryButton {
            objectName: "finishOnboarding"
            Layout.alignment: Qt.AlignHCenter
            text: "Continue"
            shortcut: "Return"
            onClicked: Habits.onboarding.finish()
        }
    }
}
