import QtQuick
import Nimbrel

// The Learn space: the habits walkthrough, the page of the open guide, or
// the guide list.
Item {
    id: learn

    // The space this screen belongs to.
    readonly property string space: "learn"
    readonly property bool walking: AppShell.learnWalkthrough
    readonly property string openGuide: Guides.isGuide(AppShell.openGuide) ? AppShell.openGuide : ""

    // Finishing or leaving it shows whatever was there before.
    Loader {
        anchors.fill: parent
        active: learn.walking
        focus: active
        sourceComponent: WalkthroughView {
            embedded: true
            onFinish: AppShell.learnWalkthrough = false
            onExit: AppShell.learnWalkthrough = false
        }
    }

    // Made each time it shows, so the setup card catches up on the habits.
    Loader {
        anchors.fill: parent
        active: !learn.walking && learn.openGuide === ""
        sourceComponent: GuideList {}
    }

    // A fresh page for every guide, never one updated in place.
    Repeater {
        model: learn.walking || learn.openGuide === "" ? [] : [learn.openGuide]
        delegate: GuideDetail {
            required property string modelData
            width: parent ? parent.width : 0
            height: parent ? parent.height : 0
            guideId: modelData
        }
    }
}
