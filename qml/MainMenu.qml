import QtQuick
import QtQuick.Controls.Basic
import Nimbrel

// The window's menus. What is enabled is decided by App.
MenuBar {
    background: Rectangle {
        implicitHeight: 28
        color: NimbrelPalette.sidebar
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: NimbrelPalette.line
        }
    }

    Menu {
        title: "&View"
        Action {
            text: "Show or Hide Sidebar"
            shortcut: "Ctrl+\\"
            onTriggered: App.toggleSidebar()
        }
        Action {
            id: hintsAction
            text: "Show Keyboard Shortcuts"
            shortcut: "Ctrl+/"
            checkable: true
            checked: App.settings.showKeyboardShortcuts
            // Triggering flips the check itself; hand it to the setting and follow it again.
            onTriggered: {
                App.settings.showKeyboardShortcuts = checked
                checked = Qt.binding(() => App.settings.showKeyboardShortcuts)
            }
        }
    }
    Menu {
        title: "&Spaces"
        Action {
            text: App.spaceTitle("cleanup")
            shortcut: App.spaceShortcut("cleanup")
            enabled: App.spacesEnabled
            onTriggered: App.chooseSpace("cleanup")
        }
        Action {
            text: App.spaceTitle("history")
            shortcut: App.spaceShortcut("history")
            enabled: App.spacesEnabled
            onTriggered: App.chooseSpace("history")
        }
        Action {
            text: App.spaceTitle("learn")
            shortcut: App.spaceShortcut("learn")
            enabled: App.spacesEnabled
            onTriggered: App.chooseSpace("learn")
        }
    }
    Menu {
        title: "&Help"
        Action {
            text: "Replay the Welcome"
            enabled: App.replayEnabled
            onTriggered: App.replayWelcome()
        }
    }
}
