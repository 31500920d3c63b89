import QtQuick
import QtQuick.Layouts
import Nimbrel

// The line under a card's buttons: a confirmation, or a warning in amber.
RowLayout {
    id: note

    property string text
    property bool warning: false

    spacing: 6
    Accessible.role: Accessible.StaticText
    Accessible.name: text

    SymbolIcon {
        Layout.alignment: Qt.AlignTop
        symbol: note.warning ? "exclamationmark.triangle" : "checkmark.circle.fill"
        size: 13
        color: note.warning ? NimbrelPalette.amber : NimbrelPalette.greenText
    }
    Text {
        objectName: "noteText"
        Layout.fillWidth: true
        text: note.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: NimbrelFont.body
        color: note.warning ? NimbrelPalette.amber : NimbrelPalette.greenText
        Accessible.ignored: true
    }
}
