import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Nimbrel

// The same habit cards as in Learn; both read the same reminders and the
// live screenshot setting, so a change in one shows in the other.
ScrollView {
    id: habits

    objectName: "habitSettings"
    implicitHeight: 600
    contentWidth: availableWidth
    clip: true
    background: Rectangle { color: NimbrelPalette.cream }

    component HabitSection: ColumnLayout {
        property string heading
        spacing: 8
        Text {
            text: parent.heading
            font: NimbrelFont.heading
            color: NimbrelPalette.ink
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
    }

    ColumnLayout {
        x: 20
        width: habits.availableWidth - 40
        spacing: 16

        Item { implicitHeight: 4 }
        Text {
            Layout.fillWidth: true
            text: qsTr("The same reminders and settings as in Learn. Change them here or there; both stay in step.")
            wrapMode: Text.Wrap
            font: NimbrelFont.body
            color: NimbrelPalette.secondaryInk
        }
        HabitSection {
            Layout.fillWidth: true
            heading: qsTr("Weekly five-minute tidy")
            ReminderCard { Layout.fillWidth: true; guide: "weekly" }
        }
        HabitSection {
            Layout.fillWidth: true
            heading: qsTr("Monthly look at old downloads")
            ReminderCard { Layout.fillWidth: true; guide: "ageing" }
        }
        HabitSection {
            Layout.fillWidth: true
            heading: qsTr("Screenshots")
            ScreenshotFolderCard { Layout.fillWidth: true }
        }
        Item { implicitHeight: 4 }
    }
}
