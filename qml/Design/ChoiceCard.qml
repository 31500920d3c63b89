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
    // Screen readers meet it through the app's leaf interface, which keeps
    // this role and says which card is chosen.
    readonly property bool accessibleLeaf: true
    readonly property string accessibleKeys: key
    Component.onCompleted: AccessibleLeaves.adopt(card)
    Accessible.role: Accessible.RadioButton
    Accessible.checkable: true
    Accessible.checked: isSelected
    Accessible.name: title
    Accessible.description: key === "" ? "" : ShortcutTexts.hint(key)
    Accessible.selected: isSelected
    Accessible.onPressAction: card.clicked()
    // Return and Enter choose the focused card, as Space does.
    Keys.onShortcutOverride: event => event.accepted = (event.key === Qt.Key_Return || event.key === Qt.Key_Enter)
                                                     && event.modifiers === Qt.NoModifier
    Keys.onReturnPressed: card.clicked()
    Keys.onEnterPressed: card.clicked()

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

    background: Item {
        SoftShadow {
            anchors.fill: parent
            cornerRadius: 14
            blur: 8
            offsetY: 4
        }
        // The fill is opaque (the half soft green is mixed over the card
        // white), so the shadow never shows through a hovered card.
        Rectangle {
            anchors.fill: parent
            radius: 14
            color: card.isSelected ? NimbrelPalette.softGreen
                 : card.hovered ? Qt.tint(NimbrelPalette.card, NimbrelPalette.withOpacity(NimbrelPalette.softGreen, 0.5))
                 : NimbrelPalette.card
            border.width: card.isSelected ? 2 : 1
            border.color: card.isSelected ? NimbrelPalette.green : NimbrelPalette.line
            Behavior on color {
                ColorAnimation { duration: Motion.hover; easing.type: Easing.BezierSpline; easing.bezierCurve: Motion.easeOutCurve }
            }
            Behavior on border.color {
                ColorAnimation { duration: Motion.hover; easing.type: Easing.BezierSpline; easing.bezierCurve: Motion.easeOutCurve }
            }
            Behavior on border.width {
                NumberAnimation { duration: Motion.hover; easing.type: Easing.BezierSpline; easing.bezierCurve: Motion.easeOutCurve }
            }
        }
        FocusRing {
            cornerRadius: 14
            shown: card.visualFocus
        }
    }

    ButtonShortcut {
        button: card
        keys: card.key
    }
}
