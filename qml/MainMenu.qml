pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Nimbrel

// The window's menus, drawn in the design's colours. What is enabled is
// decided by App.
//
// The bar is our own: a title opens its menu on press and closes it on the
// next press, hovering another title while a menu is open moves to it, and
// Alt with a title's underlined letter (or F10) opens a menu from the keyboard.
Rectangle {
    id: bar

    // The menu on show, if any.
    readonly property NimbrelMenu openMenu: fileMenu.visible ? fileMenu
                                           : viewMenu.visible ? viewMenu
                                           : spacesMenu.visible ? spacesMenu
                                           : helpMenu.visible ? helpMenu : null
    readonly property list<NimbrelMenu> menus: [fileMenu, viewMenu, spacesMenu, helpMenu]

    implicitHeight: 28
    implicitWidth: titles.implicitWidth
    color: NimbrelPalette.sidebar
    Accessible.role: Accessible.MenuBar
    Accessible.name: "Menu bar"

    function open(menu) {
        if (openMenu && openMenu !== menu)
            openMenu.close()
        menu.popup(menu.titleItem, 0, menu.titleItem.height)
    }
    function step(menu, by) {
        for (let at = 0; at < menus.length; ++at) {
            if (menus[at] === menu) {
                open(menus[(at + by + menus.length) % menus.length])
                return
            }
        }
    }
    function toggle(menu) {
        if (menu.visible)
            menu.close()
        else
            open(menu)
    }

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: NimbrelPalette.line
    }

    Row {
        id: titles
        height: parent.height
        leftPadding: 4

        Repeater {
            model: bar.menus
            // A plain item, not a control: screen readers meet it as a menu
            // title (controls keep the button role whatever is set).
            Rectangle {
                id: titleItem
                required property NimbrelMenu modelData
                readonly property bool current: modelData.visible
                readonly property bool hovered: pointer.containsMouse

                objectName: "menuTitle" + MnemonicState.plainTitle(modelData.title)
                height: titles.height
                implicitWidth: label.implicitWidth + 20
                width: implicitWidth
                color: current ? NimbrelPalette.green
                     : hovered ? NimbrelPalette.withOpacity(NimbrelPalette.ink, 0.07) : NimbrelPalette.clear
                Component.onCompleted: modelData.titleItem = titleItem
                Accessible.role: Accessible.MenuItem
                Accessible.name: MnemonicState.plainTitle(modelData.title)
                Accessible.onPressAction: bar.toggle(titleItem.modelData)

                Text {
                    id: label
                    anchors.centerIn: parent
                    text: MnemonicState.styledTitle(titleItem.modelData.title, MnemonicState.altHeld)
                    textFormat: Text.StyledText
                    font: NimbrelFont.system(13)
                    color: titleItem.current ? NimbrelPalette.white : NimbrelPalette.ink
                    Accessible.ignored: true
                }
                MouseArea {
                    id: pointer
                    anchors.fill: parent
                    hoverEnabled: true
                    // Press opens and press again closes, as desktop menu bars do.
                    onPressed: bar.toggle(titleItem.modelData)
                    onContainsMouseChanged: {
                        if (containsMouse && bar.openMenu && bar.openMenu !== titleItem.modelData)
                            bar.open(titleItem.modelData)
                    }
                }
                Shortcut {
                    sequence: "Alt+" + MnemonicState.accessKey(titleItem.modelData.title)
                    context: Qt.WindowShortcut
                    onActivated: bar.open(titleItem.modelData)
                }
            }
        }
    }

    Shortcut {
        sequence: "F10"
        context: Qt.WindowShortcut
        onActivated: bar.openMenu ? bar.openMenu.close() : bar.open(bar.menus[0])
    }

    NimbrelMenu {
        id: fileMenu
        onSideStep: by => bar.step(fileMenu, by)
        title: "&File"
        Action {
            text: "Settings\u2026"
            shortcut: "Ctrl+,"
            onTriggered: App.openSettings()
        }
    }
    NimbrelMenu {
        id: viewMenu
        onSideStep: by => bar.step(viewMenu, by)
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
    NimbrelMenu {
        id: spacesMenu
        onSideStep: by => bar.step(spacesMenu, by)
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
    NimbrelMenu {
        id: helpMenu
        onSideStep: by => bar.step(helpMenu, by)
        title: "&Help"
        Action {
            text: "Replay the Welcome"
            enabled: App.replayEnabled
            onTriggered: App.replayWelcome()
        }
    }
}
