pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Nimbrel

// One folder of the own structure: its name, the buttons that move or
// remove it, what it takes and whether everything else goes here.
Rectangle {
    id: row

    required property StructureBuilderModel builder
    required property int index
    required property string folderId
    required property string name
    required property int position
    required property string kindsLabel
    required property bool isCatchAll
    required property bool canMoveUp
    required property bool canMoveDown
    required property bool canRemove
    // The kinds menu, read from the builder each time it opens.
    property var menuItems: []

    objectName: "folderRow" + position
    radius: 10
    color: NimbrelPalette.cream
    implicitHeight: content.implicitHeight + 20

    // The field shows the model's name; it is set only when that differs, so
    // typing keeps the cursor where it is.
    onNameChanged: if (nameField.text !== name) nameField.text = name
    Component.onCompleted: nameField.text = name

    Connections {
        target: row.builder
        function onFocusedFolderChanged() {
            if (row.builder.focusedFolder === row.folderId)
                nameField.forceActiveFocus()
        }
    }

    ColumnLayout {
        id: content
        anchors.fill: parent
        anchors.margins: 10
        spacing: 8

        RowLayout {
            Layout.fillWidth: true
            spacing: 0

            SymbolIcon {
                Layout.preferredWidth: 26
                symbol: "folder.fill"
                size: 13
                color: NimbrelPalette.green
            }
            TextField {
                id: nameField
                objectName: "folderName" + row.position
                Layout.fillWidth: true
                Layout.maximumWidth: 220
                placeholderText: qsTr("Folder name")
                font: NimbrelFont.system(13, Font.Medium)
                color: NimbrelPalette.ink
                Accessible.name: qsTr("Name of folder %1").arg(row.position)
                // Return commits this field; digits are text. Neither reaches
                // a screen's shortcut.
                Keys.onShortcutOverride: (event) => { event.accepted = row.builder.fieldKeepsKey(event.key, event.modifiers) }
                onTextEdited: {
                    row.builder.rename(row.index, text)
                    if (text !== row.name)
                        text = row.name
                }
                onEditingFinished: row.builder.commitName(row.index)
            }
            Item { Layout.fillWidth: true; Layout.minimumWidth: 8 }
            StructureIconButton {
                objectName: "moveUp" + row.position
                symbol: "arrow.up"
                label: qsTr("Move %1 up").arg(row.name)
                enabled: row.canMoveUp
                onClicked: row.builder.move(row.index, -1)
            }
            StructureIconButton {
                objectName: "moveDown" + row.position
                symbol: "arrow.down"
                label: qsTr("Move %1 down").arg(row.name)
                enabled: row.canMoveDown
                onClicked: row.builder.move(row.index, 1)
            }
            StructureIconButton {
                objectName: "remove" + row.position
                symbol: "trash"
                label: qsTr("Remove %1").arg(row.name)
                enabled: row.canRemove
                onClicked: row.builder.remove(row.index)
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 26
            spacing: 6

            AbstractButton {
                id: kindsButton
                objectName: "kinds" + row.position
                hoverEnabled: true
                Accessible.role: Accessible.ButtonMenu
                Accessible.name: row.kindsLabel
                Accessible.onPressAction: kindsButton.clicked()
                readonly property bool accessibleLeaf: true
                Component.onCompleted: AccessibleLeaves.adopt(kindsButton)
                contentItem: RowLayout {
                    spacing: 4
                    Text {
                        text: row.kindsLabel
                        textFormat: Text.PlainText
                        font: NimbrelFont.caption
                        color: kindsButton.hovered ? NimbrelPalette.greenText : NimbrelPalette.ink
                    }
                    SymbolIcon {
                        symbol: "chevron.down"
                        size: 10
                        color: NimbrelPalette.secondaryInk
                    }
                }
                background: Item {
                    FocusRing {
                        objectName: "focusRing"
                        cornerRadius: 4
                        shown: kindsButton.visualFocus
                    }
                }
                onClicked: {
                    row.menuItems = row.builder.kindMenu(row.index)
                    kindsMenu.open()
                }

                // One on/off row per kind; a kind another folder takes says where it is now.
                Popup {
                    id: kindsMenu
                    objectName: "kindsMenu" + row.position
                    onOpened: AccessibleLeaves.nameDialog(kindsMenu, row.name)
                    y: kindsButton.height
                    padding: 5
                    background: Rectangle {
                        radius: 8
                        color: NimbrelPalette.card
                        border.width: 1
                        border.color: NimbrelPalette.line
                    }
                    // Every row as wide as the widest, so the boxes line up.
                    ColumnLayout {
                        spacing: 0
                        Repeater {
                            model: row.menuItems
                            delegate: CheckDelegate {
                                id: kindItem
                                required property var modelData
                                indicator: StructureCheckMark {
                                    control: kindItem
                                    x: kindItem.width - width - kindItem.rightPadding
                                }
                                Layout.fillWidth: true
                                Layout.minimumWidth: 240
                                objectName: "kind_" + modelData.kind
                                text: modelData.title
                                font: NimbrelFont.body
                                checked: modelData.checked
                                Accessible.name: text
                                Accessible.role: Accessible.CheckBox
                                Accessible.checkable: true
                                Accessible.checked: kindItem.checked
                                Accessible.onPressAction: kindItem.flip()
                                Accessible.onToggleAction: kindItem.flip()
                                readonly property bool accessibleLeaf: true
                                Component.onCompleted: AccessibleLeaves.adopt(kindItem)
                                function flip() {
                                    kindItem.toggle()
                                    kindItem.toggled()
                                }
                                onToggled: {
                                    row.builder.setKind(row.index, modelData.kind, checked)
                                    kindsMenu.close()
                                }
                            }
                        }
                    }
                }
            }
            Item { Layout.fillWidth: true }
            CheckBox {
                id: catchAllBox
                objectName: "catchAll" + row.position
                indicator: StructureCheckMark { control: catchAllBox }
                text: qsTr("Everything else goes here")
                font: NimbrelFont.caption
                checked: row.isCatchAll
                // The catch-all moves only by checking another folder.
                enabled: !row.isCatchAll
                onToggled: row.builder.setCatchAll(row.index, checked)
                Accessible.name: text
                Accessible.role: Accessible.CheckBox
                Accessible.checkable: true
                Accessible.checked: catchAllBox.checked
                Accessible.onPressAction: catchAllBox.flip()
                Accessible.onToggleAction: catchAllBox.flip()
                readonly property bool accessibleLeaf: true
                Component.onCompleted: AccessibleLeaves.adopt(catchAllBox)
                function flip() {
                    catchAllBox.toggle()
                    catchAllBox.toggled()
                }
                ToolTip.visible: hovered
                ToolTip.text: qsTr("Files of a kind no folder takes go to this folder.")
                ToolTip.delay: 600
            }
        }
    }
}
