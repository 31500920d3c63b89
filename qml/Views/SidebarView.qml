pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Nimbrel

// The column that switches between the three spaces.
Rectangle {
    id: sidebar

    implicitWidth: 208
    color: NimbrelPalette.sidebar

    component SidebarRow: AbstractButton {
        id: row

        property string space
        property bool selected: App.shell.space === space
        property string note: App.sidebarNotes[space] ?? ""

        hoverEnabled: true
        leftPadding: 10
        rightPadding: 10
        topPadding: 8
        bottomPadding: 8
        Accessible.role: Accessible.PageTab
        Accessible.name: App.spaceTitle(space)
        Accessible.selected: selected
        Accessible.description: ShortcutTexts.hint(App.spaceShortcut(space))
        Accessible.onPressAction: row.clicked()
        // Return and Enter choose the focused row, as Space does.
        Keys.onShortcutOverride: event => event.accepted = (event.key === Qt.Key_Return || event.key === Qt.Key_Enter)
                                                         && event.modifiers === Qt.NoModifier
        Keys.onReturnPressed: row.clicked()
        Keys.onEnterPressed: row.clicked()
        onClicked: App.chooseSpace(space)

        contentItem: RowLayout {
            spacing: 10
            SymbolIcon {
                Layout.preferredWidth: 20
                symbol: App.spaceSymbol(row.space)
                size: 14
                color: row.selected ? NimbrelPalette.green : NimbrelPalette.withOpacity(NimbrelPalette.ink, 0.7)
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0
                Text {
                    text: App.spaceTitle(row.space)
                    textFormat: Text.PlainText
                    font: NimbrelFont.system(13, row.selected ? Font.DemiBold : Font.Medium)
                    color: NimbrelPalette.ink
                }
                Text {
                    objectName: "sidebarRowNote"
                    visible: row.note !== ""
                    text: row.note
                    textFormat: Text.PlainText
                    font: NimbrelFont.system(11)
                    color: row.selected ? NimbrelPalette.greenText : NimbrelPalette.secondaryInk
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
            Item { Layout.minimumWidth: 4; Layout.fillWidth: true }
            // The cap's height is kept while it is hidden, so turning the
            // hints on never moves the rows.
            Item {
                implicitWidth: children[0].visible ? children[0].implicitWidth : 0
                implicitHeight: children[0].implicitHeight
                KeyCap {
                    objectName: "spaceKeyCap"
                    anchors.verticalCenter: parent.verticalCenter
                    label: ShortcutTexts.cap(App.spaceShortcut(row.space))
                }
            }
        }

        background: Rectangle {
            radius: 9
            color: row.selected ? NimbrelPalette.softGreen
                 : row.hovered ? NimbrelPalette.withOpacity(NimbrelPalette.softGreen, 0.5) : NimbrelPalette.withOpacity(NimbrelPalette.softGreen, 0)
            Behavior on color {
                ColorAnimation { duration: Motion.hover; easing.type: Easing.BezierSpline; easing.bezierCurve: Motion.easeOutCurve }
            }
            FocusRing {
                cornerRadius: 9
                shown: row.visualFocus
            }
        }
    }

    component SpaceIntroCard: Rectangle {
        id: introCard
        signal dismissed()

        implicitHeight: introColumn.implicitHeight + 24
        radius: 10
        color: NimbrelPalette.card
        border.width: 1
        border.color: NimbrelPalette.line
        // A container: its texts and button stay separate elements inside it.
        Accessible.role: Accessible.Grouping
        Accessible.name: "This is your space"

        ColumnLayout {
            id: introColumn
            anchors.fill: parent
            anchors.margins: 12
            spacing: 8
            Text {
                text: "This is your space"
                font: NimbrelFont.system(13, Font.DemiBold)
                color: NimbrelPalette.ink
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Text {
                Layout.fillWidth: true
                text: "Come back whenever a folder needs a tidy, to find an old file name, or to pick up a habit you saved for later."
                font: NimbrelFont.system(12)
                color: NimbrelPalette.secondaryInk
                wrapMode: Text.Wrap
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            TextActionButton {
                objectName: "spaceIntroDismiss"
                text: "Got it"
                onClicked: introCard.dismissed()
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // The design's 52 points above the header include the 28 of a title
        // bar drawn over the content; here the menu bar sits above instead.
        RowLayout {
            Layout.topMargin: 24
            Layout.leftMargin: 18
            Layout.rightMargin: 18
            Layout.bottomMargin: 22
            spacing: 10
            NimbrelMark {
                size: 28
                appIcon: true
            }
            Text {
                text: "Nimbrel"
                font: NimbrelFont.system(16, Font.DemiBold)
                color: NimbrelPalette.ink
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 10
            Layout.rightMargin: 10
            spacing: 4
            Repeater {
                model: App.spaces
                Reveal {
                    id: rowReveal
                    required property string modelData
                    required property int index
                    Layout.fillWidth: true
                    implicitHeight: sidebarRow.implicitHeight
                    active: App.showSpaceIntro
                    order: index + 2
                    SidebarRow {
                        id: sidebarRow
                        width: parent.width
                        space: rowReveal.modelData
                    }
                }
            }
        }

        Reveal {
            Layout.fillWidth: true
            Layout.leftMargin: 14
            Layout.rightMargin: 14
            Layout.topMargin: 18
            implicitHeight: introCard.implicitHeight
            visible: App.showSpaceIntro
            order: 3 + 2
            SpaceIntroCard {
                id: introCard
                width: parent.width
                onDismissed: App.dismissSpaceIntro()
            }
        }

        Item {
            Layout.fillHeight: true
            Layout.minimumHeight: 12
        }

        ShortcutSwitch {
            Layout.fillWidth: true
            Layout.leftMargin: 14
            Layout.rightMargin: 14
            Layout.bottomMargin: 14
        }
    }

    Rectangle {
        anchors.right: parent.right
        width: 1
        height: parent.height
        color: NimbrelPalette.line
    }
}
