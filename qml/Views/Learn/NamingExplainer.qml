pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Nimbrel

// Why a good name puts the date first, year-month-day, with two digits:
// the egg stamp, the pieces of a name, and two sorted demonstrations.
ColumnLayout {
    id: explainer

    // Whether the closing card invites the user to build an own order.
    property bool showTryIt: true

    objectName: "namingExplainer"
    spacing: 32

    component Section: ColumnLayout {
        id: section
        property string title
        property string symbol
        default property alias body: box.cardContent
        spacing: 12
        Row {
            spacing: 8
            SymbolIcon {
                anchors.verticalCenter: parent.verticalCenter
                symbol: section.symbol
                size: 17
                color: NimbrelPalette.ink
            }
            Text {
                text: section.title
                font: NimbrelFont.system(17, Font.DemiBold)
                color: NimbrelPalette.ink
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
        }
        Card {
            id: box
            property alias cardContent: inner.data
            Layout.fillWidth: true
            ColumnLayout {
                id: inner
                Layout.fillWidth: true
                spacing: 12
            }
        }
    }
    component BodyText: Text {
        Layout.fillWidth: true
        wrapMode: Text.Wrap
        font: NimbrelFont.body
        color: NimbrelPalette.ink
    }

    Card {
        Layout.fillWidth: true
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 16
            // Sized from the page's width, which the layout never changes back.
            Item {
                Layout.fillWidth: true
                implicitHeight: egg.height
                EggCodeIllustration {
                    id: egg
                    width: explainer.width - 40
                    height: width * 0.7
                }
            }
            BodyText {
                text: qsTr("Every egg sold in the EU carries a code like this, and it always puts its parts in the same order: how the hens live, then the country, then the farm. From the broad to the specific. That's why anyone, in any country, can read it.")
                lineHeight: (bodyMetrics.height + 2) / bodyMetrics.height
            }
        }
    }
    FontMetrics { id: bodyMetrics; font: NimbrelFont.body }

    Section {
        Layout.fillWidth: true
        title: qsTr("File names work the same way")
        symbol: "doc.text"
        BodyText {
            text: qsTr("A good name keeps the same order every time, from the broad to the specific:")
        }
        NameAnatomy {
            Layout.fillWidth: true
        }
    }

    Section {
        Layout.fillWidth: true
        title: qsTr("Why 2026 comes first, not the day")
        symbol: "arrow.up.arrow.down"
        BodyText {
            text: PlatformWords.sortedInFileManager
        }
        GridLayout {
            id: lists
            Layout.fillWidth: true
            // Side by side where both fit, else one above the other.
            columns: explainer.width - 40 >= 2 * 240 + 12 ? 2 : 1
            columnSpacing: 12
            rowSpacing: 12
            SortedNameList {
                objectName: "dayFirstList"
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                title: qsTr("Day first")
                names: NamingExamples.dayFirst
                good: false
            }
            SortedNameList {
                objectName: "yearFirstList"
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                title: qsTr("Year first")
                names: NamingExamples.yearFirst
                good: true
            }
        }
        BodyText {
            text: qsTr("With the day first, files sort by day of the month, so November lands next to February and 2025 next to 2026. With the year first, sorting by name is sorting by time, with no extra effort. Year-month-day is also the international standard (ISO 8601), so the name reads the same everywhere.")
            lineHeight: (bodyMetrics.height + 2) / bodyMetrics.height
        }
    }

    Section {
        Layout.fillWidth: true
        title: qsTr("Two digits, every time")
        symbol: "number"
        BodyText {
            text: PlatformWords.leadingZeros
        }
        Row {
            spacing: 24
            Repeater {
                model: [
                    { title: qsTr("Without zeros"), names: NamingExamples.withoutZeros, good: false },
                    { title: qsTr("With zeros"), names: NamingExamples.withZeros, good: true }
                ]
                delegate: Column {
                    id: zeroColumn
                    required property var modelData
                    objectName: zeroColumn.modelData.good ? "withZeros" : "withoutZeros"
                    spacing: 4
                    Accessible.role: Accessible.StaticText
                    Accessible.name: zeroColumn.modelData.title + ": " + zeroColumn.modelData.names.join(", ")
                    Row {
                        spacing: 4
                        SymbolIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            symbol: zeroColumn.modelData.good ? "checkmark.circle.fill" : "exclamationmark.circle"
                            size: 12
                            color: zeroColumn.modelData.good ? NimbrelPalette.greenText : NimbrelPalette.amber
                        }
                        Text {
                            text: zeroColumn.modelData.title
                            font: NimbrelFont.system(12, Font.DemiBold)
                            color: zeroColumn.modelData.good ? NimbrelPalette.greenText : NimbrelPalette.amber
                            Accessible.ignored: true
                        }
                    }
                    Repeater {
                        model: zeroColumn.modelData.names
                        delegate: Text {
                            required property string modelData
                            text: modelData
                            font: NimbrelFont.mono(12)
                            color: NimbrelPalette.ink
                            Accessible.ignored: true
                        }
                    }
                }
            }
        }
    }

    Card {
        objectName: "tryItCard"
        Layout.fillWidth: true
        visible: explainer.showTryIt
        fill: NimbrelPalette.softGreen
        RowLayout {
            Layout.fillWidth: true
            spacing: 14
            SymbolIcon {
                symbol: "hand.point.right"
                size: 18
                color: NimbrelPalette.greenText
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 4
                Text {
                    text: qsTr("Try it")
                    font: NimbrelFont.heading
                    color: NimbrelPalette.ink
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                Text {
                    objectName: "tryItText"
                    Layout.fillWidth: true
                    text: Session.canOpenStructureBuilder
                        ? qsTr("Put the pieces in your own order and see the name change as you go.")
                        : qsTr("Scan a folder and answer three questions, then pick \u201CMake my own\u201D to put the pieces in your own order.")
                    wrapMode: Text.Wrap
                    font: NimbrelFont.body
                    color: NimbrelPalette.withOpacity(NimbrelPalette.ink, 0.8)
                }
            }
            TidyLink {
                Layout.leftMargin: 8
                kind: "builder"
            }
        }
    }
}
