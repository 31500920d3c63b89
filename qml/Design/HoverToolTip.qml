import QtQuick
import Nimbrel

// A tooltip made only while `shown`: one in every row of a long list would
// weigh on each row built while scrolling.
Loader {
    id: hoverTip

    property string text
    property bool shown

    active: shown
    // qmllint disable unqualified
    sourceComponent: NimbrelToolTip {
        visible: true
        text: hoverTip.text
    }
    // qmllint enable unqualified
}
