import QtQuick
import QtQuick.Controls.Basic
import Nimbrel

// A green text link inside a card. An optional symbol follows the words.
Button {
    id: control

    property string shortcut
    property string trailingSymbol

    hoverEnabled: true
    // No padding at all (the base style adds 2 to the sides), so the link
    // lines up with the text above it.
    padding: 0
    horizontalPadding: 0
    verticalPadding: 0
    opacity: down ? 0.6 : 1
    // Screen readers meet it through the app's leaf interface: its
    // disabled state and key binding included.
    readonly property bool accessibleLeaf: true
    readonly property string accessibleKeys: shortcut
    Component.onCompleted: AccessibleLeaves.adopt(control)
    Accessible.name: text
    Accessible.description: shortcut === "" ? "" : ShortcutTexts.hint(shortcut)
    // Return and Enter activate the focused button, as Space does, before
    // any window shortcut on those keys (unless the screen keeps them for
    // its default button).
    Keys.onShortcutOverride: event => event.accepted = ReturnKey.takenBy(control, event.key, event.modifiers)
    Keys.onReturnPressed: event => { if (ReturnKey.takenBy(control, event.key, Qt.NoModifier)) control.clicked(); else event.accepted = false }
    Keys.onEnterPressed: event => { if (ReturnKey.takenBy(control, event.key, Qt.NoModifier)) control.clicked(); else event.accepted = false }
    Accessible.onPressAction: control.clicked()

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

    background: Item {
        FocusRing {
            cornerRadius: 4
            shown: control.visualFocus
        }
    }

    ButtonShortcut {
        button: control
        keys: control.shortcut
    }
}
