pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QtQuick.Templates as T
import Nimbrel

// The scanned files of one group, over the scan screen while the session
// lists a group. Modal: nothing behind it answers keys or clicks.
Popup {
    id: sheet

    objectName: "fileListSheet"
    // A screen reader meets the sheet by its title.
    readonly property string accessibleName: sheet.files.title
    onAccessibleNameChanged: AccessibleLeaves.nameDialog(sheet, accessibleName)
    onOpened: AccessibleLeaves.nameDialog(sheet, accessibleName)
    required property FileListModel files

    parent: T.Overlay.overlay
    anchors.centerIn: T.Overlay.overlay
    modal: true
    // Keys go to the sheet, and Tab walks its rows and buttons.
    focus: true
    width: 560
    padding: 32
    closePolicy: Popup.NoAutoClose
    visible: Session.listedFilter.valid

    background: Rectangle {
        radius: 12
        color: NimbrelPalette.cream
    }

    ColumnLayout {
        width: sheet.availableWidth
        spacing: 20
        visible: Session.hasSummary

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 6
            Text {
                objectName: "fileListTitle"
                Layout.fillWidth: true
                text: sheet.files.title
                font: NimbrelFont.title
                color: NimbrelPalette.ink
                wrapMode: Text.Wrap
            }
            Text {
                objectName: "fileListCount"
                Layout.fillWidth: true
                text: sheet.files.countText
                font: NimbrelFont.lead
                color: NimbrelPalette.secondaryInk
                wrapMode: Text.Wrap
            }
        }

        Rectangle {
            Layout.fillWidth: true
            visible: sheet.files.count > 0
            implicitHeight: Math.min(list.contentHeight, 340) + 16
            radius: 12
            color: NimbrelPalette.card
            border.width: 1
            border.color: NimbrelPalette.line

            // Square and opaque under the rows: the software renderer then
            // leaves what lies beneath (the dimmed screen, its shadows)
            // alone when the rows scroll.
            Rectangle {
                anchors.fill: list
                color: NimbrelPalette.card
            }
            ListView {
                id: list
                objectName: "fileList"
                anchors.fill: parent
                anchors.margins: 8
                clip: true
                model: sheet.files
                boundsBehavior: Flickable.StopAtBounds
                // Making rows anew as they scroll in costs a frame its budget.
                reuseItems: true
                ScrollBar.vertical: ScrollBar { policy: ScrollBar.AlwaysOn; visible: list.contentHeight > list.height }

                delegate: FileListRow {
                    width: ListView.view.width
                    list: sheet.files
                }
            }
        }

        Text {
            Layout.fillWidth: true
            visible: sheet.files.count === 0
            text: qsTr("No files match this any more. They may have been renamed or moved since the scan.")
            font: NimbrelFont.body
            color: NimbrelPalette.secondaryInk
            wrapMode: Text.Wrap
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 10
            RowLayout {
                spacing: 10
                PrimaryButton {
                    objectName: "fileListPlan"
                    text: sheet.files.planTitle
                    shortcut: "Return"
                    enabled: sheet.files.canPlan
                    onClicked: sheet.files.plan()
                }
                SecondaryButton {
                    objectName: "fileListClose"
                    text: qsTr("Close")
                    shortcut: "Esc"
                    onClicked: sheet.files.close()
                }
            }
            Text {
                Layout.fillWidth: true
                visible: sheet.files.showsQuestionsNote
                text: qsTr("Three quick questions first, so the names fit how you think. Then the preview opens on these files.")
                font: NimbrelFont.caption
                color: NimbrelPalette.secondaryInk
                wrapMode: Text.Wrap
            }
        }
    }
}
