import QtQuick
import QtQuick.Layouts
import Nimbrel

// Finds what has lain in Downloads for a month and selects it.
ActionCard {
    objectName: "oldDownloadsCard"
    symbol: "hourglass"
    title: qsTr("Let Nimbrel find them")

    OldDownloadsCardModel { id: downloadsModel }

    CardText {
        text: downloadsModel.intro
    }
    CardButton {
        objectName: "findOldDownloads"
        symbol: "magnifyingglass"
        text: qsTr("Show downloads older than 30 days")
        onClicked: downloadsModel.find()
    }
    Note {
        objectName: "oldDownloadsNote"
        Layout.fillWidth: true
        visible: downloadsModel.note !== ""
        text: downloadsModel.note
    }
}
