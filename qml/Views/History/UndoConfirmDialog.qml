pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QtQuick.Templates as T
import Nimbrel

// Asks before a cleanup from History is undone. Return undoes, Escape cancels.
// The popup is made the first time it is asked for: made with the space, it
// would hold back the space's first frame.
Item {
    id: asker

    property string cleanupId
    property string title

    signal confirmed(string cleanupId)

    property Popup popup: null

    function ask(id, title) {
        cleanupId = id
        asker.title = title
        if (!popup)
            popup = dialogComponent.createObject(asker) as Popup
        popup.open()
    }

    Component {
        id: dialogComponent
        Popup {
            id: dialog
            objectName: "undoConfirmDialog"

            parent: T.Overlay.overlay
            anchors.centerIn: parent
            width: 380
            modal: true
            focus: true
            closePolicy: Popup.CloseOnEscape
            padding: 20

            onOpened: {
                AccessibleLeaves.nameDialog(dialog, asker.title)
                undoButton.forceActiveFocus()
            }

            background: Rectangle {
                radius: 14
                color: NimbrelPalette.card
                border.width: 1
                border.color: NimbrelPalette.line
            }
            T.Overlay.modal: Rectangle {
                color: NimbrelPalette.withOpacity(NimbrelPalette.ink, 0.25)
            }

            ColumnLayout {
                anchors.fill: parent
                spacing: 10
                Text {
                    objectName: "confirmTitle"
                    Layout.fillWidth: true
                    text: asker.title
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: NimbrelFont.heading
                    color: NimbrelPalette.ink
                }
                Text {
                    Layout.fillWidth: true
                    text: qsTr("Files go back to their old names and places. Folders Nimbrel made are removed only if they’re empty. Nothing is deleted.")
                    wrapMode: Text.Wrap
                    font: NimbrelFont.body
                    color: NimbrelPalette.secondaryInk
                }
                RowLayout {
                    Layout.fillWidth: true
                    Layout.topMargin: 8
                    spacing: 10
                    Item { Layout.fillWidth: true }
                    SecondaryButton {
                        objectName: "confirmCancel"
                        text: qsTr("Cancel")
                        onClicked: dialog.close()
                    }
                    PrimaryButton {
                        id: undoButton
                        objectName: "confirmUndo"
                        text: qsTr("Undo cleanup")
                        Keys.onReturnPressed: clicked()
                        Keys.onEnterPressed: clicked()
                        onClicked: {
                            dialog.close()
                            asker.confirmed(asker.cleanupId)
                        }
                    }
                }
            }
        }
    }
}
