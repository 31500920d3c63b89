import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Nimbrel

// How a good name works, over the walkthrough. Return closes it.
Popup {
    id: sheet

    objectName: "whyDateFirstSheet"
    onOpened: AccessibleLeaves.nameDialog(sheet, qsTr("How a good name works"))
    modal: true
    focus: true
    x: parent ? Math.round((parent.width - width) / 2) : 0
    y: parent ? Math.round((parent.height - height) / 2) : 0
    width: 700
    height: 640
    padding: 0
    closePolicy: Popup.CloseOnEscape

    background: Rectangle {
        radius: 14
        color: NimbrelPalette.cream
        SoftShadow { anchors.fill: parent; z: -1; cornerRadius: parent.radius; blur: 12; offsetY: 6 }
    }

    contentItem: ColumnLayout {
        spacing: 0
        Accessible.role: Accessible.Dialog
        Accessible.name: qsTr("How a good name works")

        Flickable {
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentWidth: width
            contentHeight: contentItem.children[0].implicitHeight + 64
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

            ColumnLayout {
                x: 32
                y: 32
                width: parent.width - 64
                spacing: 20
                Text {
                    Layout.fillWidth: true
                    text: qsTr("How a good name works")
                    font: NimbrelFont.title
                    color: NimbrelPalette.ink
                    wrapMode: Text.Wrap
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                // Made as the sheet opens, so the egg's reveal plays where it is seen.
                Loader {
                    Layout.fillWidth: true
                    active: sheet.visible
                    sourceComponent: NamingExplainer { showTryIt: false }
                }
            }
        }
        ActionBar {
            Layout.fillWidth: true
            PrimaryButton {
                objectName: "whyDateFirstDone"
                text: qsTr("Done")
                shortcut: sheet.opened ? "Return" : ""
                onClicked: sheet.close()
            }
        }
    }
}
