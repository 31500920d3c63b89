import QtQuick
import QtQuick.Layouts
import Nimbrel

// The folder system and the switches every new cleanup starts with, and
// the user's own structure in a sheet.
ColumnLayout {
    id: cleanups

    required property SettingsModel settings

    spacing: 16

    SettingsSection {
        Layout.fillWidth: true
        header: qsTr("Folders")

        RowLayout {
            Layout.fillWidth: true
            Text {
                Layout.fillWidth: true
                text: qsTr("Folder system")
                font: NimbrelFont.body
                color: NimbrelPalette.ink
            }
            CardPicker {
                objectName: "settingsSystemPicker"
                accessibleName: qsTr("Folder system")
                implicitWidth: 200
                model: cleanups.settings.systemChoices
                textRole: "label"
                valueRole: "value"
                currentIndex: cleanups.settings.systemIndex
                onActivated: index => cleanups.settings.systemIndex = index
            }
        }
        RowNote {
            objectName: "settingsSystemNote"
            Layout.fillWidth: true
            text: cleanups.settings.systemNote
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: 4
            Text {
                Layout.fillWidth: true
                text: qsTr("Your own structure")
                font: NimbrelFont.body
                color: NimbrelPalette.ink
            }
            SecondaryButton {
                objectName: "settingsStructureButton"
                text: cleanups.settings.structureButtonTitle
                onClicked: {
                    cleanups.settings.prepareStructure()
                    sheet.show()
                }
            }
        }
    }

    SettingsSection {
        Layout.fillWidth: true
        header: qsTr("Every new cleanup starts with")
        footer: qsTr("Changing a switch on the Preview screen only affects that cleanup.")

        SettingsSwitch {
            Layout.fillWidth: true
            label: qsTr("Rename files")
            checked: cleanups.settings.renameFiles
            onToggled: on => cleanups.settings.setOption("rename", on)
        }
        SettingsSwitch {
            Layout.fillWidth: true
            label: qsTr("Sort into folders")
            checked: cleanups.settings.sortFiles
            onToggled: on => cleanups.settings.setOption("sort", on)
        }
        SettingsSwitch {
            Layout.fillWidth: true
            label: qsTr("Read text in documents")
            checked: cleanups.settings.readText
            onToggled: on => cleanups.settings.setOption("readText", on)
        }
        RowNote {
            Layout.fillWidth: true
            text: PlatformWords.readingPrivacy
        }
        SettingsSwitch {
            Layout.fillWidth: true
            label: qsTr("Use place names from photos")
            checked: cleanups.settings.placeNames
            onToggled: on => cleanups.settings.setOption("placeNames", on)
        }
        RowNote {
            Layout.fillWidth: true
            text: PlatformWords.settingsPlaceNamesNote
        }
    }

    StructureSheet {
        id: sheet
        transientParent: cleanups.Window.window
    }
}
