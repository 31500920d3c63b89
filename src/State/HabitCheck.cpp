/*
 * Answers whether a habit is set up from the screenshot location or a reminder record, and
 * corrects the stored onboarding states to match. The free functions hold the logic, with the
 * reconciling pass asking the same question per habit. HabitChecker only forwards to them through
 * its three pointers, which must be non-null and valid at each call.
 */
#include "State/HabitCheck.h"

#include "State/Reminders.h"
#include "State/SystemActions.h"

namespace HabitCheck {

std::optional<bool> isSetUp(Onboarding::Habit habit, const Reminders &reminders, const SystemActions &actions)
{
    switch (habit) {
    case Onboarding::Habit::screenshots:
        return actions.screenshotLocation().has_value();
    case Onboarding::Habit::weekly:
        return reminders.record(GuideID::weekly).has_value();
    case Onboarding::Habit::monthly:
        // The monthly habit's reminder is kept under the old-downloads guide.
        return reminders.record(GuideID::ageing).has_value();
    // Listed by name instead of a default, so a compiler's switch warning can point out a habit
    // added later.
    case Onboarding::Habit::downloads:
    case Onboarding::Habit::naming:
        break;
    }
    return std::nullopt;
}

void reconcile(Onboarding &onboarding, const Reminders &reminders, const SystemActions &actions)
{
    for (const Onboarding::Habit habit : Onboarding::allHabits) {
        const auto setUp = isSetUp(habit, reminders, actions);
        // No answer is not a "no": taken as false, it would turn a done downloads habit into
        // later.
        if (!setUp)
            continue;
        const auto it = onboarding.habits().find(habit);
        const std::optional<Onboarding::HabitState> stored =
            it == onboarding.habits().end() ? std::nullopt : std::optional(it->second);
        // Starting from the stored state leaves the user's own choice alone: with no trace found,
        // later stays later and an absent state stays absent.
        std::optional<Onboarding::HabitState> wanted = stored;
        if (*setUp)
            wanted = Onboarding::HabitState::done;
        else if (stored == Onboarding::HabitState::done)
            wanted = Onboarding::HabitState::later;
        if (wanted == stored)
            continue;
        onboarding.setHabitState(habit, wanted);
        onboarding.save();
    }
}

}

HabitChecker::HabitChecker(Onboarding *onboarding, Reminders *reminders, SystemActions *actions, QObject *parent)
    : QObject(parent)
    , m_onboarding(onboarding)
    , m_reminders(reminders)
    , m_actions(actions)
{
}

int HabitChecker::isSetUp(const QString &habit) const
{
    const auto which = fromRawValue<Onboarding::Habit>(habit);
    // Text that names no habit gives the same -1 as a habit without a trace.
    if (!which)
        return -1;
    const auto answer = HabitCheck::isSetUp(*which, *m_reminders, *m_actions);
    // Tests whether there is an answer, not its value: false still gives 0.
    return answer ? int(*answer) : -1;
}

void HabitChecker::reconcile()
{
    HabitCheck::reconcile(*m_onboarding, *m_reminders, *m_actions);
}
