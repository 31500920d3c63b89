pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Nimbrel

// "What's in the folder": a row per kind found, each listing its files.
ColumnLayout {
    id: section

    required property ScanScreenModel model

    spacing: 12

    SectionHeader {
        Layout.fillWidth: true
        title: qsTr("What’s in the folder")
        subtitle: section.model.kindsSubtitle
    }
    Card {
        Layout.fillWidth: true
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4
            Repeater {
                model: section.model.kinds
                // A plain button: a list item would call itself one.
                AbstractButton {
                    id: row
                    required property int index
                    required property string kind
                    required property string title
                    required property string symbol
                    required property int count
                    required property real fraction
                    required property string spokenValue
                    required property var filter

                    objectName: "kindRow_" + kind
                    Layout.fillWidth: true
                    Layout.leftMargin: -8
                    Layout.rightMargin: -8
                    leftPadding: 8
                    rightPadding: 8
                    topPadding: 6
                    bottomPadding: 6
                    implicitWidth: implicitContentWidth + leftPadding + rightPadding
                    implicitHeight: implicitContentHeight + topPadding + bottomPadding
                    hoverEnabled: true
                    Accessible.role: Accessible.Button
                    // Screen readers here read names and hints, not value texts.
                    Accessible.name: title + ", " + spokenValue
                    Accessible.description: qsTr("Lists these files")
                    Accessible.onPressAction: row.clicked()
                    readonly property bool accessibleLeaf: true
                    readonly property string accessibleValue: spokenValue
                    Component.onCompleted: AccessibleLeaves.adopt(row)
                    onClicked: section.model.listFiles(filter)

                    background: HoverHighlight {
                        radius: 8
                        hovering: row.hovered

                        FocusRing {
                            cornerRadius: 8
                            shown: row.visualFocus
                        }
                    }
                    contentItem: RowLayout {
                        spacing: 12
                        SymbolIcon {
                            Layout.preferredWidth: 20
                            symbol: row.symbol
                            color: NimbrelPalette.green
                        }
                        Text {
                            Layout.preferredWidth: 104
                            text: row.title
                            font: NimbrelFont.system(13, Font.Medium)
                            color: NimbrelPalette.ink
                            elide: Text.ElideRight
                            Accessible.ignored: true
                        }
                        MeterBar {
                            Layout.fillWidth: true
                            fraction: row.fraction
                            delay: row.index * 0.06
                            tint: NimbrelPalette.green
                        }
                        Text {
                            Layout.preferredWidth: 32
                            horizontalAlignment: Text.AlignRight
                            text: row.count
                            font: NimbrelFont.system(13, Font.DemiBold)
                            color: NimbrelPalette.ink
                            Accessible.ignored: true
                        }
                        SymbolIcon {
                            symbol: "chevron.right"
                            size: 11
                            color: NimbrelPalette.secondaryInk
                        }
                    }
                }
            }
        }
    }
}
