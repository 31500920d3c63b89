import QtQuick
import Nimbrel

// The standard button label: the title and, when the button has a shortcut,
// its key cap.
Row {
    id: label

    property string title
    property bool whiteOnGreen: false
    // The button's shortcut in portable form ("Ctrl+Return"); empty for none.
    property string hint
    property font font: NimbrelFont.body
    property color color: NimbrelPalette.ink

    spacing: 8
    // Buttons and bars line their labels up on the title's baseline.
    baselineOffset: titleText.y + titleText.baselineOffset

    Text {
        id: titleText
        anchors.verticalCenter: parent.verticalCenter
        text: label.title
        font: label.font
        color: label.color
    }
    KeyCap {
        anchors.verticalCenter: parent.verticalCenter
        visible: label.hint !== "" && (App.settings.showKeyboardShortcuts || alwaysShow)
        label: ShortcutTexts.cap(label.hint)
        whiteOnGreen: label.whiteOnGreen
    }
}
