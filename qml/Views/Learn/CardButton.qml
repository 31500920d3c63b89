import QtQuick
import Nimbrel

// A secondary button of a habit card, its symbol before the words.
SecondaryButton {
    id: control

    property string symbol

    contentItem: Row {
        spacing: 6
        SymbolIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: control.symbol !== ""
            symbol: control.symbol
            size: 13
            color: NimbrelPalette.withOpacity(NimbrelPalette.ink, control.enabled ? 1 : 0.4)
        }
        KeyLabel {
            anchors.verticalCenter: parent.verticalCenter
            title: control.text
            hint: control.shortcut
            font: NimbrelFont.system(13, Font.Medium)
            color: NimbrelPalette.withOpacity(NimbrelPalette.ink, control.enabled ? 1 : 0.4)
        }
    }
}
