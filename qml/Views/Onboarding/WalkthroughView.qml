import QtQuick
import QtQuick.Layouts
import Nimbrel

// The five habits, one page each: set one up right there, tick it, or walk
// on and it is put off. Runs inside the first-run story and inside Learn.
Screen {
    id: screen

    // Inside the story it moves the story on; Learn listens to finish and exit.
    property OnboardingStory story: null
    property bool embedded: false
    signal finish()
    signal exit()

    readonly property WalkthroughModel walkthrough: model
    readonly property bool sheetOpen: sheet.visible
    // Return presses "Next"/"Finish" on every page, whichever button has focus.
    readonly property bool returnPressesDefault: true

    maxWidth: 680

    WalkthroughModel {
        id: model
        objectName: "walkthroughModel"
        onboarding: Habits.onboarding
        reminders: Habits.reminders
        habitCheck: Habits.habitCheck
        actions: Habits.systemActions
        embedded: screen.embedded
        onFinished: {
            if (screen.story)
                screen.story.walkthroughFinished()
            screen.finish()
        }
        onExited: {
            if (screen.story)
                screen.story.walkthroughExited()
            screen.exit()
        }
    }
    readonly property int page: model.page
    onPageChanged: pageEntrance.restart()
    Component.onCompleted: model.appear()

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 10
        StepProgressBar {
            objectName: "walkthroughProgress"
            Layout.fillWidth: true
            marks: model.marks
            index: model.page
        }
        Text {
            objectName: "walkthroughStep"
            text: model.stepText
            font: NimbrelFont.caption
            color: NimbrelPalette.secondaryInk
        }
    }

    ColumnLayout {
        id: page
        objectName: "walkthroughPage"
        Layout.topMargin: 24
        Layout.fillWidth: true
        spacing: 20
        // Slides by a transform: moving the margin would lay the page out
        // again on every frame.
        transform: Translate { id: pageShift }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 10
            Eyebrow {
                visible: model.page === 0
                label: qsTr("Let’s walk through it together")
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 12
                Text {
                    objectName: "walkthroughTitle"
                    Layout.alignment: Qt.AlignBaseline
                    text: model.title
                    font: NimbrelFont.title
                    color: NimbrelPalette.ink
                    wrapMode: Text.Wrap
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                Rectangle {
                    objectName: "setUpBadge"
                    visible: model.setUp
                    Layout.alignment: Qt.AlignVCenter
                    implicitWidth: badgeRow.implicitWidth + 20
                    implicitHeight: badgeRow.implicitHeight + 8
                    radius: height / 2
                    color: NimbrelPalette.softGreen
                    Accessible.role: Accessible.StaticText
                    Accessible.name: badgeText.text
                    Row {
                        id: badgeRow
                        anchors.centerIn: parent
                        spacing: 4
                        SymbolIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            symbol: "checkmark.circle.fill"
                            size: 13
                            color: NimbrelPalette.greenText
                        }
                        Text {
                            id: badgeText
                            anchors.verticalCenter: parent.verticalCenter
                            text: qsTr("Set up")
                            font: NimbrelFont.system(13, Font.DemiBold)
                            color: NimbrelPalette.greenText
                            Accessible.ignored: true
                        }
                    }
                }
                Item { Layout.fillWidth: true }
            }
            Text {
                Layout.fillWidth: true
                text: model.reason
                font: NimbrelFont.lead
                color: NimbrelPalette.secondaryInk
                wrapMode: Text.Wrap
            }
        }
        WalkthroughActions {
            Layout.fillWidth: true
            walkthrough: model
            onWhyDateFirst: sheet.open()
        }
    }

    // A new page fades in, sliding from the side it came from (fade only
    // with reduce motion).
    ParallelAnimation {
        id: pageEntrance
        NumberAnimation {
            target: page; property: "opacity"; from: 0; to: 1
            duration: Motion.screenChange
            easing.type: Easing.BezierSpline; easing.bezierCurve: Motion.screenChangeCurve
        }
        NumberAnimation {
            target: pageShift; property: "x"
            from: model.forward ? Motion.screenOffset : -Motion.screenOffset; to: 0
            duration: Motion.screenChange
            easing.type: Easing.BezierSpline; easing.bezierCurve: Motion.screenChangeCurve
        }
    }

    WhyDateFirstSheet {
        id: sheet
        parent: screen
    }

    footer: ActionBar {
        leading: SecondaryButton {
            objectName: "walkthroughBack"
            text: model.backTitle
            shortcut: screen.sheetOpen ? "" : "Escape"
            onClicked: model.back()
        }
        PrimaryButton {
            objectName: "walkthroughNext"
            text: model.nextTitle
            shortcut: screen.sheetOpen ? "" : "Return"
            onClicked: model.advance()
        }
    }
}
