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

    // The list is one Tab stop: only its current row takes Tab, and the
    // arrows move between rows (the list's keys).
    activeFocusOnTab: ListView.isCurrentItem || activeFocus
    Accessible.role: Accessible.ListItem
    Accessible.name: AccessibleLeaves.joined([currentName,
                                              hasDestination ? qsTr("goes to %1").arg(goesTo) : goesTo,
                                              tagText, secondLine], ", ")
    Accessible.focusable: true
    Accessible.focused: activeFocus

    onActiveFocusChanged: {
        if (activeFocus && ListView.view)
            ListView.view.positionViewAtIndex(index, ListView.Contain)
    }
    Keys.onShortcutOverride: event => event.accepted = row.activeFocus
        && (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space)
    Keys.onSpacePressed: preview.setIncluded(url, !included)
    Keys.onReturnPressed: editName()
    Keys.onEnterPressed: editName()

    // A new name is taken into the field only while nobody is typing in it.
    onNewNameChanged: {
        if (!field.activeFocus)
            showName(newName)
    }
    Component.onCompleted: showName(newName)
    ListView.onReused: showName(newName)

    // Shown from its start, where the date is; the end shows while typing.
    function showName(name) {
        field.text = name
        field.cursorPosition = 0
    }
    function commitName() {
        field.text = preview.setName(url, field.text)
    }
    function editName() {
        if (!field.enabled)
            return
        field.forceActiveFocus(Qt.TabFocusReason)
        field.selectAll()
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
    // Inside the row: the rows above and below would cover a ring outside it.
    FocusRing {
        objectName: "rowFocusRing"
        anchors.margins: 3
        cornerRadius: 6
        shown: row.activeFocus
    }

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
                // The row takes the keys: Space flips this box.
                focusPolicy: Qt.NoFocus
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
                id: currentText
                objectName: "currentName"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                // Cut in the middle over two lines, so the extension and the
                // end of the name still show. The font's letters are all one
                // width, so a line holds a known number of them.
                readonly property int fits: 2 * Math.max(1, Math.floor(width / letter.advanceWidth))
                text: row.currentName.length <= fits ? row.currentName
                    : row.currentName.slice(0, Math.ceil((fits - 1) / 2)) + "\u2026"
                      + row.currentName.slice(row.currentName.length - Math.floor((fits - 1) / 2))
                textFormat: Text.PlainText
                font: NimbrelFont.mono(12)
                color: NimbrelPalette.ink
                wrapMode: Text.WrapAnywhere
                maximumLineCount: 2
                elide: Text.ElideRight
                Accessible.name: row.currentName
                TextMetrics {
                    id: letter
                    font: currentText.font
                    text: "M"
                }
            }
            TextField {
                id: field
                objectName: "nameField"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                enabled: row.preview.rename && row.included
                readOnly: !enabled
                activeFocusOnTab: false
                placeholderText: qsTr("New name")
                font: NimbrelFont.mono(12)
                color: NimbrelPalette.ink
                selectByMouse: true
                leftPadding: 6
                rightPadding: 6
                topPadding: 4
                bottomPadding: 4
                Accessible.role: Accessible.EditableText
                Accessible.name: qsTr("New name")
                Accessible.readOnly: !enabled
                Accessible.editable: enabled
                // Qt Quick tells a screen reader a greyed-out field is enabled:
                // while it takes no typing it is a leaf, which says so.
                readonly property bool accessibleLeaf: !enabled
                readonly property string accessibleValue: text
                onAccessibleLeafChanged: AccessibleLeaves.adopt(field)
                Component.onCompleted: AccessibleLeaves.adopt(field)
                Keys.onShortcutOverride: event => event.accepted = event.key === Qt.Key_Escape
                // Escape leaves the name as it was and goes back to the row.
                Keys.onEscapePressed: {
                    row.showName(row.newName)
                    row.forceActiveFocus(Qt.TabFocusReason)
                }
                background: Rectangle {
                    radius: 5
                    color: field.enabled ? NimbrelPalette.card : NimbrelPalette.cream
                    border.width: 1
                    border.color: field.activeFocus ? NimbrelPalette.green : NimbrelPalette.line
                }
                onAccepted: row.commitName()
                onActiveFocusChanged: {
                    if (activeFocus) {
                        if (row.ListView.view)
                            row.ListView.view.currentIndex = row.index
                    } else {
                        row.commitName()
                        cursorPosition = 0
                    }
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
