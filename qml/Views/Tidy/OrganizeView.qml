import QtQuick
import QtQuick.Layouts
import Nimbrel

// Stands in for the step's screen until it is built; shows the step's title.
Screen {
    SectionHeader {
        Layout.fillWidth: true
        title: "Preview"
    }
}
