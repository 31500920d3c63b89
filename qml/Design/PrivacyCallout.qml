import QtQuick
import QtQuick.Layouts
import Nimbrel

// The three privacy promises, two per row.
Card {
    fill: NimbrelPalette.softGreen

    GridLayout {
        Layout.fillWidth: true
        columns: 2
        rowSpacing: 20
        columnSpacing: 24

        PrivacyPoint {
            Layout.fillWidth: true
            Layout.preferredWidth: 10
            Layout.alignment: Qt.AlignTop | Qt.AlignLeft
            symbol: "lock"
            title: PlatformWords.privacyFilesTitle
            detail: PlatformWords.privacyFilesDetail
        }
        PrivacyPoint {
            Layout.fillWidth: true
            Layout.preferredWidth: 10
            Layout.alignment: Qt.AlignTop | Qt.AlignLeft
            symbol: "folder"
            title: "You choose the folders"
            detail: "Nimbrel only looks at folders you pick, so it can suggest names and a structure."
        }
        PrivacyPoint {
            Layout.fillWidth: true
            Layout.preferredWidth: 10
            Layout.alignment: Qt.AlignTop | Qt.AlignLeft
            symbol: "eye"
            title: "Nothing changes without your OK"
            detail: "You see a preview first. Nimbrel never deletes anything, and a cleanup can be undone in one click."
        }
    }
}
