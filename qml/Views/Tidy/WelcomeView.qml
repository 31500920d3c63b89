import QtQuick
import QtQuick.Layouts
import Nimbrel

// The first step of every cleanup.
Screen {
    id: welcome

    // The space this screen belongs to.
    readonly property string space: "cleanup"

    maxWidth: 640
    glow: true

    Text {
        Layout.fillWidth: true
        text: qsTr("Welcome back")
        font: NimbrelFont.hero
        color: NimbrelPalette.ink
        Accessible.role: Accessible.Heading
    }

    footer: ActionBar {
        PrimaryButton {
            objectName: "tidyFolderButton"
            text: qsTr("Tidy a folder")
            shortcut: "Return"
            onClicked: Session.chooseFolders()
        }
    }
}
