import QtQuick
import QtQuick.Layouts
import Nimbrel

// The big tidy score at the top of the scan result.
Card {
    id: hero

    required property ScanScreenModel model

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 20

        Row {
            spacing: 14
            Accessible.role: Accessible.StaticText
            Accessible.name: hero.model.tidyScore + " / 100, " + hero.model.scoreLabel
            Row {
                spacing: 4
                AnimatedNumber {
                    id: number
                    objectName: "heroScore"
                    value: hero.model.tidyScore
                    font: NimbrelFont.system(60, Font.DemiBold)
                    color: ScoreBands.textFor(hero.model.tidyScore)
                }
                Text {
                    anchors.bottom: number.bottom
                    anchors.bottomMargin: 12
                    text: "/ 100"
                    font: NimbrelFont.system(17, Font.Medium)
                    color: NimbrelPalette.secondaryInk
                }
            }
            Column {
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 12
                spacing: 2
                Text {
                    objectName: "heroLabel"
                    text: hero.model.scoreLabel
                    font: NimbrelFont.system(20, Font.DemiBold)
                    color: NimbrelPalette.ink
                }
                Text {
                    text: qsTr("Tidy score. Higher is tidier.")
                    font: NimbrelFont.caption
                    color: NimbrelPalette.secondaryInk
                }
            }
        }

        ScoreBar {
            Layout.fillWidth: true
            score: hero.model.tidyScore
        }

        Text {
            Layout.fillWidth: true
            text: hero.model.closing
            font: NimbrelFont.lead
            color: NimbrelPalette.ink
            wrapMode: Text.Wrap
        }
    }
}
