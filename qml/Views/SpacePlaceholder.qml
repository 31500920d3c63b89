import QtQuick
import QtQuick.Layouts
import Nimbrel

// A space whose screens are not there yet shows its title.
Screen {
    id: placeholder

    property string space

    SectionHeader {
        Layout.fillWidth: true
        title: App.spaceTitle(placeholder.space)
    }
}
