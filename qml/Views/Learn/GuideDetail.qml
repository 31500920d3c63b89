import QtQuick
import QtQuick.Layouts
import Nimbrel

// One guide's page: its header, its sections and tip, and the way on.
Screen {
    id: detail

    // The space this screen belongs to.
    readonly property string space: "learn"

    required property string guideId
    readonly property var page: Guides.page(guideId)
    readonly property int guide: page.guide ?? -1

    maxWidth: 640

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 28

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 12

            Row {
                spacing: 6
                SymbolIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    symbol: detail.page.symbol
                    size: 12
                    color: NimbrelPalette.greenText
                }
                Text {
                    objectName: "guideMinutes"
                    text: detail.page.minutesText
                    font: NimbrelFont.system(12, Font.DemiBold)
                    color: NimbrelPalette.greenText
                }
            }
            Text {
                objectName: "guideTitle"
                Layout.fillWidth: true
                text: detail.page.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: NimbrelFont.title
                color: NimbrelPalette.ink
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            Text {
                Layout.fillWidth: true
                text: detail.page.intro
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: NimbrelFont.lead
                lineHeightMode: Text.FixedHeight
                lineHeight: leadMetrics.height + 2
                color: NimbrelPalette.secondaryInk
                FontMetrics { id: leadMetrics; font: NimbrelFont.lead }
            }
        }

        Loader {
            Layout.fillWidth: true
            active: detail.guide === Guides.GoodName
            visible: active
            sourceComponent: NamingExplainer { showTryIt: true }
        }
        GuideActions {
            Layout.fillWidth: true
            visible: detail.guide !== Guides.GoodName
            guide: detail.guide
        }

        GuideSections {
            Layout.fillWidth: true
            page: detail.page
        }
    }

    footer: ActionBar {
        leading: SecondaryButton {
            objectName: "allGuidesButton"
            text: qsTr("All guides")
            shortcut: "Escape"
            onClicked: AppShell.openGuide = ""
        }
        SecondaryButton {
            objectName: "nextGuideButton"
            visible: detail.page.nextId !== ""
            text: detail.page.nextTitle
            onClicked: AppShell.showGuide(detail.page.nextId)
        }
    }
}
