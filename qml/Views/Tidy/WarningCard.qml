import QtQuick
import QtQuick.Layouts
import Nimbrel

// An amber card with a warning sign: an apply's message or a stop reason.
Card {
    id: warning

    property string message

    fill: NimbrelPalette.amberSoft
    Accessible.role: Accessible.StaticText
    Accessible.name: message

    RowLayout {
        Layout.fillWidth: true
        spacing: 8
        SymbolIcon {
            Layout.alignment: Qt.AlignTop
            symbol: "exclamationmark.triangle"
            size: 14
            color: NimbrelPalette.amber
            Accessible.ignored: true
        }
        Text {
            Layout.fillWidth: true
            text: warning.message
            textFormat: Text.PlainText
            font: NimbrelFont.body
            color: NimbrelPalette.ink
            wrapMode: Text.Wrap
        }
    }
}
