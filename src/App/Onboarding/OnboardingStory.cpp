/*
 * Turns the onboarding's stage and the cleanup session's step into what the window shows, and
 * carries out the moves between screens. Static functions hold the decisions and take plain
 * values; the members of the same name feed them the current state. Commands check the stage, then
 * change the onboarding, mostly through moveTo, which also saves. The onboarding's signals and the
 * session's step changes come back as changed(), on which the screens read the properties again.
 */
#include "App/Onboarding/OnboardingStory.h"

#include "State/HabitCheck.h"

#include <QCoreApplication>
#include <QVariantMap>

#include <algorithm>

using Stage = Onboarding::Stage;
using Step = Session::Step;

namespace {

struct HabitTitle
{
    Onboarding::Habit habit;
    const char *title;
};

// The macro only marks the titles for translation; habitRows looks them up when called. The order
// here is the order of the rows.
constexpr HabitTitle habitTitles[] = {
    {Onboarding::Habit::screenshots, QT_TRANSLATE_NOOP("OnboardingStory", "Screenshots folder")},
    {Onboarding::Habit::downloads, QT_TRANSLATE_NOOP("OnboardingStory", "Downloads location")},
    {Onboarding::Habit::naming, QT_TRANSLATE_NOOP("OnboardingStory", "Date-first names")},
    {Onboarding::Habit::weekly, QT_TRANSLATE_NOOP("OnboardingStory", "Weekly tidy")},
    {Onboarding::Habit::monthly, QT_TRANSLATE_NOOP("OnboardingStory", "Monthly look at Downloads")},
};

}

OnboardingStory::OnboardingStory(QObject *parent)
    : QObject(parent)
{
}

// The pointer is stored before setSession runs, because that call rebuilds the connections of both
// models. Given the session it already has, setSession emits only changed(), so modelsChanged() is
// emitted here.
void OnboardingStory::setOnboarding(Onboarding *onboarding)
{
    if (m_onboarding == onboarding)
        return;
    m_onboarding = onboarding;
    setSession(m_session); // reconnects
    emit modelsChanged();
}

// There is no early return for an unchanged session, since setOnboarding relies on this call to
// reconnect. Old connections are dropped first; otherwise one stage change would be passed on
// several times, or a replaced model would still be heard.
void OnboardingStory::setSession(Session *session)
{
    const bool same = m_session == session;
    for (const auto &c : m_connections)
        disconnect(c);
    m_connections.clear();
    m_session = session;
    if (m_session) {
        m_connections.append(connect(m_session, &Session::stepChanged, this, &OnboardingStory::stepChanged));
    }
    if (m_onboarding) {
        for (auto signal : {&Onboarding::stageChanged, &Onboarding::habitsChanged, &Onboarding::replayingChanged})
            m_connections.append(connect(m_onboarding, signal, this, &OnboardingStory::changed));
    }
    if (!same)
        emit modelsChanged();
    emit changed();
}

void OnboardingStory::setShell(AppShell *shell)
{
    if (m_shell == shell)
        return;
    m_shell = shell;
    emit modelsChanged();
}

void OnboardingStory::setHabitCheck(HabitChecker *check)
{
    if (m_check == check)
        return;
    m_check = check;
    emit modelsChanged();
}

// Without an onboarding the story counts as done, so screen() gives Nothing and the commands that
// check for a stage do nothing.
Stage OnboardingStory::stage() const
{
    return m_onboarding ? m_onboarding->stage() : Stage::done;
}

Step OnboardingStory::step() const
{
    return m_session ? m_session->step() : Step::Welcome;
}

// The cleanup stage covers two screens: at step Welcome the last why page is still up, at any
// later step the cleanup itself. Must agree with screen(), which makes the same split.
QString OnboardingStory::screenID(Stage stage, Step step)
{
    if (stage == Stage::cleanup)
        return step == Step::Welcome ? QStringLiteral("whyFine") : QStringLiteral("cleanup");
    return rawValue(stage);
}

OnboardingStory::Screen OnboardingStory::screen(Stage stage, Step step)
{
    switch (stage) {
    case Stage::hero:
        return Screen::Hero;
    case Stage::whyStructure:
    case Stage::whyKnowHow:
    case Stage::whyFine:
        return Screen::Why;
    case Stage::cleanup:
        return step == Step::Welcome ? Screen::Why : Screen::Cleanup;
    case Stage::keepIt:
        return Screen::KeepIt;
    case Stage::trailer:
        return Screen::Trailer;
    case Stage::walkthrough:
        return Screen::Walkthrough;
    case Stage::celebrate:
        return Screen::Celebrate;
    case Stage::done:
        break;
    }
    return Screen::Nothing;
}

// Requires a cleanup that really changed something: reaching Done with 3 actions for the first
// time counts, while 0 actions, a missing result or an earlier recorded cleanup does not.
bool OnboardingStory::recordsFirstCleanup(Stage stage, Step newStep, bool hasResult, int actions, bool alreadyApplied)
{
    return newStep == Step::Done && stage == Stage::cleanup && hasResult && actions > 0 && !alreadyApplied;
}

// Pages 0 and 1 lead on to the next page. On page 2 a replay with a cleanup under way offers the
// way back to it, while a replay at Welcome offers the folder choice like a first run. Index -1
// also yields Continue, so whyForward rules it out beforehand.
OnboardingStory::WhyPrimary OnboardingStory::whyPrimary(int index, bool replaying, Step step)
{
    if (index < 2)
        return WhyPrimary::Continue;
    if (replaying && step != Step::Welcome)
        return WhyPrimary::BackToCleanup;
    return WhyPrimary::ChooseFolders;
}

// The singular has its own text; 0 takes the plural one, "0 of 5 habits are set up".
QString OnboardingStory::celebrateSummary(int n)
{
    if (n >= 5)
        return tr("Every habit is in place. Nimbrel will nudge you when it’s time.");
    if (n == 1)
        return tr("1 of 5 habits is set up. The rest wait in Learn whenever you’re ready.");
    return tr("%1 of 5 habits are set up. The rest wait in Learn whenever you’re ready.").arg(n);
}

QString OnboardingStory::trailerLabel()
{
    // Plain text, not looked up for translation.
    QString label = QStringLiteral("A week with Nimbrel's habits:");
    for (int beat = 0; beat < 5; ++beat)
        label += QLatin1Char(' ') + trailerCaption(beat);
    return label;
}

// Beats outside 0 to 4 have no caption and give an empty string.
QString OnboardingStory::trailerCaption(int beat)
{
    switch (beat) {
    case 0:
        return tr("Monday: a screenshot goes straight to its own folder.");
    case 1:
        return tr("Tuesday: an invoice gets a clear name, date first.");
    case 2:
        return tr("Wednesday: the installer did its job. Into Archive.");
    case 3:
        return tr("Thursday: a photo is named by its day, not its camera.");
    case 4:
        return tr("Friday: five minutes, and the week is tidy.");
    default:
        return {};
    }
}

QString OnboardingStory::screenID() const
{
    return screenID(stage(), step());
}

OnboardingStory::Screen OnboardingStory::screen() const
{
    return screen(stage(), step());
}

// The cleanup stage counts as the last page at any step, not just at Welcome; -1 means the stage
// has no why page.
int OnboardingStory::whyIndex() const
{
    switch (stage()) {
    case Stage::whyStructure:
        return 0;
    case Stage::whyKnowHow:
        return 1;
    case Stage::whyFine:
    case Stage::cleanup:
        return 2;
    default:
        return -1;
    }
}

bool OnboardingStory::replaying() const
{
    return m_onboarding && m_onboarding->replaying();
}

OnboardingStory::WhyPrimary OnboardingStory::whyPrimary() const
{
    return whyPrimary(whyIndex(), replaying(), step());
}

QString OnboardingStory::whyPrimaryTitle() const
{
    switch (whyPrimary()) {
    case WhyPrimary::Continue:
        return tr("Continue");
    case WhyPrimary::BackToCleanup:
        return tr("Back to your cleanup");
    case WhyPrimary::ChooseFolders:
        break;
    }
    return tr("Choose folders to tidy");
}

bool OnboardingStory::showBackToNimbrel() const
{
    return replaying() && whyIndex() == 2;
}

QString OnboardingStory::celebrateSummary() const
{
    return celebrateSummary(m_onboarding ? m_onboarding->doneCount() : 0);
}

// A habit missing from the onboarding's map counts as not done. With no onboarding the five rows
// are still returned, all not done.
QVariantList OnboardingStory::habitRows() const
{
    QVariantList rows;
    for (const HabitTitle &h : habitTitles) {
        bool done = false;
        if (m_onboarding) {
            const auto it = m_onboarding->habits().find(h.habit);
            done = it != m_onboarding->habits().end() && it->second == Onboarding::HabitState::done;
        }
        rows.append(QVariantMap{{QStringLiteral("habit"), rawValue(h.habit)},
                                {QStringLiteral("title"), QCoreApplication::translate("OnboardingStory", h.title)},
                                {QStringLiteral("done"), done}});
    }
    return rows;
}

void OnboardingStory::moveTo(Stage stage)
{
    if (!m_onboarding)
        return;
    m_onboarding->setStage(stage);
    m_onboarding->save();
}

// Acts only from the hero stage, so a repeated click after the move changes nothing. The later
// commands guard their moves the same way.
void OnboardingStory::begin()
{
    if (stage() == Stage::hero)
        moveTo(Stage::whyStructure);
}

void OnboardingStory::close()
{
    // Closing is for a replay only; a first run has to go through the story.
    if (m_onboarding && m_onboarding->replaying())
        m_onboarding->finish();
}

// From the cleanup stage the index is 2 as well, so going back leads to the second why page.
void OnboardingStory::whyBack()
{
    switch (whyIndex()) {
    case 0:
        moveTo(Stage::hero);
        break;
    case 1:
        moveTo(Stage::whyStructure);
        break;
    case 2:
        moveTo(Stage::whyKnowHow);
        break;
    default:
        break;
    }
}

void OnboardingStory::whyForward()
{
    const int index = whyIndex();
    if (index < 0 || !m_onboarding)
        return;
    switch (whyPrimary()) {
    case WhyPrimary::Continue:
        // Continue comes only with index 0 or 1, so the array is read at 1 or 2.
        moveTo(Onboarding::whyStages[std::size_t(index + 1)]);
        return;
    case WhyPrimary::BackToCleanup:
        m_onboarding->finish();
        return;
    case WhyPrimary::ChooseFolders:
        break;
    }
    // Choosing folders turns a replay into a real run, so the flag is cleared before moveTo saves.
    if (m_onboarding->replaying())
        m_onboarding->setReplaying(false);
    // The stage moves before the session is asked for folders: while the step is still Welcome the
    // last why page stays up, and the cleanup screen follows once the step changes.
    moveTo(Stage::cleanup);
    if (m_session)
        m_session->chooseFolders();
}

void OnboardingStory::letsLearn()
{
    if (stage() == Stage::keepIt || stage() == Stage::cleanup)
        moveTo(Stage::trailer);
}

void OnboardingStory::toWalkthrough()
{
    if (stage() == Stage::trailer)
        moveTo(Stage::walkthrough);
}

void OnboardingStory::walkthroughFinished()
{
    if (stage() == Stage::walkthrough)
        moveTo(Stage::celebrate);
}

// Leaving early goes back to the trailer; only walkthroughFinished leads to the celebration.
void OnboardingStory::walkthroughExited()
{
    if (stage() == Stage::walkthrough)
        moveTo(Stage::trailer);
}

void OnboardingStory::celebrateBack()
{
    if (stage() == Stage::celebrate)
        moveTo(Stage::walkthrough);
}

void OnboardingStory::reconcileHabits()
{
    if (m_check)
        m_check->reconcile();
}

// Leaves the story for the cleanup space. A session still showing its finished cleanup is started
// over, one at another step is left alone. finish() comes last, so whatever reacts to it finds the
// session and the shell already set.
void OnboardingStory::showMySpace()
{
    if (stage() != Stage::celebrate || !m_onboarding)
        return;
    if (m_session && m_session->step() == Step::Done)
        m_session->startOver();
    if (m_shell)
        m_shell->setSpace(Space::cleanup);
    m_onboarding->finish();
}

// Runs on each step change of the session. The record is written before changed() goes out, and
// changed() goes out even when nothing is recorded, because the screen depends on the step too.
void OnboardingStory::stepChanged()
{
    if (m_onboarding && m_session) {
        const auto &result = m_session->applyResult();
        const int actions = result ? int(result->batch.actions.size()) : 0;
        if (recordsFirstCleanup(m_onboarding->stage(), m_session->step(), result.has_value(), actions,
                                m_onboarding->cleanupApplied())) {
            m_onboarding->setCleanupApplied(true);
            m_onboarding->save();
        }
    }
    emit changed();
}
