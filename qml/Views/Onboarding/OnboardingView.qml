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

    Component { id: hero; HeroScreen { story: flow } }
    Component { id: why; WhyScreen { story: flow } }
    Component { id: cleanup; CleanupFlowView {} }
    Component { id: keepIt; KeepItScreen { story: flow } }
    Component { id: trailer; TrailerScreen { story: flow } }
    Component { id: walkthrough; WalkthroughView { story: flow } }
    Component { id: celebrate; CelebrateScreen { story: flow } }

    function componentFor(screen) {
        switch (screen) {
        case OnboardingStory.Hero: return hero
        case OnboardingStory.Why: return why
        case OnboardingStory.Cleanup: return cleanup
        case OnboardingStory.KeepIt: return keepIt
        case OnboardingStory.Trailer: return trailer
        case OnboardingStory.Walkthrough: return walkthrough
        case OnboardingStory.Celebrate: return celebrate
        }
        return null
    }

    // The identity of the screen on show: a new one is made only when it changes.
    property string shownID: ""
    function show() {
        if (shownID === flow.screenID && holder.item)
            return
        shownID = flow.screenID
        holder.sourceComponent = componentFor(flow.screen)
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
