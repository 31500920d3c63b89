import QtQuick
import QtQuick.Layouts
import Nimbrel

// "Make it a habit": the reminder of one guide, set up, changed or turned
// off. Every card of a guide reads the same records.
ActionCard {
    id: card

    // "weekly" or "ageing".
    property string guide
    readonly property ReminderCardModel model: cardModel

    objectName: "reminderCard_" + guide
    symbol: "bell"
    title: cardModel.title

    ReminderCardModel {
        id: cardModel
        reminders: Habits.reminders
        guide: card.guide
    }
    // Edits that were never set up are dropped each time the card shows.
    Component.onCompleted: cardModel.appear()
    onVisibleChanged: if (visible) cardModel.appear()

    ColumnLayout {
        Layout.fillWidth: true
        visible: !cardModel.showEditor
        spacing: 8

        Text {
            objectName: "reminderLine"
            Layout.fillWidth: true
            text: cardModel.reminderLine
            wrapMode: Text.Wrap
            font: NimbrelFont.body
            color: NimbrelPalette.ink
        }
        Row {
            spacing: 16
            TextActionButton {
                objectName: "reminderChange"
                text: qsTr("Change")
                onClicked: cardModel.change()
            }
            TextActionButton {
                objectName: "reminderTurnOff"
                text: qsTr("Turn off")
                onClicked: cardModel.turnOff()
            }
        }
        Text {
            Layout.fillWidth: true
            visible: cardModel.calendarRecord
            text: qsTr("Calendar events can be changed or deleted in Calendar. Nimbrel can add events but never reads or edits your calendar.")
            wrapMode: Text.Wrap
            font: NimbrelFont.caption
            color: NimbrelPalette.secondaryInk
        }
    }

    ColumnLayout {
        Layout.fillWidth: true
        visible: cardModel.showEditor
        spacing: 12

        Text {
            objectName: "reminderIntro"
            Layout.fillWidth: true
            text: cardModel.intro
            wrapMode: Text.Wrap
            font: NimbrelFont.body
            color: NimbrelPalette.withOpacity(NimbrelPalette.ink, 0.8)
        }
        Row {
            spacing: 12
            CardPicker {
                objectName: "reminderDay"
                accessibleName: qsTr("Day")
                implicitWidth: 130
                model: cardModel.dayNames
                currentIndex: cardModel.weekday - 1
                onActivated: index => cardModel.weekday = index + 1
            }
            Row {
                spacing: 4
                Accessible.role: Accessible.Grouping
                Accessible.name: qsTr("Time")
                CardPicker {
                    objectName: "reminderHour"
                    accessibleName: qsTr("Hour")
                    implicitWidth: 86
                    model: cardModel.hourLabels
                    currentIndex: cardModel.hour
                    onActivated: index => cardModel.setTime(index, cardModel.minute)
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: ":"
                    font: NimbrelFont.body
                    color: NimbrelPalette.ink
                    Accessible.ignored: true
                }
                CardPicker {
                    objectName: "reminderMinute"
                    accessibleName: qsTr("Minute")
                    implicitWidth: 70
                    model: cardModel.minuteLabels
                    currentIndex: cardModel.minute
                    onActivated: index => cardModel.setTime(cardModel.hour, index)
                }
            }
        }
        Flow {
            Layout.fillWidth: true
            spacing: 10
            CardButton {
                objectName: "remindByNotification"
                symbol: "bell.badge"
                text: qsTr("Remind me with a Nimbrel notification")
                enabled: !cardModel.busy
                onClicked: cardModel.add("notification")
            }
            CardButton {
                objectName: "remindByCalendar"
                symbol: "calendar.badge.plus"
                text: qsTr("Add to my Calendar")
                enabled: !cardModel.busy
                onClicked: cardModel.add("calendar")
            }
        }
        Text {
            Layout.fillWidth: true
            text: cardModel.methodsNote
            wrapMode: Text.Wrap
            font: NimbrelFont.caption
            color: NimbrelPalette.secondaryInk
        }
        TextActionButton {
            objectName: "reminderKeep"
            visible: cardModel.hasRecord
            text: qsTr("Keep the current reminder")
            onClicked: cardModel.keep()
        }
    }

    ColumnLayout {
        Layout.fillWidth: true
        visible: cardModel.outcome !== ReminderCardModel.Nothing
        spacing: 8
        Note {
            objectName: "reminderNote"
            Layout.fillWidth: true
            text: cardModel.noteText
            warning: cardModel.outcome !== ReminderCardModel.Ok
        }
        SecondaryButton {
            objectName: "reminderOpenSettings"
            visible: cardModel.showSettingsButton
            text: PlatformWords.openSettings
            onClicked: cardModel.openSettings()
        }
    }
}
