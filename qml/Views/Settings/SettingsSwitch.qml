import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Nimbrel

// A settings row: its label, then the switch at the trailing edge.
RowLayout {
    id: row

    property string label
    // What the setting holds; the switch follows it after each flip.
    property bool checked
    property alias accessibleName: toggle.accessibleName
    signal toggled(bool on)

    spacing: 8

    Text {
        Layout.fillWidth: true
        text: row.label
        font: NimbrelFont.body
        color: NimbrelPalette.ink
        Accessible.ignored: true
    }
    Switch {
        id: toggle
        property string accessibleName: row.label

        objectName: "switch:" + row.label
        padding: 0
        Accessible.name: accessibleName
        Accessible.role: Accessible.CheckBox
        Accessible.checkable: true
        Accessible.checked: checked
        Accessible.onToggleAction: flip()
        Accessible.onPressAction: flip()
        Keys.onShortcutOverride: event => event.accepted = (event.key === Qt.Key_Return || event.key === Qt.Key_Enter)
                                                         && event.modifiers === Qt.NoModifier
        Keys.onReturnPressed: flip()
        Keys.onEnterPressed: flip()
        checked: row.checked
        onToggled: {
            row.toggled(checked)
            checked = Qt.binding(() => row.checked)
        }

        function flip() {
            toggle.toggle()
            toggle.toggled()
        }

        indicator: Rectangle {
            implicitWidth: 32
            implicitHeight: 18
            radius: 9
            color: toggle.checked ? NimbrelPalette.green : NimbrelPalette.withOpacity(NimbrelPalette.ink, 0.18)
            Rectangle {
                x: toggle.checked ? parent.width - width - 2 : 2
                y: 2
                width: 14
                height: 14
                radius: 7
                color: NimbrelPalette.white
            }
            FocusRing {
                cornerRadius: parent.radius
                shown: toggle.visualFocus
            }
        }
    }
}
