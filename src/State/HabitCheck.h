#pragma once

#include "State/Onboarding.h"

#include <QObject>

#include <optional>

class Reminders;
class SystemActions;

// Keeps the stored habit states in line with what the system shows: a custom
// screenshot folder, a weekly reminder and a reminder to look at old
// downloads. The two habits the system can't show are left to the user.
namespace HabitCheck {

// True when set up, false when not, none when the system can't tell.
std::optional<bool> isSetUp(Onboarding::Habit habit, const Reminders &reminders, const SystemActions &actions);

// Set up makes a habit done; a done habit whose trace is gone is put off.
// Saves the onboarding file after each change, and not at all without one.
void reconcile(Onboarding &onboarding, const Reminders &reminders, const SystemActions &actions);

}

// The same for the screens, as the singleton's helper.
class HabitChecker : public QObject
{
    Q_OBJECT

public:
    HabitChecker(Onboarding *onboarding, Reminders *reminders, SystemActions *actions, QObject *parent = nullptr);

    // 1 set up, 0 not set up, -1 no answer.
    Q_INVOKABLE int isSetUp(const QString &habit) const;
    Q_INVOKABLE void reconcile();

private:
    Onboarding *m_onboarding;
    Reminders *m_reminders;
    SystemActions *m_actions;
};
