pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Nimbrel

// Which folder is being previewed, with a menu of the scanned folders when
// there is more than one; then the number of rows and the folder's path.
RowLayout {
    id: chip

    required property PreviewScreenModel preview

    visible: preview.hasFolder
    spacing: 8

    AbstractButton {
        id: button
        objectName: "folderChip"
        enabled: chip.preview.canChooseFolder
        padding: 0
        Accessible.name: chip.preview.folderName
        Accessible.role: chip.preview.canChooseFolder ? Accessible.ButtonMenu : Accessible.StaticText
        Accessible.onPressAction: button.clicked()
        onClicked: menu.open()

        contentItem: RowLayout {
            spacing: 6
            SymbolIcon { symbol: "folder.fill"; size: 13; color: NimbrelPalette.green; Accessible.ignored: true }
            Text {
                text: chip.preview.folderName
                textFormat: Text.PlainText
                font: NimbrelFont.system(13, Font.DemiBold)
                color: NimbrelPalette.ink
            }
            SymbolIcon {
                visible: chip.preview.canChooseFolder
                symbol: "chevron.up.chevron.down"
                size: 9
                color: NimbrelPalette.secondaryInk
                Accessible.ignored: true
            }
        }
        leftPadding: 12
        rightPadding: 12
        topPadding: 6
        bottomPadding: 6
        background: Rectangle {
            radius: height / 2
            color: NimbrelPalette.card
            border.width: 1
            border.color: NimbrelPalette.line
            SoftShadow { anchors.fill: parent; z: -1; cornerRadius: parent.radius; blur: 6; offsetY: 3 }
        }

        Menu {
            id: menu
            objectName: "folderMenu"
            y: button.height + 4
            Repeater {
                model: chip.preview.folderChoices
                MenuItem {
                    objectName: "folderChoice:" + modelData
                    required property int index
                    required property string modelData
                    text: modelData
                    onTriggered: chip.preview.chooseFolder(index)
                }
            }
        }
    }
    Text {
        text: chip.preview.readyText
        font: NimbrelFont.system(12, Font.Medium)
        color: NimbrelPalette.secondaryInk
    }
    Text {
        Layout.fillWidth: true
        text: chip.preview.folderPath
        textFormat: Text.PlainText
        font: NimbrelFont.mono(11)
        color: NimbrelPalette.secondaryInk
        elide: Text.ElideMiddle
        maximumLineCount: 1
    }
}
