import QtQuick
import QtQuick.Shapes

// The egg outline for the rectangle x0, y0, w, h: narrow end up, widest at
// 62 % of the height.
ShapePath {
    id: egg

    property real x0: 0
    property real y0: 0
    property real w: 100
    property real h: 100

    startX: egg.x0 + 0.5 * egg.w
    startY: egg.y0
    PathCubic {
        x: egg.x0 + egg.w; y: egg.y0 + 0.62 * egg.h
        control1X: egg.x0 + 0.8 * egg.w; control1Y: egg.y0
        control2X: egg.x0 + egg.w; control2Y: egg.y0 + 0.32 * egg.h
    }
    PathCubic {
        x: egg.x0 + 0.5 * egg.w; y: egg.y0 + egg.h
        control1X: egg.x0 + egg.w; control1Y: egg.y0 + 0.87 * egg.h
        control2X: egg.x0 + 0.78 * egg.w; control2Y: egg.y0 + egg.h
    }
    PathCubic {
        x: egg.x0; y: egg.y0 + 0.62 * egg.h
        control1X: egg.x0 + 0.22 * egg.w; control1Y: egg.y0 + egg.h
        control2X: egg.x0; control2Y: egg.y0 + 0.87 * egg.h
    }
    PathCubic {
        x: egg.x0 + 0.5 * egg.w; y: egg.y0
        control1X: egg.x0; control1Y: egg.y0 + 0.32 * egg.h
        control2X: egg.x0 + 0.2 * egg.w; control2Y: egg.y0
    }
}
