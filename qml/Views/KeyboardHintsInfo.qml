import QtQuick
import QtQuick.Layouts
import Nimbrel

ColumnLayout {
    implicitWidth: 280 - 32
    width: 280 - 32
    spacing: 8

    Text {
        Layout.fillWidth: true
        text: "Prefer the keyboard?"
        font: NimbrelFont.heading
        color: NimbrelPalette.ink
    }
    Text {
        Layout.fillWidth: true
        text: "If you’d rather use the keyboard than the mouse, this is the way to go. Turn it on and Nimbrel shows the shortcut next to each action, so you can tidy with fewer trips to the mouse."
        font: NimbrelFont.body
        color: NimbrelPalette.secondaryInk
        wrapMode: Text.Wrap
    }
    Text {
        Layout.fillWidth: true
        text: PlatformWords.keyboardHintsSwitchNote
        font: NimbrelFont.caption
        color: NimbrelPalette.secondaryInk
        wrapMode: Text.Wrap
    }
}
