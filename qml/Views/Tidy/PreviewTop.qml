import QtQuick
import QtQuick.Layouts
import Nimbrel

// Everything of the preview above the plan's rows: the header with the
// folder chip, the message banner, the options, the trips, the summary line,
// the filter bar and, for a folder with nothing loose, the empty state.
ColumnLayout {
    id: top

    required property PreviewScreenModel preview
    property bool keysActive: true

    spacing: 20

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 10
        Text {
            Layout.fillWidth: true
            text: qsTr("Preview, then rename.")
            font: NimbrelFont.title
            color: NimbrelPalette.ink
            wrapMode: Text.Wrap
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        Text {
            Layout.fillWidth: true
            text: qsTr("Nothing has been renamed or moved yet. Look it over, change anything you like, and skip any file.")
            font: NimbrelFont.lead
            color: NimbrelPalette.secondaryInk
            wrapMode: Text.Wrap
        }
        FolderChip {
            Layout.fillWidth: true
            preview: top.preview
        }
    }
    WarningCard {
        Layout.fillWidth: true
        objectName: "applyMessage"
        visible: top.preview.hasApplyMessage
        message: top.preview.applyMessage
    }
    PreviewOptionsCard {
        Layout.fillWidth: true
        preview: top.preview
    }
    TripsCard {
        Layout.fillWidth: true
        visible: top.preview.hasTrips
        preview: top.preview
    }
    Text {
        Layout.fillWidth: true
        objectName: "summaryLine"
        text: top.preview.summaryText
        font: NimbrelFont.system(17, Font.DemiBold)
        color: NimbrelPalette.ink
        wrapMode: Text.Wrap
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
    FilterBar {
        Layout.fillWidth: true
        visible: top.preview.hasFilter
        preview: top.preview
        keysActive: top.keysActive
    }
    Card {
        Layout.fillWidth: true
        objectName: "emptyState"
        visible: top.preview.showEmptyState
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 6
            Text {
                text: qsTr("Nothing loose to tidy here")
                font: NimbrelFont.heading
                color: NimbrelPalette.ink
            }
            Text {
                Layout.fillWidth: true
                text: qsTr("Nimbrel only plans files that sit directly in the folder. Files already inside subfolders are left where they are. Try another folder from the menu above, or go back and choose different folders.")
                font: NimbrelFont.body
                color: NimbrelPalette.secondaryInk
                wrapMode: Text.Wrap
            }
        }
    }
}
