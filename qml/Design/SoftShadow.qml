import QtQuick
import Nimbrel

// A soft shadow under a rounded shape the size of this item: a Gaussian
// falloff (pre-blurred, stretched as a nine-patch), no flat bands.
Item {
    id: shadow

    property color color: NimbrelPalette.shadow
    // The shadow's radius in points, as the design gives it.
    property real blur: 8
    property real offsetY: 0
    property real cornerRadius: 0

    ShadowPainter {
        x: -margin
        y: shadow.offsetY - margin
        width: shadow.width + 2 * margin
        height: shadow.height + 2 * margin
        visible: shadow.color.a > 0
        color: shadow.color
        blur: shadow.blur
        cornerRadius: shadow.cornerRadius
    }
}
