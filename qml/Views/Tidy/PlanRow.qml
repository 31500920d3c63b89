import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Nimbrel

// One planned change: include box, current name, editable new name, where
// the file goes, what it was detected as, and at most one note.
Item {
    id: row

    required property PreviewScreenModel preview
    required property int index
    required property string url
    required property string currentName
    required property string newName
    required property string goesTo
    required property bool hasDestination
    required property string tagText
    required property string secondLine
    required property bool included
    required property bool nameEdited
    required property int noteKind
    required property string noteText
    required property string section
    required property bool lastInSection

    readonly property bool check: section === "check"
    readonly property color outline: check ? NimbrelPalette.amberLine : NimbrelPalette.line
    readonly property real outlineWidth: check ? 1.5 : 1
    readonly property alias nameField: field

    objectName: "planRow:" + currentName
    implicitHeight: body.implicitHeight + 20 + (lastInSection ? outlineWidth : 1)

    // A new name is taken into the field only while nobody is typing in it.
    onNewNameChanged: {
        if (!field.activeFocus)
            field.text = newName
    }
    Component.onCompleted: field.text = newName
    ListView.onReused: field.text = newName

    function commitName() {
        preview.setName(url, field.text)
    }

    // The table's sides, and its rounded bottom under the last row.
    Item {
        anchors.fill: parent
        clip: true
        Rectangle {
            y: -20
            width: parent.width
            height: parent.height + (row.lastInSection ? 20 : 40)
            radius: 16
            color: NimbrelPalette.card
            border.width: row.outlineWidth
            border.color: row.outline
        }
        Rectangle {
            anchors.fill: parent
            anchors.leftMargin: row.outlineWidth
            anchors.rightMargin: row.outlineWidth
            anchors.bottomMargin: row.lastInSection ? 8 : 1
            color: hover.hovered ? NimbrelPalette.withOpacity(NimbrelPalette.softGreen, 0.45) : NimbrelPalette.clear
            Behavior on color {
                ColorAnimation { duration: Motion.hover; easing.type: Easing.BezierSpline; easing.bezierCurve: Motion.easeOutCurve }
            }
        }
        Rectangle {
            visible: !row.lastInSection
            anchors.bottom: parent.bottom
            x: row.outlineWidth
            width: parent.width - 2 * row.outlineWidth
            height: 1
            color: NimbrelPalette.withOpacity(NimbrelPalette.line, 0.6)
        }
    }
    HoverHandler { id: hover }

    ColumnLayout {
        id: body
        x: 14
        y: 10
        width: parent.width - 28
        spacing: 6
        opacity: row.included ? 1 : 0.45

        RowLayout {
            Layout.fillWidth: true
            spacing: 12

            CheckBox {
                id: include
                objectName: "include"
                Layout.preferredWidth: 20
                padding: 0
                checked: row.included
                Accessible.name: qsTr("Include")
                Accessible.onToggleAction: include.toggle()
                Accessible.onPressAction: include.toggle()
                onToggled: {
                    row.preview.setIncluded(row.url, checked)
                    checked = Qt.binding(() => row.included)
                }
                indicator: Rectangle {
                    implicitWidth: 16
                    implicitHeight: 16
                    radius: 4
                    color: include.checked ? NimbrelPalette.green : NimbrelPalette.card
                    border.width: 1
                    border.color: include.checked ? NimbrelPalette.green : NimbrelPalette.secondaryInk
                    SymbolIcon {
                        anchors.centerIn: parent
                        visible: include.checked
                        symbol: "checkmark"
                        size: 12
                        color: NimbrelPalette.white
                    }
                }
            }
            Text {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                text: row.currentName
                textFormat: Text.PlainText
                font: NimbrelFont.mono(12)
                color: NimbrelPalette.ink
                wrapMode: Text.WrapAnywhere
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            TextField {
                id: field
                objectName: "nameField"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                enabled: row.preview.rename && row.included
                placeholderText: qsTr("New name")
                font: NimbrelFont.mono(12)
                color: NimbrelPalette.ink
                selectByMouse: true
                leftPadding: 6
                rightPadding: 6
                topPadding: 4
                bottomPadding: 4
                Accessible.name: qsTr("New name")
                background: Rectangle {
                    radius: 5
                    color: field.enabled ? NimbrelPalette.card : NimbrelPalette.cream
                    border.width: 1
                    border.color: field.activeFocus ? NimbrelPalette.green : NimbrelPalette.line
                }
                onAccepted: row.commitName()
                onActiveFocusChanged: {
                    if (!activeFocus)
                        row.commitName()
                }
            }
            Text {
                Layout.preferredWidth: 150
                Layout.maximumWidth: 150
                text: row.goesTo
                textFormat: Text.PlainText
                font: NimbrelFont.system(12)
                color: row.hasDestination ? NimbrelPalette.ink : NimbrelPalette.secondaryInk
                wrapMode: Text.WrapAnywhere
                maximumLineCount: 2
                elide: Text.ElideRight
                HoverHandler { id: goesToHover }
                HoverToolTip {
                    anchors.fill: parent
                    shown: goesToHover.hovered
                    text: row.goesTo
                }
            }
            ColumnLayout {
                Layout.fillWidth: false
                Layout.preferredWidth: 150
                Layout.maximumWidth: 150
                spacing: 1
                Text {
                    Layout.fillWidth: true
                    text: row.tagText
                    font: NimbrelFont.system(12, Font.Medium)
                    color: NimbrelPalette.ink
                    elide: Text.ElideRight
                }
                // Folded away rather than hidden when empty: a line shown
                // later must still be laid out under the tag.
                Text {
                    Layout.fillWidth: true
                    Layout.maximumHeight: row.secondLine === "" ? 0 : Infinity
                    text: row.secondLine
                    textFormat: Text.PlainText
                    font: NimbrelFont.system(11)
                    color: NimbrelPalette.secondaryInk
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
            }
        }

        RowLayout {
            Layout.leftMargin: 32
            Layout.fillWidth: true
            visible: row.noteKind !== PlanTableModel.None
            spacing: 6
            SymbolIcon {
                visible: row.noteKind === PlanTableModel.Warning
                symbol: "exclamationmark.triangle"
                size: 10
                color: NimbrelPalette.amber
                Accessible.ignored: true
            }
            Text {
                Layout.fillWidth: true
                objectName: "note"
                text: row.noteText
                textFormat: Text.PlainText
                font: NimbrelFont.system(11)
                color: row.noteKind === PlanTableModel.Warning ? NimbrelPalette.amber
                     : row.noteKind === PlanTableModel.Edited ? NimbrelPalette.greenText
                     : NimbrelPalette.secondaryInk
                wrapMode: Text.Wrap
            }
        }
    }
}
