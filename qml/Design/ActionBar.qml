import QtQuick
import Nimbrel

// The bar of actions under a screen: leading actions, then trailing ones.
// Every action is centred in the bar; actions with a text baseline (buttons
// of different sizes) share one baseline, so their labels line up.
Rectangle {
    id: bar

    default property alias trailing: trailingRow.data
    property alias leading: leadingRow.data

    // How far the shared baseline lies below the rows' top, and the rows'
    // height around it.
    readonly property real sharedBaseline: {
        let above = 0
        for (const item of actions())
            above = Math.max(above, item.baselineOffset > 0 ? item.baselineOffset : item.height / 2)
        return above
    }
    readonly property real rowHeight: {
        let below = 0
        for (const item of actions())
            below = Math.max(below, item.height - (item.baselineOffset > 0 ? item.baselineOffset : item.height / 2))
        return sharedBaseline + below
    }

    function actions() {
        const all = []
        for (const row of [leadingRow, trailingRow]) {
            for (let i = 0; i < row.children.length; ++i) {
                if (row.children[i].visible)
                    all.push(row.children[i])
            }
        }
        return all
    }
    function topOf(item) {
        return sharedBaseline - (item.baselineOffset > 0 ? item.baselineOffset : item.height / 2)
    }

    color: NimbrelPalette.cream
    implicitHeight: rowHeight + 24
    implicitWidth: leadingRow.implicitWidth + trailingRow.implicitWidth + 12 + 56

    Row {
        id: leadingRow
        x: 28
        y: 12
        height: bar.rowHeight
        spacing: 10
        onChildrenChanged: bar.place(leadingRow)
    }
    Row {
        id: trailingRow
        x: Math.max(leadingRow.x + leadingRow.width + 12, bar.width - 28 - width)
        y: 12
        height: bar.rowHeight
        spacing: 10
        onChildrenChanged: bar.place(trailingRow)
    }

    function place(row) {
        for (let i = 0; i < row.children.length; ++i) {
            const item = row.children[i]
            item.y = Qt.binding(() => bar.topOf(item))
        }
    }

    Rectangle {
        anchors.top: parent.top
        width: parent.width
        height: 1
        color: NimbrelPalette.line
    }
}
