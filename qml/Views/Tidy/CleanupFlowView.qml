pragma ComponentBehavior: Bound
import QtQuick
import Nimbrel

// The Tidy space: the screen of the session's current step, sliding in from
// the side the flow moves towards, with the step bar over the top edge on
// every step after welcome. Moving between steps is up to the screens.
Item {
    id: flow

    // The step whose screen is on show, or being made.
    property int shownStep: -1
    property Item current: null
    // Counts the screens asked for: a screen made between frames that a
    // newer one overtook is thrown away.
    property int asked: 0
    // The screen on show while the next one is prepared: not pressed meanwhile.
    property Item held: null
    property bool making: false

    readonly property var screens: [welcomeScreen, scanScreen, quizScreen, setupScreen, organizeScreen, doneScreen]

    Component { id: welcomeScreen; WelcomeView {} }
    Component { id: scanScreen; ScanView {} }
    Component { id: quizScreen; QuizView {} }
    Component { id: setupScreen; SetupView {} }
    Component { id: organizeScreen; OrganizeView {} }
    Component { id: doneScreen; DoneView {} }
    Component { id: previewModel; PreviewScreenModel { session: Session } }

    Component.onCompleted: show(false)
    Connections {
        target: Session
        function onStepChanged() { flow.show(true) }
        function onIsPreparingPreviewChanged() { flow.show(true) }
    }

    // Each step's screen is made fresh when its step begins; setting the
    // step it already has rebuilds nothing.
    //
    // The preview of thousands of files is made in stages, none of which
    // holds a frame: its folder's first plan and then its table's rows are
    // worked out off the GUI thread, and its screen is made a few pieces per
    // frame. The screen before it stays on show meanwhile, but is not pressed.
    function show(animated: bool) {
        const step = Session.step
        if (step === Session.Organize && Session.isPreparingPreview) {
            hold(true)
            return
        }
        if (step === shownStep) {
            hold(making)
            return
        }
        shownStep = step
        const ticket = ++asked
        const offset = !animated ? 0 : Session.stepDirection === Session.Back ? -Motion.screenOffset : Motion.screenOffset
        const start = { x: offset, opacity: animated ? 0 : 1, z: 1, width: stage.width, height: stage.height }
        if (step !== Session.Organize) {
            bringIn(screens[step].createObject(stage, start), animated)
            return
        }
        hold(true)
        making = true
        start.preview = previewModel.createObject(flow)
        const make = () => {
            if (!start.preview.tableReady)
                return
            start.preview.tableReadyChanged.disconnect(make)
            if (ticket !== flow.asked)
                start.preview.destroy()
            else if (!animated)
                bringIn(organizeScreen.createObject(stage, start), false)
            else
                incubate(organizeScreen, start, ticket)
        }
        start.preview.tableReadyChanged.connect(make)
        make()
    }

    function incubate(screen: Component, start: var, ticket: int) {
        const incubator = screen.incubateObject(stage, start, Qt.Asynchronous)
        const made = () => {
            if (incubator.status !== Component.Ready)
                return
            if (ticket === flow.asked)
                bringIn(incubator.object, true)
            else
                incubator.object.destroy()
        }
        incubator.onStatusChanged = made
        made()
    }

    function hold(on: bool) {
        if (on && current && held !== current) {
            held = current
            held.enabled = false
        } else if (!on && held) {
            held.enabled = true
            held = null
        }
    }

    function bringIn(screen: Item, animated: bool) {
        held = null // it goes, as it is
        making = false
        const outgoing = current
        if (outgoing) {
            outgoing.z = 0
            leaving.createObject(flow, { target: outgoing }).start()
        }
        current = screen
        current.width = Qt.binding(() => stage.width)
        current.height = Qt.binding(() => stage.height)
        if (animated)
            entering.createObject(flow, { target: current }).start()
    }

    // The incoming screen: in from the side with a fade, under the screen-change curve.
    Component {
        id: entering
        ParallelAnimation {
            id: enter
            property Item target
            onFinished: enter.destroy()
            NumberAnimation {
                target: enter.target; property: "x"; to: 0
                duration: Motion.screenChange; easing.type: Easing.BezierSpline; easing.bezierCurve: Motion.screenChangeCurve
            }
            NumberAnimation {
                target: enter.target; property: "opacity"; to: 1
                duration: Motion.screenChange; easing.type: Easing.BezierSpline; easing.bezierCurve: Motion.screenChangeCurve
            }
        }
    }
    // The outgoing screen only fades, with its own ease-in, then goes.
    Component {
        id: leaving
        NumberAnimation {
            id: leave
            property Item target
            property: "opacity"
            to: 0
            duration: Motion.quick
            easing.type: Easing.BezierSpline
            easing.bezierCurve: Motion.easeInCurve
            onFinished: {
                leave.target.destroy()
                leave.destroy()
            }
        }
    }

    Item {
        id: stage
        objectName: "flowStage"
        anchors.fill: parent
    }

    // The step bar; clicks and scrolling pass through it to the screen.
    Item {
        id: stepBar
        objectName: "flowStepBar"
        readonly property bool wanted: FlowSteps.showsBar(Session.step)
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        height: stepper.implicitHeight + 11 + 9
        z: 2
        visible: opacity > 0
        opacity: wanted ? 1 : 0
        enabled: false
        Behavior on opacity {
            NumberAnimation { duration: Motion.quick; easing.type: Easing.BezierSpline; easing.bezierCurve: Motion.easeOutCurve }
        }

        Rectangle {
            anchors.fill: parent
            color: NimbrelPalette.cream
        }
        Rectangle {
            anchors.top: parent.bottom
            width: parent.width
            height: 14
            gradient: Gradient {
                GradientStop { position: 0; color: NimbrelPalette.cream }
                GradientStop { position: 1; color: NimbrelPalette.withOpacity(NimbrelPalette.cream, 0) }
            }
        }

        FlowStepper {
            id: stepper
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: parent.top
            anchors.topMargin: 11
            position: FlowSteps.position(Session.step)
        }
    }

    component FlowStepper: Row {
        id: stepperRow
        property int position: 0
        spacing: 6
        Accessible.role: Accessible.StaticText
        Accessible.name: FlowSteps.accessibleName(Session.step)

        Repeater {
            model: FlowSteps.titles
            Row {
                id: entry
                required property int index
                required property string modelData
                readonly property bool reached: index <= stepperRow.position
                spacing: 6

                Rectangle {
                    visible: entry.index > 0
                    anchors.verticalCenter: parent.verticalCenter
                    width: 14
                    height: 1.5
                    color: entry.reached ? NimbrelPalette.withOpacity(NimbrelPalette.green, 0.5) : NimbrelPalette.line
                    Behavior on color { ColorAnimation { duration: Motion.dots } }
                }
                Row {
                    spacing: 5
                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 14
                        height: 14
                        radius: 7
                        color: entry.reached ? NimbrelPalette.green : NimbrelPalette.withOpacity(NimbrelPalette.ink, 0.12)
                        Behavior on color { ColorAnimation { duration: Motion.dots } }
                        SymbolIcon {
                            anchors.centerIn: parent
                            visible: entry.index < stepperRow.position
                            symbol: "checkmark"
                            size: 7
                            color: NimbrelPalette.white
                        }
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: entry.modelData
                        textFormat: Text.PlainText
                        font: NimbrelFont.system(11, entry.index === stepperRow.position ? Font.DemiBold : Font.Medium)
                        color: entry.index === stepperRow.position ? NimbrelPalette.ink : NimbrelPalette.secondaryInk
                        Accessible.ignored: true
                    }
                }
            }
        }
    }
}
