import QtQuick
import Nimbrel

// A start into Tidy from the weekly routine.
ActionCard {
    objectName: "startTidyCard"
    symbol: "sparkles"
    title: qsTr("Or start right now")

    CardText {
        text: qsTr("Nimbrel does the renaming and sorting for you. You check the preview first.")
    }
    TidyLink {
        kind: "start"
    }
}
