pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Nimbrel

// What the scan found, section by section: the score, the kinds, the cost
// factors, tips and next steps. No card of its own; each section brings its own.
ColumnLayout {
    id: card

    required property ScanScreenModel model

    spacing: 32

    ScoreHero {
        Layout.fillWidth: true
        model: card.model
    }
    WhatsInThere {
        Layout.fillWidth: true
        visible: card.model.showsKinds
        model: card.model
    }
    ColumnLayout {
        Layout.fillWidth: true
        visible: card.model.showsFactors
        spacing: 12
        SectionHeader {
            Layout.fillWidth: true
            title: qsTr("What’s holding the score back")
            subtitle: qsTr("Every folder starts at 100. These four things take points off, biggest cost first.")
        }
        Repeater {
            model: card.model.factors
            FactorCard {
                Layout.fillWidth: true
                screen: card.model
            }
        }
    }
    ColumnLayout {
        Layout.fillWidth: true
        visible: card.model.showsTips
        spacing: 12
        SectionHeader {
            Layout.fillWidth: true
            title: qsTr("Good to know about these files")
            subtitle: qsTr("Short tips for what Nimbrel found here. Nimbrel never deletes anything; these are just pointers.")
        }
        Repeater {
            model: card.model.tips
            TipCard {
                Layout.fillWidth: true
                screen: card.model
            }
        }
    }
    NextSteps {
        Layout.fillWidth: true
        visible: card.model.showsFactors
        model: card.model
    }
}
