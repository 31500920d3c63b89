import QtQuick
import QtQuick.Layouts
import Nimbrel

// What a walkthrough page offers to set its habit up right there: the same
// cards as Learn's guides, so a change in either shows in both.
ColumnLayout {
    id: block

    required property WalkthroughModel walkthrough
    readonly property int habit: walkthrough.habit
    // The naming card asks for the sheet on why the year comes first.
    signal whyDateFirst()

    spacing: 14

    Loader {
        // A new card reads the live screenshot setting.
        Layout.fillWidth: true
        active: block.habit === WalkthroughModel.Screenshots
        visible: active
        sourceComponent: ScreenshotFolderCard {}
    }
    BrowserCard {
        Layout.fillWidth: true
        visible: block.habit === WalkthroughModel.Downloads
    }
    Card {
        visible: block.habit === WalkthroughModel.Naming
        Layout.fillWidth: true
        objectName: "namingAction"
        fill: NimbrelPalette.card
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 14
            NameAnatomy {
                Layout.fillWidth: true
            }
            Text {
                Layout.fillWidth: true
                text: qsTr("Nimbrel already names files this way when it tidies. When you save something yourself, start with the date: year, month, day.")
                font: NimbrelFont.body
                color: NimbrelPalette.withOpacity(NimbrelPalette.ink, 0.85)
                wrapMode: Text.Wrap
            }
            TextActionButton {
                objectName: "whyYearFirst"
                text: qsTr("Why does the year come first?")
                trailingSymbol: "arrow.right"
                onClicked: block.whyDateFirst()
            }
        }
    }
    // A fresh card for each reminder, never one switched over in place.
    Repeater {
        model: block.habit === WalkthroughModel.Weekly ? ["weekly"] : block.habit === WalkthroughModel.Monthly ? ["ageing"] : []
        delegate: ReminderCard {
            required property string modelData
            Layout.fillWidth: true
            guide: modelData
        }
    }
    Item {
        id: toggle
        visible: block.walkthrough.toggleLabel !== ""
        objectName: "doneToggle"
        Layout.fillWidth: true
        implicitHeight: toggleRow.implicitHeight
        activeFocusOnTab: true
        Accessible.role: Accessible.CheckBox
        Accessible.name: block.walkthrough.toggleLabel
        Accessible.checkable: true
        Accessible.checked: block.walkthrough.toggled
        Accessible.onToggleAction: flip()
        Accessible.onPressAction: flip()
        Keys.onSpacePressed: flip()
        function flip() { block.walkthrough.setToggled(!block.walkthrough.toggled) }
        RowLayout {
            id: toggleRow
            width: parent.width
            spacing: 8
            Rectangle {
                implicitWidth: 18
                implicitHeight: 18
                radius: 5
                color: block.walkthrough.toggled ? NimbrelPalette.green : NimbrelPalette.card
                border.width: block.walkthrough.toggled ? 0 : 1.5
                border.color: NimbrelPalette.line
                SymbolIcon {
                    anchors.centerIn: parent
                    visible: block.walkthrough.toggled
                    symbol: "checkmark"
                    size: 12
                    color: NimbrelPalette.white
                }
            }
            Text {
                Layout.fillWidth: true
                text: block.walkthrough.toggleLabel
                font: NimbrelFont.body
                color: NimbrelPalette.ink
                wrapMode: Text.Wrap
                Accessible.ignored: true
            }
        }
        FocusRing { shown: toggle.activeFocus; cornerRadius: 6 }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: toggle.flip()
        }
    }
    ColumnLayout {
        visible: block.habit === WalkthroughModel.Downloads
        Layout.fillWidth: true
        spacing: 12
        TextActionButton {
            objectName: "showBrowserSteps"
            text: qsTr("Show the steps for each browser")
            trailingSymbol: steps.visible ? "chevron.up" : "chevron.down"
            onClicked: steps.visible = !steps.visible
        }
        GuideSections {
            id: steps
            objectName: "browserSteps"
            Layout.fillWidth: true
            visible: false
            page: Guides.page("downloads")
        }
    }
}
