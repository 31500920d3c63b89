/*
 * Runs a five-page walk without storing the page itself: the getters work out what they return
 * from the onboarding's walk index, brought into range, and from its habit map. The setters swap
 * the models and, except for the checker, rewire their signals, which end in one shared change
 * signal that makes the screen read its properties again. Moving forward or back writes the index
 * to the onboarding, and the new page then reaches the screen through the onboarding's own signal.
 * Without an onboarding the first page is shown and the moves do nothing.
 */
#include "App/Onboarding/WalkthroughModel.h"

#include "App/Shell/PlatformWords.h"
#include "Models/RawValue.h"

#include <QGuiApplication>

#include <algorithm>

using Habit = Onboarding::Habit;
using HabitState = Onboarding::HabitState;

namespace {

// The position in this array is the page number, and both the pages and the progress marks follow
// it, so reordering it changes the two together. A missing entry would still compile and be filled
// with the enum's zero value.
constexpr Habit pageHabits[WalkthroughModel::pageCount] = {Habit::screenshots, Habit::downloads, Habit::naming,
                                                           Habit::weekly, Habit::monthly};

}

WalkthroughModel::WalkthroughModel(QObject *parent)
    : QObject(parent)
{
    // A screenshot folder changed while the app was in the background counts
    // as soon as the user comes back.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            reconcile();
    });
}

void WalkthroughModel::setOnboarding(Onboarding *onboarding)
{
    if (m_onboarding == onboarding)
        return;
    m_onboarding = onboarding;
    reconnect();
}

void WalkthroughModel::setReminders(Reminders *reminders)
{
    if (m_reminders == reminders)
        return;
    m_reminders = reminders;
    reconnect();
}

void WalkthroughModel::setHabitCheck(HabitChecker *check)
{
    if (m_check == check)
        return;
    m_check = check;
    // The checker has no signal connected here, so no rewiring is needed. Both signals are: one
    // for the model property, the other because setUp() reads the checker.
    emit modelsChanged();
    emit changed();
}

void WalkthroughModel::setActions(SystemActions *actions)
{
    if (m_actions == actions)
        return;
    m_actions = actions;
    reconnect();
}

void WalkthroughModel::setEmbedded(bool embedded)
{
    if (m_embedded == embedded)
        return;
    m_embedded = embedded;
    emit changed();
}

// Drops every stored connection and builds them anew for the current models, so a replaced model
// stops reporting and a kept one isn't connected twice. The handles are stored because a lambda
// connection can only be cut singly through its handle.
void WalkthroughModel::reconnect()
{
    for (const auto &c : m_connections)
        disconnect(c);
    m_connections.clear();
    if (m_onboarding) {
        m_connections.append(connect(m_onboarding, &Onboarding::habitsChanged, this, &WalkthroughModel::changed));
        m_connections.append(connect(m_onboarding, &Onboarding::walkIndexChanged, this, [this] {
            // The checker runs before the signal, so the screen reads the marks as they are after
            // the check.
            reconcile();
            emit changed();
        }));
    }
    if (m_reminders) {
        // A reminder set up or turned off anywhere marks its habit at once.
        m_connections.append(connect(m_reminders, &Reminders::recordsChanged, this, [this] {
            reconcile();
            emit changed();
        }));
    }
    if (m_actions) {
        m_connections.append(connect(m_actions, &SystemActions::screenshotLocationChanged, this, [this] {
            reconcile();
            emit changed();
        }));
    }
    emit modelsChanged();
    emit changed();
}

void WalkthroughModel::reconcile()
{
    if (m_check)
        m_check->reconcile();
}

Habit WalkthroughModel::habitAt(int page)
{
    // A page out of range gives the nearest end: -1 gives screenshots and 9 gives monthly.
    return pageHabits[std::clamp(page, 0, pageCount - 1)];
}

QString WalkthroughModel::titleOf(Habit habit)
{
    switch (habit) {
    case Habit::screenshots:
        return tr("Give screenshots a home");
    case Habit::downloads:
        return tr("Choose where downloads go");
    case Habit::naming:
        return tr("Name things date first");
    case Habit::weekly:
        return tr("A five-minute tidy, once a week");
    // There is no default, so the compiler can warn when a habit is added. This one leaves the
    // switch for the return below, which also gives the function a value on every path.
    case Habit::monthly:
        break;
    }
    return tr("Let old downloads go, once a month");
}

QString WalkthroughModel::reasonOf(Habit habit)
{
    switch (habit) {
    case Habit::screenshots:
        return PlatformWords().screenshotsReason;
    case Habit::downloads:
        return tr("Browsers save everything to one Downloads folder, so invoices, installers and photos end up side by side.");
    case Habit::naming:
        return tr("A name that starts with the date sorts itself, and a few plain words make search work.");
    case Habit::weekly:
        return tr("Little and often keeps the pile from ever coming back.");
    case Habit::monthly:
        break;
    }
    return tr("Most downloads are done with after a few days. A quick monthly look keeps Downloads light.");
}

QString WalkthroughModel::toggleLabelOf(Habit habit)
{
    switch (habit) {
    case Habit::downloads:
        return tr("I’ve set where my downloads go");
    case Habit::naming:
        return tr("Got it, I’ll name things this way");
    default:
        return {};
    }
}

QString WalkthroughModel::stepText(int page, int doneCount)
{
    // Pages count from zero but the text from one: page 2 with one habit done reads "Step 3 of 5 ·
    // 1 done".
    return tr("Step %1 of %2 · %3 done").arg(std::clamp(page, 0, pageCount - 1) + 1).arg(pageCount).arg(doneCount);
}

int WalkthroughModel::page() const
{
    return m_onboarding ? std::clamp(m_onboarding->walkIndex(), 0, pageCount - 1) : 0;
}

WalkthroughModel::PageHabit WalkthroughModel::habit() const
{
    // Mapped case by case and not by a cast, so the two enums needn't keep the same order.
    switch (habitAt(page())) {
    case Habit::screenshots:
        return PageHabit::Screenshots;
    case Habit::downloads:
        return PageHabit::Downloads;
    case Habit::naming:
        return PageHabit::Naming;
    case Habit::weekly:
        return PageHabit::Weekly;
    case Habit::monthly:
        break;
    }
    return PageHabit::Monthly;
}

QString WalkthroughModel::title() const
{
    return titleOf(habitAt(page()));
}

QString WalkthroughModel::reason() const
{
    return reasonOf(habitAt(page()));
}

QString WalkthroughModel::stepText() const
{
    return stepText(page(), m_onboarding ? m_onboarding->doneCount() : 0);
}

QList<int> WalkthroughModel::marks() const
{
    QList<int> marks;
    for (Habit h : pageHabits) {
        Mark mark = Mark::Open;
        if (m_onboarding) {
            // A habit missing from the map is open. With screenshots done and naming put off, the
            // list is 1, 0, 2, 0, 0.
            const auto it = m_onboarding->habits().find(h);
            if (it != m_onboarding->habits().end())
                mark = it->second == HabitState::done ? Mark::Done : Mark::Later;
        }
        marks.append(int(mark));
    }
    return marks;
}

bool WalkthroughModel::setUp() const
{
    // Only an answer of exactly 1 counts as set up; any other number, or no checker, reads as
    // false.
    return m_check && m_check->isSetUp(rawValue(habitAt(page()))) == 1;
}

QString WalkthroughModel::toggleLabel() const
{
    return toggleLabelOf(habitAt(page()));
}

bool WalkthroughModel::toggled() const
{
    if (!m_onboarding)
        return false;
    const auto it = m_onboarding->habits().find(habitAt(page()));
    return it != m_onboarding->habits().end() && it->second == HabitState::done;
}

QString WalkthroughModel::backTitle() const
{
    const int index = m_onboarding ? m_onboarding->walkIndex() : 0;
    // The same test as in back(): the first page is where Back leaves the walk, and only an
    // embedded walk calls that Learn.
    return index <= 0 && m_embedded ? tr("Learn") : tr("Back");
}

QString WalkthroughModel::nextTitle() const
{
    const int index = m_onboarding ? m_onboarding->walkIndex() : 0;
    // Index 3 still says Next and 4 says Finish, in step with the limit in advance().
    return index < pageCount - 1 ? tr("Next") : tr("Finish");
}

void WalkthroughModel::advance()
{
    if (!m_onboarding)
        return;
    // A habit set up on this page counts before it could be put off.
    reconcile();
    if (!toggled()) {
        // This has to come before the index moves, because page() would then name the next habit.
        m_onboarding->setHabitState(habitAt(page()), HabitState::later);
        m_onboarding->save();
    }
    // Set before the index, so a reader woken by the index change already sees the new direction.
    m_forward = true;
    // From index 4 the walk ends and the index stays put. No index signal comes then, so the
    // change is announced by hand.
    if (m_onboarding->walkIndex() > pageCount - 2) {
        emit changed();
        emit finished();
        return;
    }
    m_onboarding->setWalkIndex(std::min(m_onboarding->walkIndex(), pageCount - 1) + 1);
}

void WalkthroughModel::back()
{
    if (!m_onboarding)
        return;
    m_forward = false;
    if (m_onboarding->walkIndex() < 1) {
        emit changed();
        emit exited();
        return;
    }
    // An index past the end is cut to the shown page first: 7 becomes 4, and the step back lands
    // on 3.
    m_onboarding->setWalkIndex(std::min(m_onboarding->walkIndex(), pageCount - 1) - 1);
}

void WalkthroughModel::setToggled(bool on)
{
    if (!m_onboarding || on == toggled())
        return;
    // An empty optional means open again, which is not the same as put off. The screen relies on
    // the onboarding's habitsChanged to hear of it.
    m_onboarding->setHabitState(habitAt(page()), on ? std::optional(HabitState::done) : std::nullopt);
    m_onboarding->save();
}

void WalkthroughModel::appear()
{
    reconcile();
    emit changed();
}
