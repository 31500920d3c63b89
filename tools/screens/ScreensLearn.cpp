// `./dev screens`: the settings window and the Learn space's habit cards,
// from the real habit models on stand-in desktop services.
#include "App/Shell/AppModels.h"
#include "App/Learn/HabitModels.h"
#include "ScreenShots.h"
#include "App/Settings/SettingsModel.h"
#include "ComponentStage.h"
#include "Platform/AppLauncher.h"
#include "Platform/CalendarStore.h"
#include "Platform/Clock.h"
#include "Platform/ReminderScheduler.h"
#include "Platform/ScreenshotSettings.h"
#include "ScreenShots.h"
#include "State/Session.h"

#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <optional>

namespace {

// Runs each job at once, on this thread.
class InlineExecutor final : public Executor
{
public:
    // The lane is ignored, and the job and its continuation both finish before submit returns. A
    // model that saves or schedules through this executor therefore has its answer by the time the
    // call is over, so a set-up needs no waiting.
    void submit(Lane, QObject *context, Job job) override
    {
        Continuation next = job();
        // A job may hand back an empty continuation, and one without a context object is dropped,
        // so both are checked before the call.
        if (next && context)
            next();
    }
};

// Desktop services that say yes (or no, when told) and touch nothing.
class StandInScheduler final : public ReminderScheduler
{
public:
    ServiceAnswer schedule(const Request &) override { return answer; }
    void remove(const QString &) override {}
    bool isScheduled(const QString &) const override { return true; }
    // Read at the moment of each schedule call, so a shot that swaps it in its set-up gets the
    // refusal when the button is pressed later.
    ServiceAnswer answer = ServiceAnswer::ok();
};
class StandInCalendar final : public CalendarStore
{
public:
    ServiceAnswer add(const CalendarEvent &) override { return ServiceAnswer::ok(QStringLiteral("event")); }
    void remove(const QString &) override {}
};
class StandInLauncher final : public AppLauncher
{
public:
    // Succeeds just for the ids listed in `installed`; the list is empty until HabitScene fills
    // it.
    bool launch(const QString &desktopId) override { return installed.contains(desktopId); }
    bool isInstalled(const QString &desktopId) const override { return installed.contains(desktopId); }
    bool launchDefaultFor(const QString &) override { return true; }
    bool launchProgram(const QString &, const QStringList &) override { return true; }
    QStringList installed;
};
class StandInScreenshots final : public ScreenshotSettings
{
public:
    std::optional<QString> location() const override { return value; }
    // A refused write leaves `value` as it was, so location() goes on reporting the old place. An
    // accepted nullopt is stored too and clears the location.
    bool write(const std::optional<QString> &path) override
    {
        if (accept)
            value = path;
        return accept;
    }
    std::optional<QString> value;
    bool accept = true;
};

// The habit models of one picture, on stand-ins in a folder of their own.
struct HabitScene {
    // Declared first on purpose: members are built in this order and destroyed in reverse. The
    // models below take file paths in this folder and pointers to the executor and the clock, so
    // those must exist earlier and go away later.
    QTemporaryDir dir;
    InlineExecutor executor;
    // Time stands still at noon on this day, so what the reminders work out from the clock does
    // not depend on when the pictures are made.
    FixedClock clock{QDateTime(QDate(2026, 12, 18), QTime(12, 0)), QTimeZone::systemTimeZone()};
    std::shared_ptr<StandInScheduler> scheduler = std::make_shared<StandInScheduler>();
    std::shared_ptr<StandInLauncher> launcher = std::make_shared<StandInLauncher>();
    std::shared_ptr<StandInScreenshots> screenshots = std::make_shared<StandInScreenshots>();
    Reminders reminders{dir.filePath(QStringLiteral("reminders.json")),
                        {scheduler, std::make_shared<StandInCalendar>(), launcher, &executor, &clock}};
    SystemActions actions{screenshots, launcher, &executor};
    Onboarding onboarding{dir.filePath(QStringLiteral("onboarding.json")), true};
    // Holds plain pointers to the three members above it, so it has to stay below them in the
    // declaration order.
    HabitModels habits{&reminders, &onboarding, &actions, nullptr};

    HabitScene()
    {
        // These keys live in the application's QSettings, which every scene in the process shares,
        // unlike the files in `dir`. Without the removal, a location applied in one picture would
        // still be remembered in the next.
        QSettings().remove(QLatin1String(SystemActions::previousLocationKey));
        QSettings().remove(QLatin1String(SystemActions::appliedLocationKey));
        launcher->installed = {QStringLiteral("firefox.desktop"), QStringLiteral("chromium.desktop")};
    }
    void remind(GuideID guide, bool calendar, ReminderSchedule schedule)
    {
        // Both calls want a callback for the outcome. Nothing is done with it here, since the
        // picture is what shows the result.
        const auto ignore = [](const ReminderOutcome &) {};
        if (calendar)
            reminders.addToCalendar(guide, QStringLiteral("Look through old downloads (Nimbrel)"), {}, schedule, ignore);
        else
            reminders.remindWithNotification(guide, QStringLiteral("Five-minute tidy"), {}, schedule, ignore);
    }
};

// One picture of the settings window. `setUp` runs before the main window is loaded; `act` runs
// after the tab is chosen and returns the picture itself, because what it opens may be a window of
// its own.
struct SettingsShot {
    const char *name;
    SettingsModel::Tab tab;
    std::function<void(HabitScene &, Session &)> setUp = {};
    // Input once the window shows: a sheet opened, a card's button pressed.
    std::function<QImage(ComponentStage &, QQuickWindow &)> act = {};
};

// Emits the button's clicked signal by name instead of sending mouse events, because the stage's
// own pointer input is not aimed at this second window. When no visible item has the name, nothing
// is pressed and the window is still grabbed.
QImage pressIn(QQuickWindow &window, const char *name, ComponentStage &stage)
{
    if (QQuickItem *item = findNamedItem(window.contentItem(), QString::fromLatin1(name), true))
        QMetaObject::invokeMethod(item, "clicked");
    stage.settle(300);
    return window.grabWindow();
}

const SettingsShot settingsShots[] = {
    {"settings-general", SettingsModel::Tab::General},
    {"settings-general-hints-info", SettingsModel::Tab::General, {},
     [](ComponentStage &stage, QQuickWindow &window) { return pressIn(window, "settingsHintsInfoButton", stage); }},
    {"settings-cleanups", SettingsModel::Tab::Cleanups},
    {"settings-cleanups-default-system", SettingsModel::Tab::Cleanups,
     [](HabitScene &, Session &session) {
         // Starts from the session's current defaults and changes two values, so the others stay
         // as the session had them.
         CleanupDefaults defaults = session.cleanupDefaults();
         defaults.system = CleanupDefaults::SystemPreference::dateBased;
         defaults.options.placeNames = true;
         session.setCleanupDefaults(defaults);
     }},
    {"settings-structure-sheet", SettingsModel::Tab::Cleanups, {},
     [](ComponentStage &stage, QQuickWindow &window) -> QImage {
         pressIn(window, "settingsStructureButton", stage);
         // The picture pressIn returns is dropped, because the sheet is a separate window found by
         // its object name. If it did not open, the null image makes saveShot fail, and the shot
         // is counted as a failure.
         auto *sheet = window.findChild<QQuickWindow *>(QStringLiteral("structureSheet"));
         stage.settle(400);
         return sheet ? sheet->grabWindow() : QImage();
     }},
    {"settings-habits", SettingsModel::Tab::Habits},
    {"settings-habits-set", SettingsModel::Tab::Habits,
     [](HabitScene &scene, Session &) {
         scene.remind(GuideID::weekly, false, {6, 16, 0, ReminderSchedule::Cadence::weekly});
         scene.remind(GuideID::ageing, true, {2, 9, 30, ReminderSchedule::Cadence::monthly});
         scene.actions.setScreenshotLocation(scene.dir.filePath(QStringLiteral("Pictures/Screenshots")));
     }},
};

// A guide page with its cards in one state.
struct LearnShot {
    // One picture of a guide page. `setUp` prepares the scene before the window loads, and
    // `presses` are worked through in order afterwards, so a later button may be one that an
    // earlier press brings up.
    const char *name;
    GuideID guide;
    int height = 900;
    std::function<void(HabitScene &)> setUp = {};
    // Buttons pressed once the page shows, by object name.
    QStringList presses = {};
};

const LearnShot learnShots[] = {
    {"learn-card-browsers", GuideID::downloads, 900, {}, {QStringLiteral("copyDownloadsPathButton")}},
    {"learn-card-screenshots", GuideID::screenshots},
    {"learn-card-screenshots-done", GuideID::screenshots, 900, {},
     {QStringLiteral("screenshotSuggested"), QStringLiteral("screenshotChangeIt")}},
    {"learn-card-screenshots-refused", GuideID::screenshots, 900,
     [](HabitScene &scene) { scene.screenshots->accept = false; }, {QStringLiteral("screenshotSuggested")}},
    {"learn-card-builder-link", GuideID::naming},
    {"learn-card-weekly", GuideID::weekly, 1000},
    {"learn-card-weekly-on", GuideID::weekly, 1000, {}, {QStringLiteral("remindByNotification")}},
    {"learn-card-weekly-refused", GuideID::weekly, 1000,
     [](HabitScene &scene) { scene.scheduler->answer = ServiceAnswer::fail(ServiceAnswer::Status::denied, {}); },
     {QStringLiteral("remindByNotification")}},
    {"learn-card-weekly-calendar-off", GuideID::weekly, 1000,
     [](HabitScene &scene) { scene.remind(GuideID::weekly, true, {6, 16, 0, ReminderSchedule::Cadence::weekly}); },
     {QStringLiteral("reminderTurnOff")}},
    {"learn-card-ageing", GuideID::ageing, 1100,
     [](HabitScene &scene) {
         // homePath follows HOME, which renderLearnScreens has already pointed at a temporary
         // folder. Running this set-up without that step would put the two files in the real
         // Downloads folder.
         const QString downloads = QDir::homePath() + QStringLiteral("/Downloads");
         QDir().mkpath(downloads);
         for (const char *name : {"old-invoice.pdf", "setup-1.2.deb"}) {
             QFile file(downloads + QLatin1Char('/') + QLatin1String(name));
             if (file.open(QIODevice::WriteOnly)) {
                 file.write("x");
                 // The byte has to reach the file before the time is set. Left in the buffer, it
                 // would be written on close and move the modification time back to now.
                 file.flush();
                 file.setFileTime(QDateTime::currentDateTime().addDays(-40), QFileDevice::FileModificationTime);
             }
         }
         scene.remind(GuideID::ageing, true, {2, 9, 30, ReminderSchedule::Cadence::monthly});
     },
     {QStringLiteral("findOldDownloads")}},
    {"learn-naming-explainer", GuideID::goodName, 2900},
};

int renderGuideCards(const QDir &out, AppModels &models)
{
    int failures = 0;
    for (const LearnShot &shot : learnShots) {
        // A new scene for each shot, so reminders, refusals and locations from one picture do not
        // show up in the next. It outlives the window, which shootMainWindow opens and closes
        // within its call.
        HabitScene scene;
        models.setOnboardingDone(true);
        models.setShowSpaceIntro(false);
        models.chooseSpace(QStringLiteral("learn"));
        models.shell()->setOpenGuide(shot.guide);
        if (shot.setUp)
            shot.setUp(scene);
        failures += !shootMainWindow(out, shot.name, {1080, shot.height}, 500, [&](ComponentStage &stage) {
            for (const QString &name : shot.presses) {
                // Looked up again for each press, because an earlier press can change which items
                // are visible. The pause after it lets the page follow before the next lookup.
                if (QQuickItem *item = findNamedItem(stage.window()->contentItem(), name, true))
                    QMetaObject::invokeMethod(item, "clicked");
                stage.settle(300);
            }
        });
    }
    // The app models are shared with the other pictures, so the guide is closed again for whoever
    // uses them next.
    models.shell()->setOpenGuide(std::nullopt);
    return failures;
}

}

int renderLearnScreens(const QDir &out, AppModels &models)
{
    // The cards make folders in Pictures and read Downloads: a home of their own.
    QTemporaryDir home;
    // Kept as an optional because an unset variable and an empty one are different states, which
    // qgetenv alone does not tell apart. The end of the function uses it to choose between putting
    // the value back and unsetting it.
    const std::optional<QByteArray> realHome =
        qEnvironmentVariableIsSet("HOME") ? std::optional(qgetenv("HOME")) : std::nullopt;
    qputenv("HOME", QFile::encodeName(home.path()));
    int failures = renderGuideCards(out, models);
    {
        ComponentStage stage({640, 460});
        QString error;
        if (stage.load(QStringLiteral("EggCodeIllustration { x: 20; y: 20; width: 600 }"), &error)) {
            stage.settle(600);
            failures += !saveShot(stage.grab(), out, QStringLiteral("learn-egg-illustration"));
        } else {
            std::fprintf(stderr, "learn-egg-illustration: %s\n", qPrintable(error));
            ++failures;
        }
    }
    for (const SettingsShot &shot : settingsShots) {
        HabitScene scene;
        // The stores write into the scene's folder, so the scene is declared first and outlives
        // the session. Each shot thus begins without saved defaults or a structure from the one
        // before.
        Session session(UndoStore(scene.dir.filePath(QStringLiteral("Undo"))),
                        CustomStructureStore{scene.dir.filePath(QStringLiteral("custom-structure.json"))},
                        CleanupDefaultsStore{scene.dir.filePath(QStringLiteral("cleanup-defaults.json"))});
        // The models keep a pointer to this local session. Every way out of the loop body must set
        // it back to null first, the two `continue` branches included.
        models.setSession(&session);
        models.setOnboardingDone(true);
        models.setShowSpaceIntro(false);
        if (shot.setUp)
            shot.setUp(scene, session);

        ComponentStage stage({1080, 720});
        QString error;
        if (!stage.loadWindow(QStringLiteral("Main.qml"), &error)) {
            std::fprintf(stderr, "%s: %s\n", shot.name, qPrintable(error));
            ++failures;
            models.setSession(nullptr);
            continue;
        }
        models.openSettings();
        // The settings window is looked up below the main window, and its model below that. If
        // either is missing there is no tab to choose, so the shot counts as failed.
        auto *window = stage.window()->findChild<QQuickWindow *>(QStringLiteral("settingsWindow"));
        QObject *model = window ? window->findChild<QObject *>(QStringLiteral("settingsModel")) : nullptr;
        if (!model) {
            std::fprintf(stderr, "%s: no settings window\n", shot.name);
            ++failures;
            models.setSession(nullptr);
            continue;
        }
        model->setProperty("tab", QVariant::fromValue(shot.tab));
        stage.settle(500);
        // Without an `act`, the settings window itself is grabbed; the stage's own grab would give
        // the main window behind it.
        const QImage image = shot.act ? shot.act(stage, *window) : window->grabWindow();
        failures += !saveShot(image, out, QString::fromUtf8(shot.name));
        window->close();
        models.setSession(nullptr);
    }
    if (realHome)
        qputenv("HOME", *realHome);
    else
        qunsetenv("HOME");
    return failures;
}
