import QtQuick
import QtQuick.Layouts
import Nimbrel

// Gives screenshots a folder of their own. A new card reads the live
// setting, so every place that shows one starts from what is set now.
ActionCard {
    id: card

    readonly property ScreenshotCardModel model: screenshotModel

    objectName: "screenshotCard"
    symbol: screenshotModel.symbol
    title: screenshotModel.title

    ScreenshotCardModel {
        id: screenshotModel
        actions: Habits.systemActions
    }

    component Buttons: Flow {
        id: buttons
        required property ScreenshotCardModel cardModel
        spacing: 10
        CardButton {
            objectName: "screenshotSuggested"
            visible: buttons.cardModel.showSuggestion
            symbol: "folder.badge.plus"
            text: qsTr("Use a Screenshots folder for me")
            onClicked: buttons.cardModel.useSuggested()
        }
        CardButton {
            objectName: "screenshotChoose"
            symbol: "folder"
            text: qsTr("Choose another folder\u2026")
            onClicked: buttons.cardModel.chooseFolder()
        }
        CardButton {
            objectName: "screenshotOpenApp"
            symbol: "camera"
            text: qsTr("Open Screenshot")
            onClicked: buttons.cardModel.openScreenshotApp()
        }
    }
    component FooterNotes: ColumnLayout {
        id: footer
        required property ScreenshotCardModel cardModel
        spacing: 10
        TextActionButton {
            objectName: "screenshotRestore"
            visible: footer.cardModel.restorable
            text: qsTr("Put it back the way it was")
            onClicked: footer.cardModel.restore()
        }
        Note {
            objectName: "screenshotNote"
            Layout.fillWidth: true
            visible: footer.cardModel.message !== ""
            text: footer.cardModel.message
            warning: footer.cardModel.failed
        }
    }

    // Set: where screenshots go, and the changes behind "Change it".
    ColumnLayout {
        Layout.fillWidth: true
        visible: screenshotModel.isSet
        spacing: 8

        Text {
            objectName: "screenshotLocation"
            Layout.fillWidth: true
            text: screenshotModel.locationLine
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: NimbrelFont.body
            color: NimbrelPalette.ink
        }
        TextActionButton {
            objectName: "screenshotChangeIt"
            text: qsTr("Change it")
            trailingSymbol: screenshotModel.showChange ? "chevron.up" : "chevron.down"
            Accessible.role: Accessible.Button
            Accessible.description: screenshotModel.showChange ? qsTr("Expanded") : qsTr("Collapsed")
            onClicked: screenshotModel.showChange = !screenshotModel.showChange
        }
        ColumnLayout {
            Layout.fillWidth: true
            visible: screenshotModel.showChange
            spacing: 10
            Buttons { Layout.fillWidth: true; cardModel: screenshotModel }
            FooterNotes { Layout.fillWidth: true; cardModel: screenshotModel }
        }
        Note {
            objectName: "screenshotNote"
            Layout.fillWidth: true
            visible: !screenshotModel.showChange && screenshotModel.message !== ""
            text: screenshotModel.message
            warning: screenshotModel.failed
        }
    }

    // Not set: what Nimbrel can do about it.
    ColumnLayout {
        Layout.fillWidth: true
        visible: !screenshotModel.isSet
        spacing: 10

        Text {
            Layout.fillWidth: true
            text: screenshotModel.notSetText
            wrapMode: Text.Wrap
            font: NimbrelFont.body
            color: NimbrelPalette.withOpacity(NimbrelPalette.ink, 0.85)
        }
        Buttons { Layout.fillWidth: true; cardModel: screenshotModel }
        FooterNotes { Layout.fillWidth: true; cardModel: screenshotModel }
    }
}
