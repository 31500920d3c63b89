pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Nimbrel

// Opens the installed browsers and copies what to paste into them.
ActionCard {
    id: card

    objectName: "browserCard"
    symbol: "arrow.down.circle"
    title: qsTr("Shortcuts for this")

    BrowserCardModel {
        id: browserModel
        actions: Habits.systemActions
    }

    CardText {
        text: qsTr("Browsers keep their own settings, so Nimbrel won't change them for you. It can open them, and copy what you need to paste.")
    }
    ColumnLayout {
        Layout.fillWidth: true
        spacing: 8

        Repeater {
            model: browserModel.browsers
            delegate: Row {
                id: browserRow
                required property var modelData
                spacing: 10
                SecondaryButton {
                    objectName: "openBrowser_" + browserRow.modelData.id
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Open %1").arg(browserRow.modelData.name)
                    onClicked: browserModel.open(browserRow.modelData.id)
                }
                CopyLink {
                    objectName: "copyAddress_" + browserRow.modelData.id
                    anchors.verticalCenter: parent.verticalCenter
                    visible: browserRow.modelData.settingsAddress !== ""
                    text: qsTr("Copy %1").arg(browserRow.modelData.settingsAddress)
                    help: qsTr("Paste it into the address bar to jump to the download settings.")
                    onClicked: browserModel.copy(browserRow.modelData.settingsAddress)
                }
            }
        }
        CopyLink {
            objectName: "copyDownloadsPath"
            text: qsTr("Copy the Downloads folder path")
            onClicked: browserModel.copyDownloadsPath()
        }
    }
    Note {
        objectName: "browserNote"
        Layout.fillWidth: true
        visible: browserModel.note !== ""
        text: browserModel.note
    }
}
