import QtQuick
import QtQuick.Controls.Basic
import Nimbrel

ApplicationWindow {
    id: window

    width: 1080
    height: 720
    minimumWidth: 980
    minimumHeight: 620
    visible: true
    title: "Nimbrel"
    color: NimbrelPalette.cream
    palette.highlight: NimbrelPalette.green
    font: NimbrelFont.body

    menuBar: MainMenu {}

    ContentView {
        anchors.fill: parent
    }

    ShowProblemNote {}

    SettingsView {}

    HiddenFocusRelease { focusWindow: window }
}
