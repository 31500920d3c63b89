import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Nimbrel

// Asks before anything on disk changes. Return confirms, Escape cancels.
Popup {
    id: dialog

    required property PreviewScreenModel preview

    objectName: "applyConfirmDialog"
    modal: true
    focus: true
    x: parent ? Math.round((parent.width - width) / 2) : 0
    y: parent ? Math.round((parent.height - height) / 2) : 0
    width: 420
    padding: 24
    closePolicy: Popup.CloseOnEscape

    background: Rectangle {
        radius: 14
        color: NimbrelPalette.card
        border.width: 1
        border.color: NimbrelPalette.line
        SoftShadow { anchors.fill: parent; z: -1; cornerRadius: parent.radius; blur: 12; offsetY: 6 }
    }

    contentItem: ColumnLayout {
        spacing: 14
        Accessible.role: Accessible.Dialog
        Accessible.name: dialog.preview.confirmTitle

        Text {
            Layout.fillWidth: true
            objectName: "confirmTitle"
            text: dialog.preview.confirmTitle
            font: NimbrelFont.system(17, Font.DemiBold)
            color: NimbrelPalette.ink
            wrapMode: Text.Wrap
        }
        Text {
            Layout.fillWidth: true
            text: dialog.preview.confirmMessage
            font: NimbrelFont.body
            color: NimbrelPalette.secondaryInk
            wrapMode: Text.Wrap
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: 6
            spacing: 10
            Item { Layout.fillWidth: true }
            SecondaryButton {
                objectName: "confirmCancel"
                text: qsTr("Cancel")
                shortcut: "Esc"
                onClicked: dialog.close()
            }
            PrimaryButton {
                objectName: "confirmApply"
                text: qsTr("Rename & sort")
                shortcut: "Return"
                enabled: dialog.preview.canApply
                onClicked: {
                    dialog.close()
                    dialog.preview.apply()
                }
            }
        }
    }
}
