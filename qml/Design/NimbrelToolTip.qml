import QtQuick
import QtQuick.Controls.Basic
import Nimbrel

// A tooltip as the desktop shows one: after a short rest of the pointer,
// small light text on a dark rounded box, faded in and out.
ToolTip {
    id: tip

    delay: 600
    timeout: -1
    padding: 6
    leftPadding: 9
    rightPadding: 9
    y: -implicitHeight - 6

    contentItem: Text {
        text: tip.text
        font: NimbrelFont.caption
        color: NimbrelPalette.cream
        textFormat: Text.PlainText
    }
    background: Rectangle {
        radius: 6
        color: NimbrelPalette.withOpacity(NimbrelPalette.ink, 0.92)
    }
    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: Motion.hover }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: Motion.hover }
    }
}
