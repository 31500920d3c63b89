import QtQuick
import QtQuick.Layouts
import Nimbrel

// What an undo from the result screen did, or why it stopped.
ColumnLayout {
    id: report

    required property ResultScreenModel result

    spacing: 10

    Text {
        Layout.fillWidth: true
        objectName: "undoTitle"
        text: report.result.undoTitle
        font: NimbrelFont.title
        color: NimbrelPalette.ink
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
    Text {
        Layout.fillWidth: true
        objectName: "undoLead"
        visible: !report.result.undoStopped
        text: report.result.undoLead
        font: NimbrelFont.lead
        color: NimbrelPalette.secondaryInk
        wrapMode: Text.Wrap
    }
    Text {
        Layout.fillWidth: true
        objectName: "undoRemoved"
        visible: text !== ""
        text: report.result.undoRemoved
        textFormat: Text.PlainText
        font: NimbrelFont.body
        color: NimbrelPalette.secondaryInk
        wrapMode: Text.Wrap
    }
    Text {
        Layout.fillWidth: true
        visible: text !== ""
        text: report.result.undoKept
        textFormat: Text.PlainText
        font: NimbrelFont.body
        color: NimbrelPalette.secondaryInk
        wrapMode: Text.Wrap
    }
    WarningCard {
        Layout.fillWidth: true
        visible: report.result.undoStopped
        message: report.result.undoStoppedReason
    }
    Text {
        Layout.fillWidth: true
        visible: report.result.undoStopped
        text: report.result.undoWaiting
        font: NimbrelFont.body
        color: NimbrelPalette.secondaryInk
        wrapMode: Text.Wrap
    }
}
