import QtQuick
import QtQuick.Layouts
import Nimbrel

// The three pages on why folders turn into piles; the last one opens the
// folder panel for the first cleanup.
Screen {
    id: screen

    required property OnboardingStory story
    readonly property int index: Math.max(0, story.whyIndex)
    readonly property var pages: [
        { title: qsTr("Nobody decided where things go."),
          body: qsTr("Your browser drops downloads in one place, screenshots land on the Desktop, mail attachments go somewhere else again. Every app picks its own spot, so nothing has a home.") },
        { title: qsTr("Nobody showed us how."),
          body: qsTr("School taught us plenty, but not how to name a file or set up folders that last. So we make it up as we go: final, final_2, final_FINAL.") },
        { title: qsTr("“It’ll be fine.”"),
          body: qsTr("One file is nothing. But a few a day become hundreds a month and thousands a year, and the pile never seems worth an afternoon. Until it does.") }
    ]

    maxWidth: 720

    ProgressDots {
        count: 3
        index: screen.index
    }
    ColumnLayout {
        Layout.topMargin: 22
        Layout.fillWidth: true
        spacing: 12
        Eyebrow {
            label: qsTr("Why this happens · %1 of 3").arg(screen.index + 1)
        }
        Text {
            objectName: "whyTitle"
            Layout.fillWidth: true
            text: screen.pages[screen.index].title
            font: NimbrelFont.system(40, Font.Bold)
            color: NimbrelPalette.ink
            wrapMode: Text.Wrap
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        Text {
            Layout.fillWidth: true
            text: screen.pages[screen.index].body
            font: NimbrelFont.lead
            color: NimbrelPalette.secondaryInk
            wrapMode: Text.Wrap
            lineHeight: 1.15
        }
    }
    Loader {
        objectName: "whyArt"
        Layout.topMargin: 22
        Layout.fillWidth: true
        Layout.maximumWidth: 520
        Layout.alignment: Qt.AlignHCenter
        sourceComponent: screen.index === 0 ? structureArt : screen.index === 1 ? knowHowArt : fineArt
    }
    Component {
        id: structureArt
        WhyStructureArt {}
    }
    Component {
        id: knowHowArt
        WhyKnowHowArt {}
    }
    Component {
        id: fineArt
        WhyFineArt {}
    }
    Card {
        visible: screen.index === 2
        Layout.topMargin: 22
        Layout.fillWidth: true
        fill: NimbrelPalette.softGreen
        RowLayout {
            width: parent.width
            spacing: 14
            SymbolIcon {
                symbol: "heart.fill"
                color: NimbrelPalette.greenText
                size: 20
                Accessible.ignored: true
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Text {
                    Layout.fillWidth: true
                    text: qsTr("Not your fault. Let’s fix it once, properly.")
                    font: NimbrelFont.system(17, Font.DemiBold)
                    color: NimbrelPalette.ink
                    wrapMode: Text.Wrap
                }
                Text {
                    Layout.fillWidth: true
                    text: qsTr("You pick the folders, Nimbrel shows you every change first, and nothing happens until you say so.")
                    font: NimbrelFont.body
                    color: NimbrelPalette.ink
                    opacity: 0.8
                    wrapMode: Text.Wrap
                }
            }
        }
    }

    footer: ActionBar {
        leading: [
            SecondaryButton {
                objectName: "whyBack"
                text: qsTr("Back")
                shortcut: "Escape"
                onClicked: screen.story.whyBack()
            },
            SecondaryButton {
                objectName: "whyBackToNimbrel"
                visible: screen.story.showBackToNimbrel
                text: qsTr("Back to Nimbrel")
                onClicked: screen.story.close()
            }
        ]
        PrimaryButton {
            objectName: "whyPrimary"
            text: screen.story.whyPrimaryTitle
            shortcut: "Return"
            onClicked: screen.story.whyForward()
        }
    }
}
