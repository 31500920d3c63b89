import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Nimbrel

// Keyboard hints, replaying the welcome, and Nimbrel's own data folder.
ColumnLayout {
    id: general

    required property SettingsModel settings

    spacing: 16

    SettingsSection {
        Layout.fillWidth: true

        RowLayout {
            Layout.fillWidth: true
            spacing: 6
            SettingsSwitch {
                Layout.fillWidth: true
                label: qsTr("Show keyboard hints")
                accessibleName: qsTr("Show keyboard shortcuts")
                checked: App.settings.showKeyboardShortcuts
                onToggled: on => App.settings.showKeyboardShortcuts = on
            }
            AbstractButton {
                id: infoButton
                objectName: "settingsHintsInfoButton"
                Accessible.role: Accessible.Button
                Accessible.name: qsTr("About keyboard hints")
                Accessible.onPressAction: infoButton.clicked()
                contentItem: SymbolIcon {
                    symbol: "info.circle"
                    size: 13
                    color: NimbrelPalette.secondaryInk
                }
                background: Item {
                    FocusRing {
                        cornerRadius: Math.min(parent.width, parent.height) / 2
                        shown: infoButton.visualFocus
                    }
                }
                onClicked: info.opened ? info.close() : info.open()

                Popup {
                    id: info
                    objectName: "settingsHintsPopover"
                    // Beside the button on its leading side, its trailing edge
                    // towards the button: the button ends the row near the
                    // window's right edge. It hangs down from the button's
                    // top, clear of the tabs above; the margins keep it in the window.
                    x: -width - 8
                    y: 0
                    width: 280
                    margins: 8
                    padding: 16
                    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
                    background: Rectangle {
                        radius: 10
                        color: NimbrelPalette.card
                        border.width: 1
                        border.color: NimbrelPalette.line
                    }
                    contentItem: KeyboardHintsInfo {
                        Accessible.role: Accessible.Grouping
                        Accessible.name: "Prefer the keyboard?"
                    }
                }
            }
        }
        RowNote {
            Layout.fillWidth: true
            text: PlatformWords.keyboardHintsNote
        }
    }

    SettingsSection {
        Layout.fillWidth: true

        RowLayout {
            Layout.fillWidth: true
            Text {
                Layout.fillWidth: true
                text: qsTr("The welcome")
                font: NimbrelFont.body
                color: NimbrelPalette.ink
            }
            SecondaryButton {
                objectName: "settingsReplayWelcome"
                text: qsTr("Replay the welcome")
                enabled: general.settings.replayEnabled
                onClicked: general.settings.replayWelcome()
            }
        }
        RowNote {
            objectName: "settingsReplayNote"
            Layout.fillWidth: true
            text: general.settings.replayNote
        }
    }

    SettingsSection {
        Layout.fillWidth: true

        RowLayout {
            Layout.fillWidth: true
            Text {
                Layout.fillWidth: true
                text: qsTr("Nimbrel\u2019s own data")
                font: NimbrelFont.body
                color: NimbrelPalette.ink
            }
            SecondaryButton {
                objectName: "settingsShowData"
                text: PlatformWords.showInFolder
                onClicked: general.settings.showDataFolder()
            }
        }
        RowNote {
            Layout.fillWidth: true
            text: qsTr("Undo history, reminders and your own folder structure live here. If you delete the undo history, past cleanups can no longer be undone.")
        }
    }
}
