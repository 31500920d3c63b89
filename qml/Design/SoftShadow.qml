pragma ComponentBehavior: Bound
import QtQuick
import Nimbrel

// A blurred shadow under a rounded shape, built from a few widening
// translucent layers so it draws the same on every scene graph backend.
Item {
    id: shadow

    property color color: NimbrelPalette.shadow
    property real blur: 8
    property real offsetY: 0
    property real cornerRadius: 0
    readonly property int layers: 6

    Repeater {
        model: shadow.blur > 0 && shadow.color.a > 0 ? shadow.layers : 0
        Rectangle {
            required property int index
            readonly property real spread: shadow.blur * (index + 1) / shadow.layers
            x: -spread / 2
            y: shadow.offsetY - spread / 2
            width: shadow.width + spread
            height: shadow.height + spread
            radius: shadow.cornerRadius + spread / 2
            // Inner layers overlap more, so the edge fades out.
            color: NimbrelPalette.withOpacity(shadow.color, 2 / (shadow.layers + 1))
        }
    }
}
