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
                SettingsTab { settings: windowModel; tab: "general"; label: qsTr("General"); symbol: "gearshape" }
                SettingsTab { settings: windowModel; tab: "cleanups"; label: qsTr("Cleanups"); symbol: "folder.badge.gearshape" }
                SettingsTab { settings: windowModel; tab: "habits"; label: qsTr("Habits"); symbol: "bell" }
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
            visible: windowModel.tab === "general"
            settings: windowModel
        }
        CleanupSettings {
            Layout.fillWidth: true
            Layout.margins: 20
            visible: windowModel.tab === "cleanups"
            settings: windowModel
        }
        // Made afresh each time the tab shows, so the cards read what is set now.
        Loader {
            Layout.fillWidth: true
            active: windowModel.tab === "habits" && window.visible
            visible: active
            sourceComponent: habitsTab
        }
    }

    Component { id: habitsTab; HabitSettings {} }

    ShowProblemNote {}
}
