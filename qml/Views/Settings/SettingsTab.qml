import QtQuick
import QtQuick.Controls.Basic
import Nimbrel

// One tab of the settings window: its symbol over its name.
AbstractButton {
    id: tabButton

    required property SettingsModel settings
    required property int tab
    required property string label
    required property string symbol
    readonly property bool current: settings.tab === tab

    implicitWidth: 76
    implicitHeight: 52
    hoverEnabled: true
    Accessible.role: Accessible.PageTab
    Accessible.name: label
    Accessible.selectable: true
    Accessible.selected: current
    Accessible.onPressAction: tabButton.clicked()
    onClicked: settings.tab = tab

    contentItem: Column {
        spacing: 3
        SymbolIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            symbol: tabButton.symbol
            size: 18
            color: tabButton.current ? NimbrelPalette.greenText : NimbrelPalette.secondaryInk
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: tabButton.label
            font: NimbrelFont.system(11, tabButton.current ? Font.DemiBold : Font.Normal)
            color: tabButton.current ? NimbrelPalette.greenText : NimbrelPalette.ink
            Accessible.ignored: true
        }
    }
    background: Rectangle {
        radius: 8
        color: tabButton.current ? NimbrelPalette.softGreen
             : tabButton.hovered ? NimbrelPalette.withOpacity(NimbrelPalette.ink, 0.05) : NimbrelPalette.clear
        FocusRing {
            cornerRadius: parent.radius
            shown: tabButton.visualFocus
        }
    }
}
