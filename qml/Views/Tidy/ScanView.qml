pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Nimbrel

// The scan step: counting, then what the scan found (the mess card) and a
// card per chosen folder.
Screen {
    id: scan

    maxWidth: 660

    readonly property FileListModel fileList: FileListModel {
        session: Session
    }

    ScanScreenModel {
        id: screenModel
        objectName: "scanScreenModel"
        session: Session
        shell: AppShell
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 32

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 8
            Text {
                Layout.fillWidth: true
                text: qsTr("Scan complete")
                font: NimbrelFont.title
                color: NimbrelPalette.ink
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            Text {
                Layout.fillWidth: true
                text: qsTr("Here’s what turned up. Nimbrel only counted names, types and dates. Nothing was opened, renamed or moved.")
                font: NimbrelFont.lead
                color: NimbrelPalette.secondaryInk
                wrapMode: Text.Wrap
            }
        }

        RowLayout {
            objectName: "countingRow"
            visible: screenModel.state === ScanScreenModel.Counting
            spacing: 10
            Spinner {
                Layout.preferredWidth: 18
                Layout.preferredHeight: 18
                running: parent.visible
            }
            Text {
                text: qsTr("Counting files…")
                font: NimbrelFont.body
                color: NimbrelPalette.secondaryInk
            }
        }

        // The result is made afresh each time one shows, so a superseded one
        // never does and each new score animates in.
        Repeater {
            model: screenModel.state === ScanScreenModel.Result ? 1 : 0
            ColumnLayout {
                objectName: "scanResult"
                Layout.fillWidth: true
                spacing: 32

                MessCard {
                    Layout.fillWidth: true
                    model: screenModel
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 12
                    SectionHeader {
                        Layout.fillWidth: true
                        title: screenModel.folderSectionTitle
                    }
                    Repeater {
                        model: screenModel.folders
                        FolderCard {
                            Layout.fillWidth: true
                        }
                    }
                }
            }
        }
    }

    // Once the sheet closes, Return is Continue again: the focus goes back
    // to the control that opened it only when the keyboard had put it there,
    // since a focused control answers Return itself.
    FileListSheet {
        property T.Control opener: null

        files: scan.fileList
        onAboutToShow: {
            const focused = scan.Window.activeFocusItem as T.Control
            opener = focused && focused.visualFocus ? focused : null
        }
        onClosed: {
            if (opener)
                opener.forceActiveFocus(Qt.TabFocusReason)
            else
                scan.forceActiveFocus()
            opener = null
        }
    }

    footer: ActionBar {
        leading: [
            SecondaryButton {
                objectName: "scanBack"
                text: qsTr("Back")
                shortcut: "Esc"
                onClicked: screenModel.back()
            },
            SecondaryButton {
                objectName: "chooseOtherFolders"
                text: qsTr("Choose different folders…")
                shortcut: "Ctrl+O"
                enabled: screenModel.canChooseOtherFolders
                onClicked: screenModel.chooseOtherFolders()
            }
        ]
        PrimaryButton {
            objectName: "scanContinue"
            text: qsTr("Continue")
            shortcut: "Return"
            enabled: screenModel.canContinue
            onClicked: screenModel.continueToQuiz()
        }
    }
}
