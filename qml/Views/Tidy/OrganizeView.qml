import QtQuick
import QtQuick.Controls.Basic
import Nimbrel

// The preview: every planned rename and move, before anything changes on
// disk. The page scrolls as one list so that only the rows on screen are
// built, however many files the folder holds.
Item {
    id: view

    objectName: "organizeView"
    // The screen's model, made and filled before the screen (see the flow);
    // it goes with the screen.
    required property PreviewScreenModel preview
    readonly property bool confirming: confirm.item !== null && (confirm.item as ApplyConfirmDialog).opened
    readonly property real pageWidth: Math.max(0, Math.min(920, width - 64))

    Component.onDestruction: view.preview.destroy()

    AppBackground {
        anchors.fill: parent
    }

    // Anchored rather than laid out: the list has its size as it is made, so
    // its first rows are made with the screen, between frames.
    ListView {
        id: table
        objectName: "planTable"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: actions.top
        clip: true
        model: view.preview.rows
        reuseItems: true
        bottomMargin: 28
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        // The arrows move between rows, made or not, and the row that
        // gets the focus is scrolled into view.
        keyNavigationEnabled: false
        function moveTo(index) {
            if (count === 0)
                return
            currentIndex = Math.max(0, Math.min(count - 1, index))
            positionViewAtIndex(currentIndex, ListView.Contain)
            userScrolled = true
        }
        Keys.onUpPressed: moveTo(currentIndex - 1)
        Keys.onDownPressed: moveTo(currentIndex + 1)
        Keys.onPressed: event => {
            const page = Math.max(1, Math.floor(height / 60))
            if (event.key === Qt.Key_Home)
                moveTo(0)
            else if (event.key === Qt.Key_End)
                moveTo(count - 1)
            else if (event.key === Qt.Key_PageUp)
                moveTo(currentIndex - page)
            else if (event.key === Qt.Key_PageDown)
                moveTo(currentIndex + page)
            else
                return
            event.accepted = true
        }

        // Until the user scrolls, the page stays at its top while the
        // cards above the table settle their heights. Moving the view
        // waits for the heights to settle, so none is read half-made.
        property bool userScrolled: false
        onMovementStarted: userScrolled = true
        function keepTop() {
            if (userScrolled)
                return
            // The top is the list's origin, above its header, once its
            // pending changes are laid out. positionViewAtBeginning() could
            // land on the first row, under the header, and made every row
            // on screen anew even when the list was at the top already.
            forceLayout()
            if (!atYBeginning)
                contentY = originY
        }
        onCountChanged: settleTop.restart()
        Timer {
            id: settleTop
            interval: 0
            onTriggered: table.keepTop()
        }

        // The page's pieces are built by the list, outside this file's
        // scope; they reach the screen's model and sizes by id.
        // qmllint disable unqualified
        header: Item {
            width: table.width
            implicitHeight: top.implicitHeight + 52
            onImplicitHeightChanged: settleTop.restart()
            PreviewTop {
                id: top
                x: (table.width - width) / 2
                y: 52
                width: view.pageWidth
                preview: view.preview
                keysActive: !view.confirming
            }
        }
        section.property: "section"
        section.delegate: Item {
            id: sectionItem
            required property string section
            width: table.width
            implicitHeight: sectionHeader.implicitHeight
            PlanSectionHeader {
                id: sectionHeader
                x: (table.width - width) / 2
                width: view.pageWidth
                section: sectionItem.section
                preview: view.preview
            }
        }
        delegate: PlanRow {
            x: (table.width - width) / 2
            width: view.pageWidth
            preview: view.preview
        }
        // qmllint enable unqualified
    }

    ActionBar {
        id: actions
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        leading: [
            SecondaryButton {
                objectName: "previewBack"
                text: qsTr("Back")
                shortcut: "Ctrl+["
                enabled: !view.confirming
                onClicked: view.preview.back()
            },
            HintText {
                anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                text: qsTr("Nothing is ever deleted, and you can undo the whole cleanup in one click.")
            }
        ]
        Spinner {
            objectName: "applyProgress"
            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
            implicitWidth: 20
            implicitHeight: 20
            visible: view.preview.isWorking
            running: visible
        }
        PrimaryButton {
            objectName: "applyButton"
            text: view.preview.applyTitle
            shortcut: "Ctrl+Return"
            enabled: view.preview.canApply && !view.confirming
            onClicked: {
                if (!view.preview.requestApply())
                    return
                confirm.active = true
                const dialog = confirm.item as ApplyConfirmDialog
                dialog.open()
            }
        }
    }

    // The confirmation is made the first time it is asked for.
    Loader {
        id: confirm
        anchors.fill: parent
        active: false
        // qmllint disable unqualified
        sourceComponent: ApplyConfirmDialog {
            preview: view.preview
        }
        // qmllint enable unqualified
    }
}
