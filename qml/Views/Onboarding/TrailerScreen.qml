import QtQuick
import QtQuick.Layouts
import Nimbrel

// A week after today, one day a beat, then the closing lines.
Screen {
    id: screen

    required property OnboardingStory story
    // The week's beats come from its timeline: -1 before Monday, 0 to 4
    // Monday to Friday, 5 the closing lines.
    readonly property int beat: week.step - 1
    readonly property bool closing: Motion.reduceMotion || beat >= 5

    maxWidth: 720
    glow: beat > 4

    DrawingTimeline {
        id: week
        objectName: "trailerTimeline"
        kind: DrawingTimeline.Trailer
        reduceMotion: Motion.reduceMotion
    }
    Component.onCompleted: week.start()

    Eyebrow {
        label: qsTr("Learn")
    }
    Text {
        Layout.topMargin: 18
        Layout.fillWidth: true
        text: qsTr("A week, after today.")
        font: NimbrelFont.system(40, Font.Bold)
        color: NimbrelPalette.ink
        wrapMode: Text.Wrap
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
    LearnTrailerArt {
        objectName: "trailerArt"
        Layout.topMargin: 18
        Layout.fillWidth: true
        Layout.maximumWidth: 560
        Layout.alignment: Qt.AlignHCenter
        beat: screen.beat
        accessibleLabel: screen.story.trailerLabel()
    }
    Item {
        objectName: "trailerCaptions"
        Layout.topMargin: 18
        Layout.fillWidth: true
        Layout.minimumHeight: 48
        implicitHeight: Math.max(48, closingLines.visible ? closingLines.implicitHeight : dayCaption.implicitHeight)

        Text {
            id: dayCaption
            objectName: "trailerCaption"
            width: parent.width
            visible: !screen.closing && screen.beat >= 0
            text: screen.story.trailerCaption(screen.beat)
            font: NimbrelFont.system(17, Font.Medium)
            color: NimbrelPalette.ink
            wrapMode: Text.Wrap
        }
        ColumnLayout {
            id: closingLines
            width: parent.width
            spacing: 6
            visible: screen.closing
            opacity: visible ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 300; easing.type: Easing.OutCubic } }
            Text {
                Layout.fillWidth: true
                text: qsTr("This space keeps it that way.")
                font: NimbrelFont.system(22, Font.DemiBold)
                color: NimbrelPalette.green
                wrapMode: Text.Wrap
            }
            Text {
                Layout.fillWidth: true
                text: qsTr("Small habits, set up once: screenshots get a folder, names start with the date, and five minutes on a Friday keeps the rest calm. Let’s set them up together.")
                font: NimbrelFont.lead
                color: NimbrelPalette.secondaryInk
                wrapMode: Text.Wrap
            }
        }
    }

    footer: ActionBar {
        leading: SecondaryButton {
            objectName: "trailerSkip"
            text: qsTr("Skip")
            shortcut: "Escape"
            onClicked: screen.story.toWalkthrough()
        }
        PrimaryButton {
            objectName: "trailerWalk"
            text: qsTr("Let’s walk through it together")
            shortcut: "Return"
            onClicked: screen.story.toWalkthrough()
        }
    }
}
