import QtQuick
import QtQuick.Layouts
import Nimbrel

// The result of a cleanup: what was done, skipped or stopped, how the tidy
// score changed, and the way to undo it. After an undo from here the same
// screen reports the undo in place.
Screen {
    id: view

    objectName: "doneView"
    readonly property alias result: screenModel
    maxWidth: 700
    glow: false

    ResultScreenModel {
        id: screenModel
        session: Session
        onboardingCleanup: story.screen === OnboardingStory.Cleanup
    }
    // The first cleanup of the first-run story leads on to the habits.
    OnboardingStory {
        id: story
        onboarding: Habits.onboarding
        session: Session
    }

    Text {
        Layout.fillWidth: true
        visible: !screenModel.hasResult
        text: qsTr("Nothing to show.")
        font: NimbrelFont.body
        color: NimbrelPalette.ink
    }

    ColumnLayout {
        id: resultColumn
        Layout.fillWidth: true
        visible: screenModel.hasResult
        spacing: 22

        // Made when an undo has a result, so it is laid out as it shows.
        Loader {
            Layout.fillWidth: true
            active: screenModel.showUndoReport
            visible: active
            // qmllint disable unqualified
            sourceComponent: UndoReport {
                // The column's width, so that long lines wrap in it.
                width: resultColumn.width
                result: screenModel
            }
            // qmllint enable unqualified
        }

        RowLayout {
            Layout.fillWidth: true
            visible: !screenModel.showUndoReport
            spacing: 18
            Item {
                Layout.preferredWidth: 60
                Layout.preferredHeight: 60
                visible: screenModel.showTick
                CheckBurst {
                    anchors.centerIn: parent
                    size: 60
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 10
                Reveal {
                    Layout.fillWidth: true
                    order: 0
                    Text {
                        width: parent.width
                        objectName: "headline"
                        text: screenModel.headline
                        textFormat: Text.PlainText
                        font: NimbrelFont.title
                        color: NimbrelPalette.ink
                        wrapMode: Text.Wrap
                        Accessible.role: Accessible.Heading
                        Accessible.name: text
                    }
                }
                Reveal {
                    Layout.fillWidth: true
                    order: 1
                    Text {
                        width: parent.width
                        objectName: "headlineParts"
                        text: screenModel.headlineParts
                        font: NimbrelFont.lead
                        color: NimbrelPalette.secondaryInk
                        wrapMode: Text.Wrap
                    }
                }
                Reveal {
                    Layout.fillWidth: true
                    order: 2
                    Text {
                        width: parent.width
                        text: screenModel.reassurance
                        font: NimbrelFont.body
                        color: NimbrelPalette.secondaryInk
                        wrapMode: Text.Wrap
                    }
                }
            }
        }
        Reveal {
            Layout.fillWidth: true
            visible: !screenModel.showUndoReport && screenModel.showScore
            order: 3
            ScoreChangeCard {
                width: parent.width
                result: screenModel
            }
        }
        WarningCard {
            Layout.fillWidth: true
            objectName: "stopWarning"
            visible: screenModel.showWarning
            message: screenModel.warningText
        }
        Reveal {
            Layout.fillWidth: true
            visible: screenModel.showKeepIt
            order: 4
            Card {
                objectName: "keepItCard"
                width: parent.width
                fill: NimbrelPalette.softGreen
                KeepItMessage {
                    Layout.fillWidth: true
                    compact: true
                }
            }
        }
        BeforeAfterSection {
            Layout.fillWidth: true
            result: screenModel
        }
    }

    footer: ActionBar {
        leading: [
            SecondaryButton {
                objectName: "undoButton"
                visible: screenModel.canUndo
                text: screenModel.undoButtonTitle
                shortcut: "Ctrl+Z"
                enabled: screenModel.undoEnabled
                onClicked: screenModel.undo()
            },
            SecondaryButton {
                objectName: "startOver"
                text: qsTr("Do another folder…")
                onClicked: screenModel.startOver()
            },
            Spinner {
                objectName: "undoProgress"
                implicitWidth: 20
                implicitHeight: 20
                visible: screenModel.isWorking
                running: visible
            },
            HintText {
                visible: screenModel.showNothingToUndo
                text: qsTr("No changes were made, so there is nothing to undo.")
            }
        ]
        SecondaryButton {
            objectName: "openFolderSecondary"
            visible: screenModel.trailing === ResultScreenModel.OpenAndLearn
            text: qsTr("Open folder")
            onClicked: screenModel.openFolder()
        }
        LetsLearnButton {
            visible: screenModel.trailing === ResultScreenModel.OpenAndLearn
            story: story
        }
        PrimaryButton {
            objectName: "primaryAction"
            visible: screenModel.trailing !== ResultScreenModel.OpenAndLearn
            text: screenModel.primaryTitle
            shortcut: "Return"
            onClicked: {
                if (screenModel.trailing === ResultScreenModel.BackToPlan)
                    screenModel.backToPlan()
                else
                    screenModel.openFolder()
            }
        }
    }
}
