import QtQuick
import Nimbrel

// The small note under a settings row, shown as written.
Text {
    textFormat: Text.PlainText
    wrapMode: Text.Wrap
    font: NimbrelFont.system(11)
    color: NimbrelPalette.secondaryInk
}
