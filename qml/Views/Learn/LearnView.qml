import QtQuick
import Nimbrel

// The Learn space: the guide list, or the page of the open guide.
Item {
    id: learn

    // The space this screen belongs to.
    readonly property string space: "learn"
    readonly property string openGuide: Guides.isGuide(AppShell.openGuide) ? AppShell.openGuide : ""

    // Made each time it shows, so the setup card catches up on the habits.
    Loader {
        anchors.fill: parent
        active: learn.openGuide === ""
        sourceComponent: GuideList {}
    }

    // A fresh page for every guide, never one updated in place.
    Repeater {
        model: learn.openGuide === "" ? [] : [learn.openGuide]
        delegate: GuideDetail {
            required property string modelData
            width: parent ? parent.width : 0
            height: parent ? parent.height : 0
            guideId: modelData
        }
    }
}
