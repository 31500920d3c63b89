import QtQuick
import QtQuick.Layouts
import Nimbrel

// The main window's content: the onboarding until it is done, then the
// sidebar beside the space on show.
Item {
    id: content

    // One space's screen: made while it shows (and while it fades out).
    component SpaceSlot: Loader {
        property string space
        objectName: "spaceSlot_" + space
        readonly property bool current: App.onboardingDone && App.shell.space === space

        anchors.fill: parent
        opacity: current ? 1 : 0
        active: current || opacity > 0
        visible: active
        Behavior on opacity {
            NumberAnimation { duration: Motion.quick; easing.type: Easing.BezierSpline; easing.bezierCurve: Motion.easeOutCurve }
        }
    }

    Component { id: tidySpace; CleanupFlowView {} }
    Component { id: historySpace; HistoryView {} }
    Component { id: learnSpace; LearnView {} }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        // Slides in from the leading edge; with reduce motion it only fades.
        Item {
            id: sidebarHolder
            objectName: "sidebarHolder"
            property real shownWidth: App.sidebarShown ? sidebarView.implicitWidth : 0
            Layout.fillHeight: true
            Layout.preferredWidth: shownWidth
            clip: true
            visible: shownWidth > 0
            opacity: App.sidebarShown ? 1 : 0

            // With reduce motion the width jumps, after the fade when hiding.
            Behavior on shownWidth {
                id: widthChange
                SequentialAnimation {
                    PauseAnimation { duration: Motion.reduceMotion && widthChange.targetValue === 0 ? Motion.screenChange : 0 }
                    NumberAnimation {
                        duration: Motion.reduceMotion ? 0 : Motion.screenChange
                        easing.type: Easing.BezierSpline
                        easing.bezierCurve: Motion.screenChangeCurve
                    }
                }
            }
            Behavior on opacity {
                NumberAnimation { duration: Motion.screenChange; easing.type: Easing.BezierSpline; easing.bezierCurve: Motion.screenChangeCurve }
            }

            SidebarView {
                id: sidebarView
                width: implicitWidth
                height: parent.height
                x: sidebarHolder.width - width
            }
        }

        Item {
            id: mainArea
            Layout.fillWidth: true
            Layout.fillHeight: true

            // The first-run story, in place of the spaces until it is done.
            Loader {
                anchors.fill: parent
                active: !App.onboardingDone
                sourceComponent: OnboardingView {}
            }

            SpaceSlot { space: "cleanup"; sourceComponent: tidySpace }
            SpaceSlot { space: "history"; sourceComponent: historySpace }
            SpaceSlot { space: "learn"; sourceComponent: learnSpace }
        }
    }
}
