pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Nimbrel

// One menu of the window's menu bar: items with their key on the right, a
// check column only where the menu has checkable items, a clear green
// highlight, and the design's card look.
Menu {
    id: nimbrelMenu

    // The menu bar's title it drops from.
    property Item titleItem
    // Widest item seen, so no label is ever cut.
    property real widest: 0
    // Left or Right while the menu is open: the bar moves to the menu beside it.
    signal sideStep(int step)
    readonly property bool hasChecks: {
        for (let i = 0; i < count; ++i) {
            const action = actionAt(i)
            if (action && action.checkable)
                return true
        }
        return false
    }

    topPadding: 5
    bottomPadding: 5
    margins: 0
    width: Math.max(220, widest)
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent

    // The style's list, with Left and Right caught whether an item or the
    // list itself has the focus.
    contentItem: ListView {
        implicitHeight: contentHeight
        model: nimbrelMenu.contentModel
        interactive: Window.window ? contentHeight + nimbrelMenu.topPadding + nimbrelMenu.bottomPadding > Window.window.height : false
        clip: true
        currentIndex: nimbrelMenu.currentIndex
        focus: true
        Keys.onLeftPressed: nimbrelMenu.sideStep(-1)
        Keys.onRightPressed: nimbrelMenu.sideStep(1)
    }

    background: Item {
        implicitWidth: 220
        SoftShadow {
            anchors.fill: parent
            cornerRadius: 8
            color: NimbrelPalette.withOpacity(NimbrelPalette.ink, 0.16)
            blur: 12
            offsetY: 4
        }
        Rectangle {
            anchors.fill: parent
            radius: 8
            color: NimbrelPalette.card
            border.width: 1
            border.color: NimbrelPalette.line
        }
    }

    delegate: MenuItem {
        id: item

        readonly property string keys: action ? action.shortcut ?? "" : ""

        implicitHeight: 28
        leftPadding: 10
        rightPadding: 12
        onImplicitWidthChanged: nimbrelMenu.widest = Math.max(nimbrelMenu.widest, implicitWidth)
        // Screen readers meet it through the app's leaf interface: greyed
        // out items are disabled there too, and the key is its binding.
        readonly property bool accessibleLeaf: true
        readonly property string accessibleKeys: keys
        Component.onCompleted: {
            nimbrelMenu.widest = Math.max(nimbrelMenu.widest, implicitWidth)
            AccessibleLeaves.adopt(item)
        }
        Accessible.role: Accessible.MenuItem
        Accessible.name: text
        Accessible.checkable: checkable
        Accessible.checked: checked
        Accessible.description: keys === "" ? "" : ShortcutTexts.hint(keys)
        Accessible.onPressAction: item.activate()
        Accessible.onToggleAction: item.activate()

        // What a click does: the action, then the menu closes.
        function activate() {
            if (item.action)
                item.action.trigger()
            nimbrelMenu.dismiss()
        }

        indicator: Item {}
        arrow: Item {}

        contentItem: RowLayout {
            spacing: 8
            // The check column, the same width for every item of a menu with checks.
            SymbolIcon {
                visible: nimbrelMenu.hasChecks
                Layout.preferredWidth: 14
                symbol: item.checked ? "checkmark" : ""
                size: 12
                color: item.highlighted ? NimbrelPalette.white : NimbrelPalette.ink
            }
            Text {
                Layout.fillWidth: true
                text: item.text
                textFormat: Text.PlainText
                font: NimbrelFont.system(13)
                color: !item.enabled ? NimbrelPalette.withOpacity(NimbrelPalette.ink, 0.35)
                     : item.highlighted ? NimbrelPalette.white : NimbrelPalette.ink
                Accessible.ignored: true
            }
            Text {
                Layout.leftMargin: 24
                visible: item.keys !== ""
                text: ShortcutTexts.cap(item.keys)
                textFormat: Text.PlainText
                font: NimbrelFont.system(12)
                color: !item.enabled ? NimbrelPalette.withOpacity(NimbrelPalette.ink, 0.3)
                     : item.highlighted ? NimbrelPalette.withOpacity(NimbrelPalette.white, 0.85) : NimbrelPalette.secondaryInk
                Accessible.ignored: true
            }
        }
        background: Rectangle {
            x: 5
            width: item.width - 10
            radius: 5
            color: item.highlighted && item.enabled ? NimbrelPalette.green : NimbrelPalette.clear
        }
    }
}
