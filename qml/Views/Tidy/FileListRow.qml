pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Nimbrel

// One listed file: its kind, name and place, and a way to show it in the
// file manager (the button, a double click or the context menu).
Item {
    id: row

    required property FileListModel list
    required property int index
    required property string name
    required property string place
    required property string symbol
    required property string spokenName
    required property string revealName

    // Its own test, not the divider's visibility: that follows the row's.
    readonly property bool divided: index < list.count - 1
    implicitHeight: content.implicitHeight + 16 + (divided ? 1 : 0)
    // A row set aside for reuse still holds a file scrolled away, or one of
    // a list closed before: until it shows a file again, Tab passes it and a
    // screen reader skips it (its tree lists hidden items too).
    property bool pooled: false
    ListView.onPooled: pooled = true
    ListView.onReused: pooled = false
    visible: !pooled
    Accessible.ignored: pooled
    Accessible.role: Accessible.ListItem
    Accessible.name: spokenName
    Accessible.onPressAction: reveal()

    function reveal() { list.showInFolder(index) }

    HoverHandler { id: hover }
    TapHandler {
        acceptedButtons: Qt.LeftButton
        onDoubleTapped: row.reveal()
    }
    // The context menu is made on the first right click: a menu in every
    // row would slow each row that scrolls into view.
    property Menu menu: null
    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: {
            if (!row.menu)
                row.menu = menuComponent.createObject(row) as Menu
            row.menu.popup()
        }
    }
    Component {
        id: menuComponent
        Menu {
            MenuItem {
                objectName: "revealMenuItem"
                text: PlatformWords.showInFolder
                onTriggered: row.reveal()
            }
        }
    }

    RowLayout {
        id: content
        x: 8 + 4
        y: 8
        width: row.width - 24
        spacing: 12

        SymbolIcon {
            Layout.preferredWidth: 20
            symbol: row.symbol
            color: NimbrelPalette.green
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Text {
                objectName: "fileName"
                Layout.fillWidth: true
                text: row.name
                textFormat: Text.PlainText
                elide: Text.ElideMiddle
                maximumLineCount: 1
                font: NimbrelFont.system(13, Font.Medium)
                color: NimbrelPalette.ink
                Accessible.ignored: true
            }
            Text {
                Layout.fillWidth: true
                text: row.place
                textFormat: Text.PlainText
                elide: Text.ElideLeft
                maximumLineCount: 1
                font: NimbrelFont.caption
                color: NimbrelPalette.secondaryInk
                Accessible.ignored: true
            }
        }
        ToolButton {
            id: revealButton
            objectName: "revealButton"
            Layout.preferredWidth: 24
            Layout.preferredHeight: 24
            padding: 0
            opacity: hover.hovered ? 1 : 0.55
            ToolTip.visible: hovered
            ToolTip.text: PlatformWords.showInFolder
            Accessible.name: row.revealName
            Accessible.ignored: row.pooled
            Accessible.onPressAction: revealButton.clicked()
            readonly property bool accessibleLeaf: true
            Component.onCompleted: AccessibleLeaves.adopt(revealButton)
            contentItem: SymbolIcon {
                symbol: "magnifyingglass"
                size: 12
                color: NimbrelPalette.secondaryInk
            }
            background: Item {}
            onClicked: row.reveal()
        }
    }

    Rectangle {
        id: divider
        anchors.bottom: parent.bottom
        x: 4
        width: row.width - 8
        height: 1
        color: NimbrelPalette.line
        visible: row.divided
    }
}
