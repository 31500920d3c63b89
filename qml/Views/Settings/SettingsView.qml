import QtQuick
import QtQuick.Layouts
import Nimbrel

// The settings window: one for the app, opened from File › Settings…
// (Ctrl+,) or the welcome, always on General.
Window {
    id: window

    objectName: "settingsWindow"
    title: qsTr("Settings")
    width: 600
    minimumWidth: 600
    maximumWidth: 600
    height: body.implicitHeight
    minimumHeight: height
    maximumHeight: height
    color: NimbrelPalette.cream

    function open() {
        if (!visible)
            windowModel.opened()
        show()
        raise()
        requestActivate()
    }

    HiddenFocusRelease { focusWindow: window }

    SettingsModel {
        id: windowModel
        objectName: "settingsModel"
        session: Session
        onboarding: Habits.onboarding
    }

    Connections {
        target: App
        function onSettingsRequested() { window.open() }
    }

    ColumnLayout {
        id: body
        width: window.width
        spacing: 0

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: tabs.implicitHeight + 16
            color: NimbrelPalette.sidebar
            Accessible.role: Accessible.PageTabList
            Accessible.name: qsTr("Settings")

            Row {
                id: tabs
                anchors.centerIn: parent
                spacing: 4
                SettingsTab {
                    objectName: "settingsTab_general"
                    settings: windowModel
                    tab: SettingsModel.General
                    label: qsTr("General")
                    symbol: "gearshape"
                }
                SettingsTab {
                    objectName: "settingsTab_cleanups"
                    settings: windowModel
                    tab: SettingsModel.Cleanups
                    label: qsTr("Cleanups")
                    symbol: "folder.badge.gearshape"
                }
                SettingsTab {
                    objectName: "settingsTab_habits"
                    settings: windowModel
                    tab: SettingsModel.Habits
                    label: qsTr("Habits")
                    symbol: "bell"
                }
            }
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: NimbrelPalette.line
            }
        }

        GeneralSettings {
            Layout.fillWidth: true
            Layout.margins: 20
            visible: windowModel.tab === SettingsModel.General
            settings: windowModel
        }
        CleanupSettings {
            Layout.fillWidth: true
            Layout.margins: 20
            visible: windowModel.tab === SettingsModel.Cleanups
            settings: windowModel
        }
        // Made afresh each time the tab shows, so the cards read what is set now.
        Loader {
            Layout.fillWidth: true
            active: windowModel.tab === SettingsModel.Habits && window.visible
            visible: active
            sourceComponent: habitsTab
        }
    }

    Component { id: habitsTab; HabitSettings {} }

    ShowProblemNote {}
}
