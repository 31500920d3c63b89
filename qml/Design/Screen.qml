import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Nimbrel

// A scrolling page: a centred column at most maxWidth wide, its content on
// the column's leading edge, and a footer fixed below.
Item {
    id: screen

    property real maxWidth: 760
    property bool glow: false
    default property alias content: column.data
    // Usually an ActionBar; it stays fixed under the scrolling content.
    property Item footer: null

    onFooterChanged: placeFooter()
    Component.onCompleted: placeFooter()
    function placeFooter() {
        if (!footer)
            return
        footer.parent = footerSlot
        footer.width = Qt.binding(() => footerSlot.width)
    }

    AppBackground {
        anchors.fill: parent
        glow: screen.glow
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Flickable {
            id: flick
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentWidth: width
            contentHeight: column.implicitHeight + 52 + 28
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

            ColumnLayout {
                id: column
                x: (flick.width - width) / 2
                y: 52
                width: Math.max(0, Math.min(screen.maxWidth, flick.width - 64))
                spacing: 0
            }
        }

        Item {
            id: footerSlot
            Layout.fillWidth: true
            implicitHeight: screen.footer ? screen.footer.implicitHeight : 0
            visible: screen.footer !== null
        }
    }
}
