import QtQuick
import QtQuick.Layouts
import Nimbrel

ColumnLayout {
    property string title
    property string subtitle

    spacing: 4
    Accessible.role: Accessible.Heading
    Accessible.name: title

    Text {
        Layout.fillWidth: true
        text: parent.title
        font: NimbrelFont.system(17, Font.DemiBold)
        color: NimbrelPalette.ink
        wrapMode: Text.Wrap
    }
    Text {
        Layout.fillWidth: true
        visible: parent.subtitle !== ""
        text: parent.subtitle
        font: NimbrelFont.body
        color: NimbrelPalette.secondaryInk
        wrapMode: Text.Wrap
    }
}
