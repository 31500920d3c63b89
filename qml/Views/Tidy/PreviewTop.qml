import QtQuick
import QtQuick.Layouts
import Nimbrel

// Everything of the preview above the plan's rows: the header with the
// folder chip, the message banner, the options, the trips, the summary line,
// the filter bar and, for a folder with nothing loose, the empty state. The
// parts that show only now and then are made when they show; what they load
// reaches this pane by id.
ColumnLayout {
    id: pane

    required property PreviewScreenModel preview
    property bool keysActive: true

    spacing: 20

    // A plain column: each line is placed under the one before at its real
    // height, also when the cards below come later and wrap the lines anew.
    Column {
        Layout.fillWidth: true
        spacing: 10
        Text {
            width: parent.width
            text: qsTr("Preview, then rename.")
            font: NimbrelFont.title
            color: NimbrelPalette.ink
            wrapMode: Text.Wrap
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        Text {
            objectName: "previewLead"
            width: parent.width
            text: qsTr("Nothing has been renamed or moved yet. Look it over, change anything you like, and skip any file.")
            font: NimbrelFont.lead
            color: NimbrelPalette.secondaryInk
            wrapMode: Text.Wrap
        }
        FolderChip {
            width: parent.width
            preview: pane.preview
        }
    }
    // qmllint disable unqualified
    Loader {
        Layout.fillWidth: true
        active: pane.preview.hasApplyMessage
        visible: active
        sourceComponent: WarningCard {
            objectName: "applyMessage"
            message: pane.preview.applyMessage
        }
    }
    PreviewOptionsCard {
        Layout.fillWidth: true
        preview: pane.preview
    }
    // Made at once: made between frames, its trip lines could come after the
    // card had laid itself out, and stay drawn over its title.
    Loader {
        Layout.fillWidth: true
        active: pane.preview.hasTrips
        visible: active
        sourceComponent: TripsCard {
            preview: pane.preview
        }
    }
    Text {
        Layout.fillWidth: true
        objectName: "summaryLine"
        text: pane.preview.summaryText
        font: NimbrelFont.system(17, Font.DemiBold)
        color: NimbrelPalette.ink
        wrapMode: Text.Wrap
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
    Loader {
        Layout.fillWidth: true
        active: pane.preview.hasFilter
        visible: active
        sourceComponent: FilterBar {
            preview: pane.preview
            keysActive: pane.keysActive
        }
    }
    // qmllint enable unqualified
    Loader {
        Layout.fillWidth: true
        active: pane.preview.showEmptyState
        visible: active
        sourceComponent: emptyState
    }
    Component {
        id: emptyState
        Card {
            objectName: "emptyState"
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
}
