pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Nimbrel

// Work under way: eight ticks round a dial, the darkest stepping on ten
// times a second. Qt's own indicator asks for a frame the moment one is
// drawn; drawn on the CPU, as the window often is, that kept a core busy
// drawing for as long as it showed. This one asks for a frame per step.
T.BusyIndicator {
    id: control

    // The tick drawn darkest; the ones behind it fade.
    property int step: 0

    implicitWidth: 16
    implicitHeight: 16

    Timer {
        interval: 100
        repeat: true
        running: control.running && control.visible
        onTriggered: control.step = (control.step + 1) % 8
    }

    contentItem: Item {
        visible: control.running

        // Each tick stands at the top of a dial turned to its place.
        Repeater {
            model: 8
            Item {
                required property int index
                width: control.availableWidth
                height: control.availableHeight
                rotation: index * 45
                opacity: 0.75 - (control.step - index + 8) % 8 * 0.08

                Rectangle {
                    width: Math.max(1.5, parent.width * 0.13)
                    height: parent.height * 0.28
                    radius: width / 2
                    x: (parent.width - width) / 2
                    color: NimbrelPalette.ink
                }
            }
        }
    }
}
