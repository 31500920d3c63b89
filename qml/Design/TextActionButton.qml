import QtQuick
import QtQuick.Controls.Basic
import Nimbrel

// A green text link inside a card. An optional symbol follows the words.
Button {
    id: control

    property string shortcut
    property string trailingSymbol

    hoverEnabled: true
    padding: 0
    opacity: down ? 0.6 : 1
    Accessible.description: shortcut === "" ? "" : ShortcutTexts.hint(shortcut)

    contentItem: Row {
        spacing: 4
        KeyLabel {
            anchors.verticalCenter: parent.verticalCenter
            title: control.text
            hint: control.shortcut
            font: NimbrelFont.system(13, Font.Medium, control.hovered)
            color: NimbrelPalette.greenText
        }
        SymbolIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: control.trailingSymbol !== ""
            symbol: control.trailingSymbol
            size: 11
            color: NimbrelPalette.greenText
        }
    }

    background: Item {}

    ButtonShortcut {
        button: control
        keys: control.shortcut
    }
}
