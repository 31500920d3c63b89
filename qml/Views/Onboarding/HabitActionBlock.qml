import QtQuick
import QtQuick.Layouts
import Nimbrel

// What a walkthrough page offers to set its habit up right there. Each
// block does the real thing through the habit models.
ColumnLayout {
    id: block

    required property WalkthroughModel walkthrough
    // The naming card asks for the sheet on why the year comes first.
    signal whyDateFirst()

    spacing: 14

    component CardTitle: RowLayout {
        property string symbol
        property string title
        spacing: 8
        SymbolIcon {
            symbol: parent.symbol
            size: 16
            color: NimbrelPalette.greenText
        }
        Text {
            text: parent.title
            font: NimbrelFont.heading
            color: NimbrelPalette.ink
            Accessible.role: Accessible.Heading
        }
    }
    component BodyText: Text {
        Layout.fillWidth: true
        font: NimbrelFont.body
        color: NimbrelPalette.withOpacity(NimbrelPalette.ink, 0.85)
        wrapMode: Text.Wrap
    }
    component Note: Text {
        Layout.fillWidth: true
        visible: text !== ""
        font: NimbrelFont.caption
        color: NimbrelPalette.greenText
        wrapMode: Text.Wrap
    }
    Card {
        visible: block.walkthrough.habit === "screenshots"
        Layout.fillWidth: true
        id: shotCard
        objectName: "screenshotAction"
        readonly property string folder: Habits.systemActions.screenshotFolder
        property string message: ""
        CardTitle {
            symbol: shotCard.folder !== "" ? "checkmark.circle" : "camera.viewfinder"
            title: shotCard.folder !== "" ? qsTr("You’re all set") : qsTr("Let Nimbrel set it up")
        }
        BodyText {
            Layout.topMargin: 10
            text: shotCard.folder !== ""
                  ? qsTr("Screenshots go to %1.").arg(block.walkthrough.shortPath(shotCard.folder))
                  : PlatformWords.screenshotsSetUp
            textFormat: Text.PlainText
        }
        SecondaryButton {
            objectName: "useScreenshotsFolder"
            Layout.topMargin: 12
            visible: shotCard.folder !== block.walkthrough.suggestedScreenshotFolder
            text: qsTr("Use a Screenshots folder for me")
            onClicked: shotCard.message = block.walkthrough.useSuggestedScreenshotFolder()
        }
        Note {
            Layout.topMargin: 8
            text: shotCard.message
        }
    }
    Card {
        visible: block.walkthrough.habit === "downloads"
        Layout.fillWidth: true
        objectName: "browserAction"
        CardTitle {
            symbol: "arrow.down.circle"
            title: qsTr("Shortcuts for this")
        }
        BodyText {
            Layout.topMargin: 10
            text: qsTr("Browsers keep their own settings, so Nimbrel won't change them for you. It can open them, and copy what you need to paste.")
        }
        Flow {
            Layout.topMargin: 12
            Layout.fillWidth: true
            spacing: 10
            Repeater {
                model: Habits.systemActions.browsers
                SecondaryButton {
                    required property var modelData
                    text: qsTr("Open %1").arg(modelData.name)
                    onClicked: Habits.systemActions.openBrowser(modelData.id)
                }
            }
        }
    }
    Card {
        visible: block.walkthrough.habit === "naming"
        Layout.fillWidth: true
        objectName: "namingAction"
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 14
            DateFirstExample {}
            BodyText {
                text: qsTr("Nimbrel already names files this way when it tidies. When you save something yourself, start with the date: year, month, day.")
            }
            TextActionButton {
                objectName: "whyYearFirst"
                text: qsTr("Why does the year come first?")
                trailingSymbol: "arrow.right"
                onClicked: block.whyDateFirst()
            }
        }
    }
    Card {
        visible: block.walkthrough.habit === "weekly" || block.walkthrough.habit === "monthly"
        Layout.fillWidth: true
        id: reminderCard
        objectName: "reminderAction"
        readonly property bool weekly: block.walkthrough.habit === "weekly"
        readonly property string guide: weekly ? "weekly" : "ageing"
        readonly property var record: Habits.reminders.records[guide]
        property string message: ""
        Connections {
            target: Habits.reminders
            function onSetupFinished(guide, outcome, message) {
                if (guide === reminderCard.guide)
                    reminderCard.message = message
            }
        }
        CardTitle {
            symbol: "bell"
            title: reminderCard.record ? qsTr("Reminder is on") : qsTr("Make it a habit")
        }
        BodyText {
            Layout.topMargin: 10
            text: reminderCard.record
                  ? qsTr("Reminder: %1 · Nimbrel notification").arg(block.walkthrough.reminderSummary(reminderCard.guide))
                  : reminderCard.weekly ? qsTr("Nimbrel reminds you every week, on Fridays at 16:00.")
                                : qsTr("Nimbrel reminds you once a month, on the first Friday at 16:00.")
        }
        RowLayout {
            Layout.topMargin: 12
            spacing: 16
            SecondaryButton {
                objectName: "remindMe"
                visible: !reminderCard.record
                text: qsTr("Remind me with a Nimbrel notification")
                onClicked: block.walkthrough.setUpReminder()
            }
            TextActionButton {
                objectName: "turnOffReminder"
                visible: !!reminderCard.record
                text: qsTr("Turn off")
                onClicked: { reminderCard.message = ""; Habits.reminders.turnOff(reminderCard.guide) }
            }
        }
        Note {
            Layout.topMargin: 8
            text: reminderCard.message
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
        visible: block.walkthrough.habit === "downloads"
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
