pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Nimbrel

// The three questions, one at a time, each answered by a click or its digit.
// Answers and the question on screen live in the session.
Screen {
    id: screen

    objectName: "quizView"
    maxWidth: 560

    QuizScreenModel {
        id: quiz
        session: Session
    }

    footer: ActionBar {
        leading: [
            SecondaryButton {
                objectName: "quizBack"
                text: qsTr("Back")
                shortcut: "Escape"
                onClicked: quiz.go(-1)
            },
            HintText {
                text: quiz.hintText
                symbol: quiz.hintSymbol
            }
        ]
        PrimaryButton {
            objectName: "quizContinue"
            text: qsTr("Continue")
            shortcut: "Return"
            enabled: quiz.canContinue
            onClicked: quiz.go(1)
        }
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 24

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 10

            Text {
                objectName: "quizCounter"
                text: quiz.counterText
                font: NimbrelFont.caption
                color: NimbrelPalette.secondaryInk
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 6
                Accessible.ignored: true
                Repeater {
                    model: 3
                    Rectangle {
                        id: capsule
                        required property int index
                        Layout.fillWidth: true
                        implicitHeight: 4
                        radius: 2
                        color: capsule.index <= quiz.questionIndex ? NimbrelPalette.green
                                                           : NimbrelPalette.withOpacity(NimbrelPalette.green, 0.18)
                        Behavior on color {
                            ColorAnimation {
                                duration: Motion.screenChange
                                easing.type: Easing.BezierSpline
                                easing.bezierCurve: Motion.screenChangeCurve
                            }
                        }
                    }
                }
            }
        }

        // A new question replaces the old one: it slides in from the side the
        // move came from while the old one fades out.
        StackView {
            id: questions

            readonly property int shown: quiz.questionIndex

            Layout.fillWidth: true
            implicitHeight: currentItem ? currentItem.implicitHeight : 0
            onShownChanged: replace(questionPage, {question: shown})
            Component.onCompleted: push(questionPage, {question: shown}, StackView.Immediate)

            replaceEnter: Transition {
                ParallelAnimation {
                    NumberAnimation {
                        property: "x"
                        from: quiz.forward ? Motion.screenOffset : -Motion.screenOffset
                        to: 0
                        duration: Motion.screenChange
                        easing.type: Easing.BezierSpline
                        easing.bezierCurve: Motion.screenChangeCurve
                    }
                    NumberAnimation {
                        property: "opacity"
                        from: 0
                        to: 1
                        duration: Motion.screenChange
                        easing.type: Easing.BezierSpline
                        easing.bezierCurve: Motion.screenChangeCurve
                    }
                }
            }
            replaceExit: Transition {
                NumberAnimation {
                    property: "opacity"
                    to: 0
                    duration: Motion.quick
                    easing.type: Easing.BezierSpline
                    easing.bezierCurve: Motion.easeInCurve
                }
            }
        }
    }

    Component {
        id: questionPage

        ColumnLayout {
            id: page

            property int question: 0
            // A question on its way out no longer answers to digits.
            readonly property bool current: StackView.status === StackView.Active
                                            || StackView.status === StackView.Activating

            objectName: "question" + question
            spacing: 18

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 6
                Text {
                    Layout.fillWidth: true
                    text: quiz.title(page.question)
                    font: NimbrelFont.system(28, Font.DemiBold)
                    color: NimbrelPalette.ink
                    wrapMode: Text.Wrap
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                Text {
                    Layout.fillWidth: true
                    text: quiz.help(page.question)
                    font: NimbrelFont.lead
                    color: NimbrelPalette.secondaryInk
                    wrapMode: Text.Wrap
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 10
                Repeater {
                    model: quiz.choices(page.question)
                    ChoiceCard {
                        id: card
                        required property int index
                        required property string choiceId
                        required property bool selected
                        required symbol
                        required title
                        required detail
                        required key

                        objectName: "choice_" + card.choiceId
                        Layout.fillWidth: true
                        enabled: page.current
                        isSelected: card.selected
                        onClicked: quiz.choose(page.question, card.index)
                    }
                }
            }
        }
    }
}
