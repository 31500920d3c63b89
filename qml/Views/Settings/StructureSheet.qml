import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Nimbrel

// The own-structure editor over the settings window. Every edit is saved
// as it is made; Done and Escape only close the sheet.
Window {
    id: sheet

    objectName: "structureSheet"
    title: qsTr("My own structure")
    width: 640
    height: 640
    minimumWidth: 640
    minimumHeight: 640
    maximumWidth: 640
    maximumHeight: 640
    modality: Qt.WindowModal
    color: NimbrelPalette.cream

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        ScrollView {
            id: scroll
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth
            clip: true

            ColumnLayout {
                x: 28
                width: scroll.availableWidth - 56
                spacing: 18

                Item { implicitHeight: 10 }
                Text {
                    text: qsTr("My own structure")
                    font: NimbrelFont.title
                    color: NimbrelPalette.ink
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                Text {
                    Layout.fillWidth: true
                    text: qsTr("Used whenever you pick \u201CMake my own\u201D in Setup, or set it as your default.")
                    wrapMode: Text.Wrap
                    font: NimbrelFont.body
                    color: NimbrelPalette.secondaryInk
                }
                Loader {
                    Layout.fillWidth: true
                    // Built each time the sheet opens, on the structure as stored.
                    active: sheet.visible
                    sourceComponent: StructureBuilder {}
                }
                Item { implicitHeight: 10 }
            }
        }

        ActionBar {
            Layout.fillWidth: true
            leading: HintText { text: qsTr("Saved as you go") }
            PrimaryButton {
                objectName: "structureSheetDone"
                text: qsTr("Done")
                shortcut: "Return"
                onClicked: sheet.close()
            }
        }
    }

    Shortcut {
        sequence: "Escape"
        context: Qt.WindowShortcut
        onActivated: sheet.close()
    }
}
