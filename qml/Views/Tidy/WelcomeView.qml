import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Nimbrel

// The first step of every cleanup: a greeting, the newest cleanup, the
// privacy promise and "Tidy a folder".
Screen {
    id: welcome

    // The space this screen belongs to.
    readonly property string space: "cleanup"

    maxWidth: 640
    glow: true

    WelcomeScreenModel {
        id: welcomeModel
        session: Session
        shell: AppShell
    }
    // Every time the step appears; the card follows when the journals are read.
    Component.onCompleted: welcomeModel.reload()

    // A positioner, not a layout: the card joins the stack after the first
    // layout, and the rows below must move down for it.
    Column {
        Layout.fillWidth: true
        spacing: 28

        Reveal {
            order: 0
            NimbrelMark {
                objectName: "welcomeMark"
                size: 64
                appIcon: true
            }
        }

        Reveal {
            order: 1
            width: parent.width
            ColumnLayout {
                width: parent.width
                spacing: 12
                Text {
                    objectName: "welcomeTitle"
                    Layout.fillWidth: true
                    text: qsTr("Welcome back")
                    font: NimbrelFont.hero
                    color: NimbrelPalette.ink
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                Text {
                    Layout.fillWidth: true
                    text: qsTr("Pick a folder and Nimbrel shows you the whole plan before anything changes.")
                    font: NimbrelFont.lead
                    color: NimbrelPalette.secondaryInk
                    wrapMode: Text.Wrap
                }
            }
        }

        // Appears once the journals are read, after the greeting.
        Reveal {
            order: 2
            width: parent.width
            visible: welcomeModel.hasLastCleanup
            LastCleanupCard {
                objectName: "lastCleanupCard"
                width: parent.width
                model: welcomeModel
            }
        }

        Reveal {
            order: 3
            width: parent.width
            RowLayout {
                objectName: "privacyRow"
                spacing: 6
                SymbolIcon {
                    symbol: "lock"
                    size: 11
                    color: NimbrelPalette.secondaryInk
                }
                Text {
                    text: PlatformWords.privacyRow
                    font: NimbrelFont.caption
                    color: NimbrelPalette.secondaryInk
                }
                ToolButton {
                    id: infoButton
                    objectName: "privacyInfoButton"
                    padding: 2
                    Accessible.name: qsTr("More about privacy")
                    Accessible.onPressAction: infoButton.clicked()
                    readonly property bool accessibleLeaf: true
                    Component.onCompleted: AccessibleLeaves.adopt(infoButton)
                    contentItem: SymbolIcon {
                        symbol: "info.circle"
                        size: 12
                        color: NimbrelPalette.secondaryInk
                    }
                    background: Item {}
                    onClicked: privacy.opened ? privacy.close() : privacy.open()

                    Popup {
                        id: privacy
                        objectName: "privacyPopover"
                        x: -width / 2
                        // Above the button, its arrow pointing down at it; below
                        // when the window leaves too little room above, rather
                        // than squeezed against the window's top edge.
                        property real roomAbove: 0
                        onAboutToShow: roomAbove = infoButton.mapToItem(null, 0, 0).y
                        // The text wraps to the popover's width after it opens.
                        y: roomAbove >= implicitHeight + 8 ? -implicitHeight - 8 : infoButton.height + 8
                        width: 560
                        padding: 16
                        // Takes the focus while open, so Escape reaches it.
                        focus: true
                        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
                        background: Rectangle {
                            radius: 12
                            color: NimbrelPalette.cream
                            border.color: NimbrelPalette.line
                        }
                        contentItem: PrivacyCallout {
                            Accessible.role: Accessible.Grouping
                            Accessible.name: infoButton.Accessible.name
                        }
                    }
                }
            }
        }
    }

    footer: ActionBar {
        leading: [
            HintText {
                text: qsTr("You choose the folders. Takes a few minutes, and you can undo everything.")
            }
        ]
        PrimaryButton {
            objectName: "tidyFolderButton"
            text: qsTr("Tidy a folder")
            shortcut: "Return"
            onClicked: Session.chooseFolders()
        }
    }
}
