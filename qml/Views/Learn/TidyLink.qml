import QtQuick
import Nimbrel

// Leaves Learn for Tidy: a new cleanup, the one under way, or the builder.
SecondaryButton {
    id: link

    // "start" or "builder".
    property string kind: "start"

    objectName: "tidyLink_" + kind
    text: linkModel.label
    Accessible.description: qsTr("Leaves Learn and opens Tidy")
    onClicked: linkModel.go()

    TidyLinkModel {
        id: linkModel
        session: Session
        shell: AppShell
        kind: link.kind
    }

    contentItem: Row {
        spacing: 6
        KeyLabel {
            anchors.verticalCenter: parent.verticalCenter
            title: link.text
            font: NimbrelFont.system(13, Font.Medium)
            color: NimbrelPalette.ink
        }
        SymbolIcon {
            anchors.verticalCenter: parent.verticalCenter
            symbol: "arrow.right"
            size: 12
            color: NimbrelPalette.ink
        }
    }
}
