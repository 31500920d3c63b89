import QtQuick
import QtQuick.Layouts
import Nimbrel

// The scan step: counting, then what the scan found.
Screen {
    id: scan

    maxWidth: 660

    Text {
        Layout.fillWidth: true
        text: qsTr("Scan complete")
        font: NimbrelFont.title
        color: NimbrelPalette.ink
    }

    footer: ActionBar {
        leading: [
            SecondaryButton {
                text: qsTr("Back")
                shortcut: "Esc"
                onClicked: Session.step = Session.Welcome
            }
        ]
        PrimaryButton {
            text: qsTr("Continue")
            shortcut: "Return"
            enabled: !Session.isScanning && Session.hasSummary
            onClicked: Session.startQuiz()
        }
    }
}
