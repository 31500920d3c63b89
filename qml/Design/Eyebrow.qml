import QtQuick
import Nimbrel

// A small green overline, always in capitals.
Text {
    property string label

    text: label.toUpperCase()
    font: Qt.font({ family: NimbrelFont.family, pixelSize: 12, weight: Font.DemiBold, letterSpacing: 0.6 })
    color: NimbrelPalette.greenText
}
