import QtQuick
import QtQuick.Layouts
import Nimbrel

// What Nimbrel can do for a guide's habit right away, above its steps.
ColumnLayout {
    id: actions

    required property string guideId

    spacing: 16

    BrowserCard {
        Layout.fillWidth: true
        visible: actions.guideId === "downloads"
    }
    Loader {
        // A new card reads the live screenshot setting.
        Layout.fillWidth: true
        active: actions.guideId === "screenshots"
        visible: active
        sourceComponent: ScreenshotFolderCard {}
    }
    BuilderLinkCard {
        Layout.fillWidth: true
        visible: actions.guideId === "naming"
    }
    OldDownloadsCard {
        Layout.fillWidth: true
        visible: actions.guideId === "ageing"
    }
    ReminderCard {
        Layout.fillWidth: true
        visible: actions.guideId === "weekly" || actions.guideId === "ageing"
        guide: actions.guideId === "ageing" ? "ageing" : "weekly"
    }
    StartTidyCard {
        Layout.fillWidth: true
        visible: actions.guideId === "weekly"
    }
}
