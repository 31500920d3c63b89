import QtQuick
import Nimbrel

// The whole window while the first-run story runs: one screen per stage,
// the real cleanup flow for the first cleanup. A new screen fades in from
// the right (only fades with reduce motion); a step inside the cleanup flow
// keeps the same screen.
Item {
    id: view
    objectName: "onboardingView"

    readonly property OnboardingStory story: flow

    // Every key cap shows inside the story, whatever the setting says.
    property bool alwaysShowShortcutHints: true

    OnboardingStory {
        id: flow
        onboarding: Habits.onboarding
        session: Session
        shell: AppShell
        habitCheck: Habits.habitCheck
    }

    function sourceFor(screen) {
        switch (screen) {
        case OnboardingStory.Hero: return "HeroScreen.qml"
        case OnboardingStory.Why: return "WhyScreen.qml"
        case OnboardingStory.Cleanup: return "CleanupFlowView.qml"
        case OnboardingStory.KeepIt: return "KeepItScreen.qml"
        case OnboardingStory.Trailer: return "TrailerScreen.qml"
        case OnboardingStory.Walkthrough: return "WalkthroughView.qml"
        case OnboardingStory.Celebrate: return "CelebrateScreen.qml"
        }
        return ""
    }

    // The identity of the screen on show: a new one is made only when it changes.
    property string shownID: ""
    function show() {
        if (shownID === flow.screenID && holder.item)
            return
        shownID = flow.screenID
        const source = sourceFor(flow.screen)
        if (source === "")
            holder.source = ""
        else if (flow.screen === OnboardingStory.Cleanup)
            holder.setSource(Qt.resolvedUrl(source), {})
        else
            holder.setSource(Qt.resolvedUrl(source), { story: flow })
        entrance.restart()
    }
    Component.onCompleted: show()
    Connections {
        target: flow
        function onChanged() { view.show() }
    }

    Loader {
        id: holder
        objectName: "onboardingScreen"
        property string screenID: view.shownID
        width: parent.width
        height: parent.height
        focus: true
    }

    ParallelAnimation {
        id: entrance
        NumberAnimation {
            target: holder; property: "opacity"; from: 0; to: 1
            duration: Motion.screenChange
            easing.type: Easing.BezierSpline; easing.bezierCurve: Motion.screenChangeCurve
        }
        NumberAnimation {
            target: holder; property: "x"; from: Motion.screenOffset; to: 0
            duration: Motion.screenChange
            easing.type: Easing.BezierSpline; easing.bezierCurve: Motion.screenChangeCurve
        }
    }
}
