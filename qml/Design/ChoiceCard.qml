import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Nimbrel

// A whole-card choice: icon, title, explanation, an optional digit key and a
// radio-style mark. The caller owns the selection.
AbstractButton {
    id: card

    property string symbol
    property string title
    property string detail
    property bool isSelected: false
    // A single character, pressed without modifiers; empty for none.
    property string key

    hoverEnabled: true
    padding: 16
    scale: down ? 0.985 : 1
    Accessible.role: Accessible.RadioButton
    Accessible.checkable: true
    Accessible.checked: isSelected
    Accessible.name: title
    Accessible.description: key === "" ? "" : ShortcutTexts.hint(key)

    Behavior on scale {
        NumberAnimation { duration: Motion.press; easing.type: Easing.BezierSpline; easing.bezierCurve: Motion.easeOutCurve }
    }

    contentItem: RowLayout {
        spacing: 14

        SymbolIcon {
            Layout.preferredWidth: 28
            symbol: card.symbol
            size: 18
            color: NimbrelPalette.green
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Text {
                Layout.fillWidth: true
                text: card.title
                font: NimbrelFont.system(15, Font.DemiBold)
                color: NimbrelPalette.ink
                wrapMode: Text.Wrap
            }
            Text {
                Layout.fillWidth: true
                text: card.detail
                font: NimbrelFont.body
                color: NimbrelPalette.secondaryInk
                wrapMode: Text.Wrap
            }
        }
        Item { Layout.minimumWidth: 8; Layout.fillWidth: false }
        KeyCap {
            visible: card.key !== "" && (App.settings.showKeyboardShortcuts || alwaysShow)
            label: card.key
        }
        SymbolIcon {
            symbol: card.isSelected ? "checkmark.circle.fill" : "circle"
            size: 18
            color: card.isSelected ? NimbrelPalette.green : NimbrelPalette.withOpacity(NimbrelPalette.ink, 0.25)
            Behavior on color {
                ColorAnimation { duration: Motion.hover; easing.type: Easing.BezierSpline; easing.bezierCurve: Motion.easeOutCurve }
            }
        }
    }

    background: Rectangle {
        radius: 14
        color: card.isSelected ? NimbrelPalette.softGreen
             : card.hovered ? NimbrelPalette.withOpacity(NimbrelPalette.softGreen, 0.5) : NimbrelPalette.card
        border.width: card.isSelected ? 2 : 1
        border.color: card.isSelected ? NimbrelPalette.green : NimbrelPalette.line
        SoftShadow {
            anchors.fill: parent
            z: -1
            cornerRadius: parent.radius
            blur: 8
            offsetY: 4
        }
        Behavior on color {
            ColorAnimation { duration: Motion.hover; easing.type: Easing.BezierSpline; easing.bezierCurve: Motion.easeOutCurve }
        }
    }

    ButtonShortcut {
        button: card
        keys: card.key
    }
}
