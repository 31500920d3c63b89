import QtQuick
import QtQuick.Layouts
import Nimbrel

// How the tidy score changed: before, an arrow, the new score counting up
// from the old one in its band's colour, the pill, the label and the banded
// bar marking where the score was.
Card {
    id: card

    required property ResultScreenModel result

    Accessible.role: Accessible.StaticText

    FontMetrics {
        id: scaleMetrics
        font: NimbrelFont.caption
    }
    Accessible.name: result.scoreSpoken

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 16

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 6
            Accessible.ignored: true

            RowLayout {
                Layout.fillWidth: true
                spacing: 16
                RowLayout {
                    spacing: 10
                    Text {
                        Layout.alignment: Qt.AlignBaseline
                        text: String(card.result.scoreBefore)
                        font: NimbrelFont.system(28, Font.DemiBold)
                        color: NimbrelPalette.secondaryInk
                    }
                    SymbolIcon {
                        symbol: "arrow.right"
                        size: 17
                        color: NimbrelPalette.secondaryInk
                    }
                    AnimatedNumber {
                        objectName: "scoreAfter"
                        value: card.result.scoreAfter
                        start: card.result.scoreBefore
                        delay: 0.45
                        font: NimbrelFont.system(60, Font.DemiBold)
                        color: ScoreBands.textFor(card.result.scoreAfter)
                    }
                    Text {
                        text: "/ 100"
                        font: NimbrelFont.system(17, Font.Medium)
                        color: NimbrelPalette.secondaryInk
                    }
                }
                Item { Layout.fillWidth: true; Layout.minimumWidth: 12 }
                ScoreDeltaPill {
                    delta: card.result.scoreDelta
                    text: card.result.pillText
                    delay: 1.35
                }
            }
            ColumnLayout {
                spacing: 2
                Text {
                    text: card.result.scoreLabel
                    font: NimbrelFont.system(20, Font.DemiBold)
                    color: NimbrelPalette.ink
                }
                Text {
                    text: qsTr("Tidy score, measured again from the folder as it is now.")
                    font: NimbrelFont.caption
                    color: NimbrelPalette.secondaryInk
                }
            }
        }
        ScoreBar {
            id: bar
            objectName: "scoreChangeBar"
            Layout.fillWidth: true
            // Known before the bar lays out its rows, so the page below it
            // is placed from the first frame.
            Layout.preferredHeight: bar.marker + bar.labelSpace + bar.spacing + scaleMetrics.height
            score: card.result.scoreAfter
            hasFrom: true
            from: card.result.scoreBefore
            delay: 0.45
        }
    }
}
