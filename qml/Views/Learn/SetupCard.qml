import QtQuick
import QtQuick.Layouts
import QtQuick.Shapes
import Nimbrel

// How many of the five habits are in place, on the Learn list.
Card {
    id: card

    objectName: "setupCard"
    fill: NimbrelPalette.softGreen
    Accessible.role: Accessible.Grouping

    SetupCardModel {
        id: model
        objectName: "setupCardModel"
        onboarding: Habits.onboarding
        habitCheck: Habits.habitCheck
    }
    Component.onCompleted: model.appear()

    RowLayout {
        Layout.fillWidth: true
        spacing: 16

        Item {
            implicitWidth: 46
            implicitHeight: 46
            Accessible.ignored: true

            Shape {
                anchors.fill: parent
                ShapePath {
                    strokeColor: NimbrelPalette.withOpacity(NimbrelPalette.green, 0.2)
                    strokeWidth: 5
                    fillColor: "transparent"
                    PathAngleArc { centerX: 23; centerY: 23; radiusX: 20.5; radiusY: 20.5; startAngle: 0; sweepAngle: 360 }
                }
                ShapePath {
                    strokeColor: model.done > 0 ? NimbrelPalette.green : "transparent"
                    strokeWidth: 5
                    capStyle: ShapePath.RoundCap
                    fillColor: "transparent"
                    PathAngleArc {
                        centerX: 23; centerY: 23; radiusX: 20.5; radiusY: 20.5
                        startAngle: -90
                        sweepAngle: 360 * model.progress
                    }
                }
            }
            Text {
                anchors.centerIn: parent
                text: model.ringText
                font: NimbrelFont.system(12, Font.DemiBold)
                color: NimbrelPalette.ink
                Accessible.ignored: true
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 3
            Text {
                objectName: "setupTitle"
                Layout.fillWidth: true
                text: model.title
                font: NimbrelFont.heading
                color: NimbrelPalette.ink
            }
            Text {
                Layout.fillWidth: true
                text: model.body
                wrapMode: Text.Wrap
                font: NimbrelFont.body
                color: NimbrelPalette.secondaryInk
            }
        }

        PrimaryButton {
            objectName: "setupButton"
            Layout.leftMargin: 12
            text: model.buttonTitle
            onClicked: {
                model.start()
                AppShell.learnWalkthrough = true
            }
        }
    }
}
