import QtQuick
import Nimbrel

// The small key cap beside a label. It shows while keyboard hints are on,
// or when an ancestor sets alwaysShowShortcutHints; hidden, it takes no space.
Rectangle {
    id: cap

    property string label
    property bool whiteOnGreen: false
    property bool alwaysShow: false

    visible: App.settings.showKeyboardShortcuts || alwaysShow
    implicitWidth: Math.max(18, text.implicitWidth) + 10
    implicitHeight: text.implicitHeight + 4
    radius: 5
    color: whiteOnGreen ? NimbrelPalette.withOpacity(NimbrelPalette.white, 0.18) : NimbrelPalette.cream
    border.width: 1
    border.color: whiteOnGreen ? NimbrelPalette.withOpacity(NimbrelPalette.white, 0.35) : NimbrelPalette.line
    Accessible.ignored: true

    Text {
        id: text
        anchors.centerIn: parent
        text: cap.label
        textFormat: Text.PlainText
        font: NimbrelFont.system(11, Font.DemiBold)
        color: cap.whiteOnGreen ? NimbrelPalette.white : NimbrelPalette.withOpacity(NimbrelPalette.ink, 0.7)
    }

    Component.onCompleted: {
        for (let p = parent; p; p = p.parent) {
            if (p.alwaysShowShortcutHints === true) {
                alwaysShow = true
                break
            }
        }
    }
}
