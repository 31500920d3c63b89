import QtQuick
import QtQuick.Templates as T

// A button's key. It is live only while the button is enabled and really on
// screen, so a screen that is hidden or gone never answers to it.
Shortcut {
    required property T.AbstractButton button
    property string keys

    sequence: keys
    context: Qt.WindowShortcut
    enabled: keys !== "" && button.enabled && button.visible
    onActivated: button.clicked()
}
