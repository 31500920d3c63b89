import QtQuick
import QtQuick.Layouts
import Nimbrel

// What Nimbrel can do for a guide's habit right away, above its steps.
ColumnLayout {
    id: actions

    required property int guide

    spacing: 16

    BrowserCard {
        Layout.fillWidth: true
        visible: actions.guide === Guides.Downloads
    }
    Loader {
        // A new card reads the live screenshot setting.
        Layout.fillWidth: true
        active: actions.guide === Guides.Screenshots
        visible: active
        sourceComponent: ScreenshotFolderCard {}
    }
    BuilderLinkCard {
        Layout.fillWidth: true
        visible: actions.guide === Guides.Naming
    }
    OldDownloadsCard {
        Layout.fillWidth: true
        visible: actions.guide === Guides.Ageing
    }
    ReminderCard {
        Layout.fillWidth: true
        visible: actions.guide === Guides.Weekly || actions.guide === Guides.Ageing
        guide: actions.guide === Guides.Ageing ? "ageing" : "weekly"
    }
    StartTidyCard {
        Layout.fillWidth: true
        visible: actions.guide === Guides.Weekly
    }
}
