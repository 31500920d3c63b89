pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Nimbrel

// The files of one cleanup, each with its old name and where it went; a row
// shows its file in the file manager. A card lists up to 200 files and a
// search opens many cards at once, so the rows model holds only the rows
// inside the scrolling viewport (and a margin around it), told here as the
// list scrolls; the rest is empty space of the same height.
Rectangle {
    id: list

    property HistoryFileRows rows
    property string moreFiles
    // The list the cards scroll in, and where this card sits in it (so the
    // rows follow when the card moves).
    property Flickable viewport
    property real cardY

    signal revealRequested(int record)

    readonly property real rowHeight: 34
    readonly property real rowSpacing: 8
    readonly property real pitch: rowHeight + rowSpacing
    readonly property int count: rows ? rows.total : 0

    // The part of this list inside the viewport, widened by half a viewport
    // and rounded to blocks of rows so that scrolling rarely changes it.
    readonly property int block: 8
    readonly property real viewTop: {
        if (!viewport)
            return 0
        // Re-evaluated whenever the list scrolls or this card moves in it.
        const scroll = viewport.contentY + viewport.height + cardY + y + (parent ? parent.y : 0)
        void scroll
        return mapFromItem(viewport.contentItem, 0, viewport.contentY).y - 12
    }
    readonly property int firstShown: viewport ? Math.max(0, Math.floor((viewTop - viewport.height / 2) / pitch / block) * block) : 0
    readonly property int lastShown: viewport ? Math.max(firstShown, Math.min(count, Math.ceil((viewTop + 1.5 * viewport.height) / pitch / block) * block)) : count

    function place() {
        if (rows)
            rows.setWindow(firstShown, lastShown)
    }
    onFirstShownChanged: place()
    onLastShownChanged: place()
    onRowsChanged: place()
    Component.onCompleted: place()

    implicitHeight: 24 + Math.max(0, count * pitch - rowSpacing) + (moreFiles !== "" ? more.implicitHeight + rowSpacing : 0)
    radius: 10
    color: NimbrelPalette.cream

    Repeater {
        model: list.rows
        delegate: Item {
            id: row
            required property int position
            required property int record
            required property string oldName
            required property string newPath
            required property string accessibleName

            objectName: "historyFileRow:" + oldName
            x: 12
            y: 12 + position * list.pitch
            width: list.width - 24
            height: list.rowHeight
            Accessible.role: Accessible.ListItem
            Accessible.name: accessibleName
            Accessible.onPressAction: list.revealRequested(row.record)

            HoverHandler { id: rowHover }
            TapHandler {
                acceptedButtons: Qt.LeftButton
                onDoubleTapped: list.revealRequested(row.record)
            }

            TextInput {
                anchors.left: parent.left
                anchors.right: reveal.left
                anchors.rightMargin: 8
                anchors.top: parent.top
                text: row.oldName
                readOnly: true
                selectByMouse: true
                clip: true
                font: NimbrelFont.mono(12)
                color: NimbrelPalette.secondaryInk
                Accessible.ignored: true
            }
            SymbolIcon {
                id: arrow
                anchors.left: parent.left
                anchors.bottom: parent.bottom
                symbol: "arrow.right"
                size: 9
                font.bold: true
                color: NimbrelPalette.greenText
            }
            TextInput {
                anchors.left: arrow.right
                anchors.leftMargin: 6
                anchors.right: reveal.left
                anchors.rightMargin: 8
                anchors.verticalCenter: arrow.verticalCenter
                text: row.newPath
                readOnly: true
                selectByMouse: true
                clip: true
                font: NimbrelFont.mono(12, Font.DemiBold)
                color: NimbrelPalette.greenText
                Accessible.ignored: true
            }

            Button {
                id: reveal
                objectName: "revealButton"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: 24
                height: 24
                padding: 0
                opacity: rowHover.hovered ? 1 : 0.55
                background: Item {}
                contentItem: SymbolIcon {
                    symbol: "magnifyingglass"
                    size: 12
                    color: NimbrelPalette.secondaryInk
                }
                HoverToolTip {
                    anchors.fill: parent
                    shown: reveal.hovered
                    text: PlatformWords.showInFolder
                }
                Accessible.name: qsTr("Show %1 in %2").arg(row.oldName).arg(PlatformWords.fileManager)
                Accessible.onPressAction: clicked()
                onClicked: list.revealRequested(row.record)
            }
        }
    }

    Text {
        id: more
        x: 12
        y: list.height - 12 - implicitHeight
        visible: list.moreFiles !== ""
        text: list.moreFiles
        font: NimbrelFont.caption
        color: NimbrelPalette.secondaryInk
    }
}
