pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Nimbrel

// The History space: every cleanup, newest first, searchable by the names
// files had before or after it. Only the cards on screen are made, each in
// the background over the next frames (a blank of a card's height stands in
// meanwhile), so a long history opens and filters without holding a frame.
Item {
    id: view
    objectName: "historyView"
    clip: true

    // What the window knows a space's screen by.
    readonly property string space: "history"
    readonly property real maxWidth: 720
    readonly property real columnWidth: Math.max(0, Math.min(maxWidth, width - 64))
    readonly property alias model: history

    HistoryListModel {
        id: history
        objectName: "historyModel"
        session: Session
    }

    // Each time the space comes into view (the window makes the screen anew).
    Component.onCompleted: history.reload()

    AppBackground {
        anchors.fill: parent
    }

    ListView {
        id: list
        objectName: "historyList"
        anchors.fill: parent
        model: history
        spacing: 14
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        cacheBuffer: 0
        reuseItems: false
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        topMargin: headerBlock.height
        bottomMargin: 28

        delegate: Item {
            id: slot

            required property int index
            required property var model
            // The card is made and shows.
            readonly property bool ready: loader.status === Loader.Ready

            objectName: "historySlot"
            width: list.width
            // About a closed card's height until the card is there.
            implicitHeight: slot.ready ? loader.height : 180

            Loader {
                id: loader
                x: (slot.width - width) / 2
                width: view.columnWidth
                asynchronous: true
                // From a file: Qt 6.4's Loader can't make a bound inline component.
                Component.onCompleted: setSource("HistoryCardSlot.qml",
                                                 { row: slot.model, history: history, confirm: confirm, viewport: list })
            }
            Binding {
                target: loader.item
                property: "cardY"
                value: slot.y
                when: slot.ready
            }
        }
    }

    // The title, search and result line scroll with the cards, above the
    // first one, in the list's top margin. (A ListView header would be
    // simpler, but Qt 6.4 can't make one from a file that binds its
    // components.)
    Item {
        id: headerBlock
        // The list's content may start above or below 0 as cards of
        // guessed heights come and go: the header keeps to the first card
        // (or, while that is not made, to where the content starts).
        y: {
            const first = list.count > 0 && list.contentHeight >= 0 ? list.itemAtIndex(0) : null
            return (first ? first.y : list.originY) - list.contentY - height
        }
        width: list.width
        height: headerColumn.implicitHeight + 52 + (history.count > 0 ? 24 : 0)

        ColumnLayout {
            id: headerColumn
            x: (parent.width - width) / 2
            y: 52
            width: view.columnWidth
            spacing: 24

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 8
                Text {
                    Layout.fillWidth: true
                    text: qsTr("History")
                    font: NimbrelFont.title
                    color: NimbrelPalette.ink
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                Text {
                    Layout.fillWidth: true
                    text: qsTr("Every cleanup you’ve made, so you can always find a file by the name it used to have.")
                    font: NimbrelFont.lead
                    color: NimbrelPalette.secondaryInk
                    wrapMode: Text.Wrap
                }
            }

            EmptyStateCard {
                objectName: "noCleanups"
                Layout.fillWidth: true
                visible: history.historyEmpty
                symbol: "clock.arrow.circlepath"
                title: qsTr("No cleanups yet")
                detail: qsTr("After your first cleanup it appears here, with every old and new file name, the tidy score before and after, and a way to undo it.")
            }

            HistorySearchField {
                id: searchField
                Layout.fillWidth: true
                visible: !history.historyEmpty
                query: history.query
                onQueryEdited: text => history.query = text
            }

            EmptyStateCard {
                objectName: "noMatch"
                Layout.fillWidth: true
                visible: history.noMatch
                symbol: "magnifyingglass"
                title: history.noMatchTitle
                detail: qsTr("Nothing in your cleanups had that in its old or new name. Try part of the name, like “IMG” or “invoice”.")
            }

            Text {
                objectName: "resultLine"
                Layout.fillWidth: true
                visible: history.resultLine !== ""
                text: history.resultLine
                font: NimbrelFont.caption
                color: NimbrelPalette.secondaryInk
            }
        }
    }

    UndoConfirmDialog {
        id: confirm
        onConfirmed: id => history.undo(id)
    }
}
