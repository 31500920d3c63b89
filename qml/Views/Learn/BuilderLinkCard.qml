import QtQuick
import Nimbrel

// "Make it yours": the own-structure builder, or how a good name works.
ActionCard {
    objectName: "builderLinkCard"
    symbol: "slider.horizontal.3"
    title: qsTr("Make it yours")

    CardText {
        text: qsTr("Prefer a different order, or your own folders? Nimbrel can use them for every cleanup.")
    }
    Row {
        spacing: 16
        TidyLink {
            id: builderLink
            kind: "builder"
        }
        TextActionButton {
            objectName: "goodNameLink"
            anchors.verticalCenter: builderLink.verticalCenter
            text: qsTr("How a good name works")
            trailingSymbol: "arrow.right"
            onClicked: AppShell.showGuide("goodName")
        }
    }
}
