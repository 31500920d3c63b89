pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Nimbrel

// A drop-down choice inside a habit card, drawn in the design's colours.
ComboBox {
    id: picker

    implicitHeight: 30
    leftPadding: 10
    rightPadding: 28
    font: NimbrelFont.system(13)
    Accessible.role: Accessible.ComboBox
    Accessible.name: accessibleName
    property string accessibleName

    contentItem: Text {
        text: picker.displayText
        font: picker.font
        color: NimbrelPalette.ink
        verticalAlignment: Text.AlignVCenter
        textFormat: Text.PlainText
        Accessible.ignored: true
    }
    indicator: SymbolIcon {
        x: picker.width - width - 8
        anchors.verticalCenter: parent.verticalCenter
        symbol: "chevron.up.chevron.down"
        size: 12
        color: NimbrelPalette.secondaryInk
    }
    background: Rectangle {
        radius: 8
        color: picker.hovered ? NimbrelPalette.softGreen : NimbrelPalette.card
        border.width: 1
        border.color: NimbrelPalette.line
        FocusRing {
            cornerRadius: parent.radius
            shown: picker.visualFocus
        }
    }
    delegate: ItemDelegate {
        id: option
        required property int index
        required property var modelData
        width: picker.popup.width
        highlighted: picker.highlightedIndex === index
        text: picker.textRole !== "" ? option.modelData[picker.textRole] : option.modelData
        Accessible.name: text
        contentItem: Text {
            text: option.text
            font: NimbrelFont.system(13)
            color: option.highlighted ? NimbrelPalette.white : NimbrelPalette.ink
            textFormat: Text.PlainText
        }
        background: Rectangle {
            color: option.highlighted ? NimbrelPalette.green : NimbrelPalette.card
        }
    }
}
