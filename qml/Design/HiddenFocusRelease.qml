import QtQuick

// A control hidden while it has the keyboard focus, or given it back while
// hidden (as a re-enabled control is), lets go of it: the next key reaches
// the screen around it and its default button, never the hidden control.
QtObject {
    id: release

    required property Window focusWindow

    function letGo() {
        // Up through focus scopes that are hidden too.
        for (let item = focusWindow.activeFocusItem; item && !item.visible && item !== focusWindow.contentItem;
             item = focusWindow.activeFocusItem) {
            item.focus = false
            if (focusWindow.activeFocusItem === item)
                break
        }
    }

    readonly property Connections focusMoves: Connections {
        target: release.focusWindow
        function onActiveFocusItemChanged() { release.letGo() }
    }
    readonly property Connections focusedHides: Connections {
        target: release.focusWindow.activeFocusItem
        function onVisibleChanged() { release.letGo() }
    }
}
