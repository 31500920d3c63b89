pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Nimbrel

// The folder system for this cleanup: the suggestion and why it fits, the
// five tabs with a preview of the folders, the naming style (or the own
// structure's editor), and the way on to the preview. Only the session's
// choice changes here, never the stored default.
Screen {
    id: screen

    objectName: "setupView"
    maxWidth: 620

    SetupScreenModel {
        id: setup
        session: Session
    }

    component SystemTab: AbstractButton {
        id: tab

        required property int index
        required property string tabId
        required property string title
        required property bool suggested
        required property bool selected
        required property string key
        required property string accessibleName

        objectName: "tab_" + tabId
        // Five equal shares of the row, whatever each title's length.
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        hoverEnabled: true
        leftPadding: 10
        rightPadding: 10
        implicitHeight: Math.max(34, implicitContentHeight + 8)
        Accessible.role: Accessible.PageTab
        Accessible.name: accessibleName
        Accessible.selectable: true
        Accessible.selected: selected
        Accessible.description: ShortcutTexts.hint(key)
        Accessible.onPressAction: tab.clicked()
        readonly property bool accessibleLeaf: true
        Component.onCompleted: AccessibleLeaves.adopt(tab)

        readonly property font titleFont: NimbrelFont.system(13, selected ? Font.DemiBold : Font.Medium)
        // Measured out here: the row below is built late, so nothing in it can be named.
        TextMetrics {
            id: titleMetrics
            font: tab.titleFont
            text: tab.title
        }

        contentItem: RowLayout {
            spacing: 6
            Text {
                objectName: "tabTitle"
                // The title gives way only when even its key cap has gone.
                Layout.preferredWidth: implicitWidth
                Layout.minimumWidth: 0
                elide: Text.ElideRight
                text: tab.title
                font: tab.titleFont
                color: tab.selected ? NimbrelPalette.white : NimbrelPalette.ink
                Behavior on color {
                    ColorAnimation { duration: Motion.hover; easing.type: Easing.BezierSpline; easing.bezierCurve: Motion.easeOutCurve }
                }
            }
            SymbolIcon {
                Layout.minimumWidth: implicitWidth
                visible: tab.suggested
                symbol: "star.fill"
                size: 9
                color: tab.selected ? NimbrelPalette.white : NimbrelPalette.ink
            }
            Item { Layout.fillWidth: true; Layout.minimumWidth: 2 }
            KeyCap {
                objectName: "tabKey"
                // A tab too narrow for its title and cap shows the title: the
                // keys are also named in the hint below the screen.
                visible: App.settings.showKeyboardShortcuts
                         && tab.availableWidth >= Math.ceil(titleMetrics.advanceWidth) + implicitWidth + (tab.suggested ? 35 : 20)
                Layout.minimumWidth: implicitWidth
                label: tab.key
                whiteOnGreen: tab.selected
            }
        }
        background: Rectangle {
            radius: 9
            color: tab.selected ? NimbrelPalette.green : tab.hovered ? NimbrelPalette.softGreen : NimbrelPalette.cream
            border.width: 1
            border.color: tab.selected ? NimbrelPalette.clear : NimbrelPalette.line
            Behavior on color {
                ColorAnimation { duration: Motion.hover; easing.type: Easing.BezierSpline; easing.bezierCurve: Motion.easeOutCurve }
            }
            FocusRing {
                objectName: "focusRing"
                cornerRadius: 9
                shown: tab.visualFocus
            }
        }
        ButtonShortcut {
            button: tab
            keys: tab.key
        }
    }

    footer: ActionBar {
        leading: [
            SecondaryButton {
                objectName: "setupBack"
                text: qsTr("Back")
                shortcut: "Escape"
                onClicked: setup.back()
            },
            HintText {
                text: qsTr("Press 1 to 4 to look at each system")
                symbol: "keyboard"
            }
        ]
        PrimaryButton {
            objectName: "previewChanges"
            text: qsTr("Preview the changes")
            shortcut: "Return"
            enabled: setup.canPreview
            onClicked: setup.preview()
        }
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 22

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 8
            Text {
                Layout.fillWidth: true
                text: qsTr("A system that fits how you work")
                font: NimbrelFont.title
                color: NimbrelPalette.ink
                wrapMode: Text.Wrap
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            Text {
                Layout.fillWidth: true
                text: qsTr("Based on your answers and what Nimbrel found. Nothing has been changed.")
                font: NimbrelFont.lead
                color: NimbrelPalette.secondaryInk
                wrapMode: Text.Wrap
            }
        }

        Card {
            objectName: "suggestionCard"
            Layout.fillWidth: true
            visible: setup.hasSuggestion
            fill: NimbrelPalette.softGreen

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 6
                Text {
                    text: qsTr("SUGGESTED FOR YOU")
                    font: NimbrelFont.system(11, Font.DemiBold)
                    color: NimbrelPalette.greenText
                    Accessible.role: Accessible.StaticText
                    Accessible.name: qsTr("Suggested for you")
                }
                Text {
                    objectName: "suggestionTitle"
                    Layout.fillWidth: true
                    text: setup.suggestionTitle
                    font: NimbrelFont.system(24, Font.DemiBold)
                    color: NimbrelPalette.ink
                    wrapMode: Text.Wrap
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                Text {
                    Layout.fillWidth: true
                    text: setup.suggestionDescription
                    font: NimbrelFont.body
                    color: NimbrelPalette.secondaryInk
                    wrapMode: Text.Wrap
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
        }

        Card {
            objectName: "whyCard"
            Layout.fillWidth: true
            visible: setup.hasSuggestion

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 12
                Text {
                    text: qsTr("Why this fits you")
                    font: NimbrelFont.heading
                    color: NimbrelPalette.ink
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                Repeater {
                    model: setup.reasons
                    RowLayout {
                        id: reasonRow
                        required property string modelData
                        Layout.fillWidth: true
                        spacing: 10
                        SymbolIcon {
                            Layout.alignment: Qt.AlignTop
                            Layout.topMargin: 3
                            symbol: "checkmark"
                            size: 11
                            font.weight: Font.Bold
                            color: NimbrelPalette.green
                        }
                        Text {
                            Layout.fillWidth: true
                            text: reasonRow.modelData
                            font: NimbrelFont.body
                            color: NimbrelPalette.ink
                            wrapMode: Text.Wrap
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                        }
                    }
                }
            }
        }

        Card {
            objectName: "treeCard"
            Layout.fillWidth: true
            visible: setup.hasSuggestion

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 14

                Text {
                    text: qsTr("Your folders")
                    font: NimbrelFont.heading
                    color: NimbrelPalette.ink
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 8
                    Repeater {
                        model: setup.tabs
                        delegate: SystemTab {
                            id: systemTab
                            onClicked: setup.pressTab(systemTab.index)
                        }
                    }
                }
                Text {
                    objectName: "treeCaption"
                    Layout.fillWidth: true
                    text: setup.caption
                    font: NimbrelFont.caption
                    color: NimbrelPalette.secondaryInk
                    wrapMode: Text.Wrap
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
                Rectangle {
                    id: treeBox

                    readonly property string identity: setup.treeIdentity

                    Layout.fillWidth: true
                    implicitHeight: tree.implicitHeight + 28
                    radius: 12
                    color: NimbrelPalette.cream
                    clip: true
                    onIdentityChanged: swapIn.restart()

                    Column {
                        id: tree

                        property real shift: 0

                        objectName: "tree"
                        x: 14
                        y: 14 + shift
                        width: parent.width - 28
                        spacing: 6

                        Repeater {
                            model: setup.treeRows
                            delegate: RowLayout {
                                id: treeRow
                                required property string name
                                required property string note
                                required property bool hasNote
                                required property int depth

                                x: treeRow.depth * 22
                                width: tree.width - x
                                spacing: 8
                                Accessible.role: Accessible.StaticText
                                Accessible.name: treeRow.hasNote ? treeRow.name + ", " + treeRow.note : treeRow.name
                                SymbolIcon {
                                    Layout.alignment: Qt.AlignBaseline
                                    symbol: treeRow.depth === 0 ? "folder.fill" : "folder"
                                    size: 12
                                    color: NimbrelPalette.green
                                }
                                Text {
                                    Layout.alignment: Qt.AlignBaseline
                                    text: treeRow.name
                                    textFormat: Text.PlainText
                                    font: NimbrelFont.system(13, treeRow.depth === 0 ? Font.DemiBold : Font.Normal)
                                    color: NimbrelPalette.ink
                                }
                                Text {
                                    Layout.alignment: Qt.AlignBaseline
                                    Layout.fillWidth: true
                                    // Holds the rest of the line even without a note.
                                    text: treeRow.hasNote ? treeRow.note : ""
                                    textFormat: Text.PlainText
                                    font: NimbrelFont.caption
                                    color: NimbrelPalette.secondaryInk
                                    wrapMode: Text.Wrap
                                    maximumLineCount: 2
                                    elide: Text.ElideRight
                                }
                            }
                        }
                    }

                    // Another system is a new tree: it fades in and settles
                    // from a little lower.
                    ParallelAnimation {
                        id: swapIn
                        NumberAnimation {
                            target: tree
                            property: "opacity"
                            from: 0
                            to: 1
                            duration: Motion.springDuration(0.25)
                            easing.type: Easing.BezierSpline
                            easing.bezierCurve: Motion.springCurve
                        }
                        NumberAnimation {
                            target: tree
                            property: "shift"
                            from: Motion.reduceMotion ? 0 : 6
                            to: 0
                            duration: Motion.springDuration(0.25)
                            easing.type: Easing.BezierSpline
                            easing.bezierCurve: Motion.springCurve
                        }
                    }
                }
            }
        }

        // The own structure's editor stands where the naming card was.
        StructureBuilder {
            id: ownStructure
            Layout.fillWidth: true
            visible: setup.hasSuggestion && setup.showsBuilder
            onVisibleChanged: if (visible) fadeIn.restart()
            NumberAnimation {
                id: fadeIn
                target: ownStructure
                property: "opacity"
                from: 0
                to: 1
                duration: Motion.quick
                easing.type: Easing.BezierSpline
                easing.bezierCurve: Motion.easeOutCurve
            }
        }

        Card {
            objectName: "namingCard"
            Layout.fillWidth: true
            visible: setup.hasSuggestion && !setup.showsBuilder

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 12

                Text {
                    text: qsTr("Naming style")
                    font: NimbrelFont.heading
                    color: NimbrelPalette.ink
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                Text {
                    Layout.fillWidth: true
                    text: qsTr("Date first, then a plain name. Underscores between parts, no spaces: 2026-11-08_Offer_v2.docx")
                    font: NimbrelFont.body
                    color: NimbrelPalette.secondaryInk
                    wrapMode: Text.Wrap
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 10
                    Repeater {
                        model: setup.examples
                        delegate: ColumnLayout {
                            id: exampleRow
                            required property string currentName
                            required property string proposedName

                            Layout.fillWidth: true
                            spacing: 2
                            Accessible.role: Accessible.StaticText
                            Accessible.name: exampleRow.currentName + " \u2192 " + exampleRow.proposedName
                            Text {
                                Layout.fillWidth: true
                                text: exampleRow.currentName
                                textFormat: Text.PlainText
                                elide: Text.ElideMiddle
                                font: NimbrelFont.mono(12)
                                color: NimbrelPalette.secondaryInk
                            }
                            RowLayout {
                                Layout.fillWidth: true
                                spacing: 6
                                SymbolIcon {
                                    symbol: "arrow.right"
                                    size: 10
                                    font.weight: Font.Bold
                                    color: NimbrelPalette.greenText
                                }
                                Text {
                                    Layout.fillWidth: true
                                    text: exampleRow.proposedName
                                    textFormat: Text.PlainText
                                    elide: Text.ElideMiddle
                                    font: NimbrelFont.mono(12, Font.DemiBold)
                                    color: NimbrelPalette.greenText
                                }
                            }
                        }
                    }
                }
                Text {
                    Layout.fillWidth: true
                    text: setup.examplesFootnote
                    font: NimbrelFont.caption
                    color: NimbrelPalette.secondaryInk
                    wrapMode: Text.Wrap
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
        }
    }
}
