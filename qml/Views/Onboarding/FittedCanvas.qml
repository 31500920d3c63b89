import QtQuick

// A drawing laid out on a fixed design size, shrunk uniformly to the width
// it is given and never enlarged; centred horizontally at the top.
Item {
    id: canvas

    property size designSize: Qt.size(620, 270)
    default property alias content: drawing.data
    readonly property real fitScale: width > 0 ? Math.min(1, width / designSize.width) : 1

    implicitWidth: designSize.width
    implicitHeight: designSize.height * fitScale

    Item {
        id: drawing
        objectName: "fittedDrawing"
        x: (canvas.width - canvas.designSize.width * canvas.fitScale) / 2
        width: canvas.designSize.width
        height: canvas.designSize.height
        transformOrigin: Item.TopLeft
        scale: canvas.fitScale
    }
}
