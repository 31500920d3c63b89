import QtQuick
import QtQuick.Layouts
import Nimbrel

// The explaining paragraph of a habit card.
Text {
    Layout.fillWidth: true
    wrapMode: Text.Wrap
    font: NimbrelFont.body
    color: NimbrelPalette.withOpacity(NimbrelPalette.ink, 0.8)
}
