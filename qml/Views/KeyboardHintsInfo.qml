import QtQuick
import Nimbrel

Column {
    id: info

    width: 280 - 32
    spacing: 8

    Text {
        width: info.width
        text: "Prefer the keyboard?"
        font: NimbrelFont.heading
        color: NimbrelPalette.ink
        wrapMode: Text.Wrap
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
    Text {
        width: info.width
        text: "If you’d rather use the keyboard than the mouse, this is the way to go. Turn it on and Nimbrel shows the shortcut next to each action, so you can tidy with fewer trips to the mouse."
        font: NimbrelFont.body
        color: NimbrelPalette.secondaryInk
        wrapMode: Text.Wrap
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    Text {
        width: info.width
        text: PlatformWords.keyboardHintsSwitchNote
        font: NimbrelFont.caption
        color: NimbrelPalette.secondaryInk
        wrapMode: Text.Wrap
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
