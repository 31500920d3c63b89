import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Nimbrel

// The History search box. Ctrl+F puts the focus into it while it is on screen.
Rectangle {
    id: box

    property string query
    readonly property bool searchFocused: field.activeFocus

    signal queryEdited(string text)

    function focusField() {
        field.forceActiveFocus(Qt.ShortcutFocusReason)
    }

    implicitHeight: row.implicitHeight + 18
    radius: 10
    color: NimbrelPalette.card
    border.width: searchFocused ? 2 : 1
    border.color: searchFocused ? NimbrelPalette.green : NimbrelPalette.line

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        anchors.topMargin: 9
        anchors.bottomMargin: 9
        spacing: 8

        SymbolIcon {
            symbol: "magnifyingglass"
            color: NimbrelPalette.secondaryInk
        }
        TextField {
            id: field
            objectName: "historySearch"
            Layout.fillWidth: true
            padding: 0
            background: Item {}
            text: box.query
            placeholderText: qsTr("Find a file by its old or new name")
            placeholderTextColor: NimbrelPalette.secondaryInk
            font: NimbrelFont.body
            color: NimbrelPalette.ink
            selectByMouse: true
            Accessible.name: qsTr("Search history by old or new file name")
            Accessible.description: ShortcutTexts.hint("Ctrl+F")
            // Qt Quick puts the placeholder here when a screen reader connects.
            Accessible.onDescriptionChanged: if (Accessible.description !== ShortcutTexts.hint("Ctrl+F")) Accessible.description = ShortcutTexts.hint("Ctrl+F")
            onTextEdited: box.queryEdited(text)
        }
        Button {
            objectName: "clearSearch"
            visible: box.query !== ""
            padding: 0
            focusPolicy: Qt.NoFocus
            background: Item {}
            contentItem: SymbolIcon {
                symbol: "xmark.circle.fill"
                color: NimbrelPalette.secondaryInk
            }
            Accessible.name: qsTr("Clear search")
            Accessible.onPressAction: clicked()
            onClicked: box.queryEdited("")
        }
        KeyCap {
            objectName: "searchKeyCap"
            visible: box.query === "" && (App.settings.showKeyboardShortcuts || alwaysShow)
            label: ShortcutTexts.cap("Ctrl+F")
        }
    }

    Shortcut {
        sequence: "Ctrl+F"
        context: Qt.WindowShortcut
        enabled: box.visible
        onActivated: box.focusField()
    }
}
