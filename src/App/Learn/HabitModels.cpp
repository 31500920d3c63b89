/*
 * Builds the reminders, the onboarding state, the system actions and the habit check over them,
 * and hands them to QML as one singleton. The app's constructor fills Owned and keeps plain
 * pointers into it; the other constructor takes finished models and leaves Owned empty. The first
 * live instance is remembered in currentHabits, which create() returns to the QML engine. follow()
 * then ties the onboarding to the shell's models in both directions.
 */
#include "App/Learn/HabitModels.h"

#include "App/Shell/AppModels.h"
#include "Platform/AppIdentity.h"
#include "Platform/Clock.h"
#include "Platform/DataPaths.h"
#include "Platform/DesktopScreenshotSettings.h"
#include "Platform/EdsCalendarStore.h"
#include "Platform/FolderPicker.h"
#include "Platform/GioAppLauncher.h"
#include "Platform/SystemdReminderScheduler.h"
#include "Services/UndoStore.h"
#include "State/Executor.h"

#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <QQmlEngine>

namespace {
QPointer<HabitModels> currentHabits;
}

// The executor is declared first and so destroyed last; reminders and actions hold a plain pointer
// to it.
struct HabitModels::Owned
{
    ThreadPoolExecutor executor{ThreadPoolExecutor::Threads::asNeeded};
    std::unique_ptr<Reminders> reminders;
    std::unique_ptr<Onboarding> onboarding;
    std::unique_ptr<SystemActions> actions;
};

HabitModels::HabitModels(QObject *parent)
    : QObject(parent)
    , m_owned(std::make_unique<Owned>())
{
    const QString programs = QCoreApplication::applicationDirPath();
    auto launcher = std::make_shared<GioAppLauncher>();
    auto scheduler = std::make_shared<SystemdReminderScheduler>(
        SystemdReminderScheduler::defaultUnitDir(), programs + QStringLiteral("/nimbrel-notify"),
        QCoreApplication::applicationFilePath(), SystemdReminderScheduler::sessionHost(AppIdentity::id()));
    m_owned->reminders = std::make_unique<Reminders>(
        Reminders::defaultFileURL(),
        Reminders::Services{scheduler, std::make_shared<EdsCalendarStore>(), launcher, &m_owned->executor,
                            &Clock::system()});
    m_owned->onboarding = std::make_unique<Onboarding>(Onboarding::defaultFileURL(), hasHistory());
    m_owned->actions =
        std::make_unique<SystemActions>(std::make_shared<DesktopScreenshotSettings>(), launcher, &m_owned->executor);
    m_reminders = m_owned->reminders.get();
    m_onboarding = m_owned->onboarding.get();
    m_actions = m_owned->actions.get();
    m_check = std::make_unique<HabitChecker>(m_onboarding, m_reminders, m_actions);
    // The first instance stays current. QPointer turns null when that instance is deleted, so a
    // later one can take its place.
    if (!currentHabits)
        currentHabits = this;
}

HabitModels::HabitModels(Reminders *reminders, Onboarding *onboarding, SystemActions *actions, QObject *parent)
    : QObject(parent)
    , m_reminders(reminders)
    , m_onboarding(onboarding)
    , m_actions(actions)
    , m_check(std::make_unique<HabitChecker>(onboarding, reminders, actions))
{
    if (!currentHabits)
        currentHabits = this;
}

HabitModels::~HabitModels()
{
    // The check holds plain pointers to the three models, so it goes before them, whether they are
    // owned or handed in.
    m_check.reset();
    if (m_owned) {
        // Models first, so no finished job calls back into a model that is gone.
        m_owned->actions.reset();
        m_owned->reminders.reset();
        m_owned->onboarding.reset();
    }
}

HabitModels *HabitModels::current()
{
    return currentHabits;
}

HabitModels *HabitModels::create(QQmlEngine *, QJSEngine *)
{
    if (currentHabits) {
        // Without this the engine would count the singleton as its own and could delete an object
        // that C++ still owns.
        QJSEngine::setObjectOwnership(currentHabits, QJSEngine::CppOwnership);
        return currentHabits;
    }
    // Loaded without the app (component renders): the engine owns a fresh set.
    return new HabitModels(nullptr);
}

bool HabitModels::hasHistory()
{
    if (!QDir(DataPaths::undoDir()).exists())
        return false;
    return !UndoStore(DataPaths::undoDir()).loadAll().isEmpty();
}

void HabitModels::follow(AppModels &models)
{
    models.setReplayAvailable(true);
    // Both lambdas run once by hand below, because the signals report only later changes and the
    // shell needs the starting state.
    const auto followStage = [this, &models] { models.setOnboardingDone(m_onboarding->isDone()); };
    const auto followIntro = [this, &models] { models.setShowSpaceIntro(m_onboarding->showSpaceIntro()); };
    followStage();
    followIntro();
    connect(m_onboarding, &Onboarding::stageChanged, &models, followStage);
    connect(m_onboarding, &Onboarding::showSpaceIntroChanged, &models, followIntro);
    connect(&models, &AppModels::replayRequested, m_onboarding, &Onboarding::replay);
    // Dismissing the introduction is saved at once; the setter's signal also brings the shell's
    // flag up to date through followIntro.
    connect(&models, &AppModels::spaceIntroDismissed, m_onboarding, [this] {
        m_onboarding->setShowSpaceIntro(false);
        m_onboarding->save();
    });
}
