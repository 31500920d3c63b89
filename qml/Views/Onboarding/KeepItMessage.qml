import QtQuick
import QtQuick.Layouts
import Nimbrel

// The turn from tidying to habits; the result screen shows the compact form.
ColumnLayout {
    id: message

    property bool compact: false

    spacing: compact ? 6 : 10

    Text {
        Layout.fillWidth: true
        text: qsTr("Okay. And how do we keep it this way?")
        font: message.compact ? NimbrelFont.system(22, Font.DemiBold) : NimbrelFont.system(34, Font.Bold)
        color: NimbrelPalette.ink
        wrapMode: Text.Wrap
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
    Text {
        Layout.fillWidth: true
        text: qsTr("Tidy folders drift back into piles unless a few small habits hold them in place. Nimbrel can set most of them up for you.")
        font: message.compact ? NimbrelFont.body : NimbrelFont.lead
        color: NimbrelPalette.secondaryInk
        wrapMode: Text.Wrap
    }
}
