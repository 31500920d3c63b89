pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Nimbrel

// The editor of the user's own structure: the folders card, then how files
// are named. Every edit goes through the builder model, which writes the
// whole structure back into the session; the session saves it.
ColumnLayout {
    id: view

    objectName: "structureBuilder"
    spacing: 22

    StructureBuilderModel {
        id: editor
        session: Session
        shell: AppShell
    }

    Card {
        Layout.fillWidth: true

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 14

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 4
                Text {
                    text: qsTr("Edit your folders")
                    font: NimbrelFont.heading
                    color: NimbrelPalette.ink
                }
                Text {
                    Layout.fillWidth: true
                    text: qsTr("Name them your way and choose what goes where. Nimbrel creates them only when you confirm the preview.")
                    font: NimbrelFont.caption
                    color: NimbrelPalette.secondaryInk
                    wrapMode: Text.Wrap
                }
            }

            // A Column, not a layout: rows move when folders are reordered.
            Column {
                id: folderColumn
                Layout.fillWidth: true
                spacing: 8
                Repeater {
                    model: editor.folders
                    delegate: StructureFolderRow {
                        width: folderColumn.width
                        builder: editor
                    }
                }
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 10
                SecondaryButton {
                    objectName: "addFolder"
                    text: qsTr("Add a folder")
                    enabled: editor.canAdd
                    onClicked: editor.addFolder()
                }
                Text {
                    visible: editor.capNote !== ""
                    text: editor.capNote
                    font: NimbrelFont.caption
                    color: NimbrelPalette.secondaryInk
                }
                Item { Layout.fillWidth: true }
                TextActionButton {
                    objectName: "startAgain"
                    text: qsTr("Start again from the suggestion")
                    onClicked: editor.startAgain()
                }
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 10
                Switch {
                    id: yearSwitch
                    objectName: "yearFolders"
                    checked: editor.yearFolders
                    onToggled: editor.yearFolders = checked
                    Accessible.role: Accessible.CheckBox
                    Accessible.name: qsTr("A year folder inside each")
                    Accessible.checkable: true
                    Accessible.checked: yearSwitch.checked
                    Accessible.onPressAction: yearSwitch.flip()
                    Accessible.onToggleAction: yearSwitch.flip()
                    readonly property bool accessibleLeaf: true
                    Component.onCompleted: AccessibleLeaves.adopt(yearSwitch)
                    function flip() {
                        yearSwitch.toggle()
                        yearSwitch.toggled()
                    }
                    indicator: Rectangle {
                        x: yearSwitch.leftPadding
                        y: yearSwitch.topPadding + (yearSwitch.availableHeight - height) / 2
                        implicitWidth: 30
                        implicitHeight: 18
                        radius: height / 2
                        color: yearSwitch.checked ? NimbrelPalette.green : NimbrelPalette.withOpacity(NimbrelPalette.ink, 0.15)
                        FocusRing {
                            objectName: "focusRing"
                            cornerRadius: parent.radius
                            shown: yearSwitch.visualFocus
                        }
                        Rectangle {
                            x: yearSwitch.checked ? parent.width - width - 2 : 2
                            anchors.verticalCenter: parent.verticalCenter
                            width: 14
                            height: 14
                            radius: 7
                            color: NimbrelPalette.white
                            Behavior on x {
                                NumberAnimation { duration: Motion.hover; easing.type: Easing.BezierSpline; easing.bezierCurve: Motion.easeOutCurve }
                            }
                        }
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Text {
                        text: qsTr("A year folder inside each")
                        font: NimbrelFont.body
                        color: NimbrelPalette.ink
                    }
                    Text {
                        Layout.fillWidth: true
                        text: qsTr("Invoices/2026, Invoices/2025 \u2026 keeps long-lived folders short.")
                        font: NimbrelFont.caption
                        color: NimbrelPalette.secondaryInk
                        wrapMode: Text.Wrap
                    }
                }
            }
        }
    }

    Card {
        Layout.fillWidth: true

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 14

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 4
                Text {
                    text: qsTr("How files are named")
                    font: NimbrelFont.heading
                    color: NimbrelPalette.ink
                }
                Text {
                    Layout.fillWidth: true
                    text: qsTr("Pick the pieces and their order. \u201CWhat it is\u201D always stays in, so every name says something.")
                    font: NimbrelFont.caption
                    color: NimbrelPalette.secondaryInk
                    wrapMode: Text.Wrap
                }
            }

            // Rows move as parts are reordered, so a Column rather than a layout.
            Column {
                id: partColumn
                Layout.fillWidth: true
                spacing: 6
                Repeater {
                    model: editor.parts
                    delegate: Rectangle {
                        id: partRow

                        required property string part
                        required property string label
                        required property string sample
                        required property bool included
                        required property int position
                        required property bool canMoveEarlier
                        required property bool canMoveLater
                        required property bool locked

                        objectName: "part_" + partRow.part
                        width: partColumn.width
                        implicitHeight: partLine.implicitHeight + 8
                        radius: 8
                        color: partRow.included ? NimbrelPalette.cream : NimbrelPalette.clear

                        RowLayout {
                            id: partLine
                            anchors.fill: parent
                            anchors.leftMargin: 10
                            anchors.rightMargin: 10
                            anchors.topMargin: 4
                            anchors.bottomMargin: 4
                            spacing: 10

                            CheckBox {
                                id: partCheck
                                indicator: StructureCheckMark { control: partCheck }
                                objectName: "partCheck_" + partRow.part
                                checked: partRow.included
                                enabled: !partRow.locked
                                Accessible.name: partRow.label
                                onToggled: editor.setPart(partRow.part, checked)
                                Accessible.role: Accessible.CheckBox
                                Accessible.checkable: true
                                Accessible.checked: partCheck.checked
                                Accessible.onPressAction: partCheck.flip()
                                Accessible.onToggleAction: partCheck.flip()
                                readonly property bool accessibleLeaf: true
                                Component.onCompleted: AccessibleLeaves.adopt(partCheck)
                                function flip() {
                                    partCheck.toggle()
                                    partCheck.toggled()
                                }
                                contentItem: RowLayout {
                                    spacing: 8
                                    Text {
                                        leftPadding: partCheck.indicator.width + partCheck.spacing
                                        text: partRow.label
                                        font: NimbrelFont.body
                                        color: partRow.included ? NimbrelPalette.ink : NimbrelPalette.secondaryInk
                                    }
                                    Text {
                                        text: partRow.sample
                                        font: NimbrelFont.mono(12)
                                        color: NimbrelPalette.secondaryInk
                                    }
                                }
                            }
                            Item { Layout.fillWidth: true }
                            StructureIconButton {
                                visible: partRow.included
                                symbol: "arrow.up"
                                label: qsTr("Move %1 earlier").arg(partRow.label)
                                enabled: partRow.canMoveEarlier
                                onClicked: editor.movePart(partRow.position, -1)
                            }
                            StructureIconButton {
                                visible: partRow.included
                                symbol: "arrow.down"
                                label: qsTr("Move %1 later").arg(partRow.label)
                                enabled: partRow.canMoveLater
                                onClicked: editor.movePart(partRow.position, 1)
                            }
                        }
                    }
                }
            }

            Rectangle {
                Layout.fillWidth: true
                implicitHeight: example.implicitHeight + 24
                radius: 10
                color: NimbrelPalette.softGreen

                ColumnLayout {
                    id: example
                    anchors.fill: parent
                    anchors.margins: 12
                    spacing: 6

                    Text {
                        text: qsTr("LIVE EXAMPLE")
                        font: NimbrelFont.system(11, Font.DemiBold)
                        color: NimbrelPalette.secondaryInk
                    }
                    TextEdit {
                        id: sampleText
                        objectName: "sampleName"
                        Layout.fillWidth: true
                        text: editor.sampleName
                        textFormat: TextEdit.PlainText
                        readOnly: true
                        selectByMouse: true
                        wrapMode: TextEdit.Wrap
                        font: NimbrelFont.mono(15, Font.DemiBold)
                        color: NimbrelPalette.greenText
                        Accessible.name: qsTr("Example name: %1").arg(text)
                        onTextChanged: fadeIn.restart()
                        NumberAnimation {
                            id: fadeIn
                            target: sampleText
                            property: "opacity"
                            from: 0
                            to: 1
                            duration: Motion.quick
                            easing.type: Easing.BezierSpline
                            easing.bezierCurve: Motion.easeOutCurve
                        }
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        visible: editor.hasFileExample
                        spacing: 6
                        Accessible.role: Accessible.StaticText
                        Accessible.name: editor.fileExampleName + " \u2192 " + editor.fileExampleRenamed
                        Text {
                            Layout.fillWidth: true
                            Layout.maximumWidth: implicitWidth
                            text: editor.fileExampleName
                            textFormat: Text.PlainText
                            elide: Text.ElideMiddle
                            font: NimbrelFont.mono(12)
                            color: NimbrelPalette.secondaryInk
                            Accessible.ignored: true
                        }
                        SymbolIcon {
                            symbol: "arrow.right"
                            size: 9
                            font.weight: Font.Bold
                            color: NimbrelPalette.greenText
                        }
                        Text {
                            Layout.fillWidth: true
                            text: editor.fileExampleRenamed
                            textFormat: Text.PlainText
                            elide: Text.ElideMiddle
                            font: NimbrelFont.mono(12)
                            color: NimbrelPalette.greenText
                            Accessible.ignored: true
                        }
                    }
                }
            }

            TextActionButton {
                objectName: "namingGuide"
                text: qsTr("Why the date comes first, and what eggs have to do with it")
                trailingSymbol: "arrow.right"
                onClicked: editor.openNamingGuide()
            }
        }
    }
}
