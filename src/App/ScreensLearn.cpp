// `./dev screens`: the settings window and the Learn space's habit cards,
// from the real habit models on stand-in desktop services.
#include "App/AppModels.h"
#include "App/ComponentStage.h"
#include "App/HabitModels.h"
#include "Platform/AppLauncher.h"
#include "Platform/CalendarStore.h"
#include "Platform/Clock.h"
#include "Platform/ReminderScheduler.h"
#include "Platform/ScreenshotSettings.h"
#include "State/Session.h"

#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

namespace {

// Runs each job at once, on this thread.
class InlineExecutor final : public Executor
{
public:
    // The job and its continuation have both finished when submit returns, so a caller finds the
    // outcome in place on its next line and no picture has to wait for a thread. The lane makes no
    // difference here. As with a queued executor, the continuation is left out when there is no
    // context object for it.
    void submit(Lane, QObject *context, Job job) override
    {
        Continuation next = job();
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
    // Returned by schedule as it stands, so a scene can play a desktop that refuses by putting
    // another answer here.
    ServiceAnswer answer = ServiceAnswer::ok();
};
// Keeps no events. The same identifier comes back for each one added, so it can't be used to tell
// two events apart.
class StandInCalendar final : public CalendarStore
{
public:
    ServiceAnswer add(const CalendarEvent &) override { return ServiceAnswer::ok(QStringLiteral("event")); }
    void remove(const QString &) override {}
};
class StandInLauncher final : public AppLauncher
{
public:
    // Starts nothing. Being in the list is what counts as a successful launch, so launch and
    // isInstalled agree for any identifier.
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
    // An empty optional is a value too: it clears the location. When accept is false the old value
    // stays and the caller gets false, as with a desktop that turns the change down.
    bool write(const std::optional<QString> &path) override
    {
        if (accept)
            value = path;
        return accept;
    }
    std::optional<QString> value;
    bool accept = true;
};

// Returns false for an empty image as well, because QImage refuses to save one. A shot that found
// no window to grab is counted as failed that way.
bool save(const QImage &image, const QDir &out, const QString &name)
{
    const QString path = out.filePath(name + QStringLiteral(".png"));
    if (!image.save(path)) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

// Searches depth first, starting with root itself. An item inside a hidden parent reports itself
// as not visible, so a match in a closed page is passed over and the search goes on to one that is
// on show.
QQuickItem *findVisible(QQuickItem *root, const QString &name)
{
    if (root->objectName() == name && root->isVisible())
        return root;
    for (QQuickItem *child : root->childItems()) {
        if (QQuickItem *found = findVisible(child, name))
            return found;
    }
    return nullptr;
}

// The habit models of one picture, on stand-ins in a folder of their own.
struct HabitScene {
    // Must stay the first member. Those below build their file paths from it while they are
    // initialised, and as members are destroyed in reverse order, the folder is deleted only after
    // the models that use it are gone.
    QTemporaryDir dir;
    InlineExecutor executor;
    // A clock that stands still gives the same wording on each run wherever a text depends on the
    // current time.
    FixedClock clock{QDateTime(QDate(2026, 12, 18), QTime(12, 0)), QTimeZone::systemTimeZone()};
    std::shared_ptr<StandInScheduler> scheduler = std::make_shared<StandInScheduler>();
    std::shared_ptr<StandInLauncher> launcher = std::make_shared<StandInLauncher>();
    std::shared_ptr<StandInScreenshots> screenshots = std::make_shared<StandInScreenshots>();
    Reminders reminders{dir.filePath(QStringLiteral("reminders.json")),
                        {scheduler, std::make_shared<StandInCalendar>(), launcher, &executor, &clock}};
    SystemActions actions{screenshots, launcher, &executor};
    Onboarding onboarding{dir.filePath(QStringLiteral("onboarding.json")), true};
    // Takes the addresses of the three members above, so it has to come after them: built last,
    // destroyed first.
    HabitModels habits{&reminders, &onboarding, &actions, nullptr};

    HabitScene()
    {
        // Default QSettings belong to the whole program and not to this scene's folder. Without
        // these two removals, a screenshot location set for one picture would still be there for
        // the next.
        QSettings().remove(QLatin1String(SystemActions::previousLocationKey));
        QSettings().remove(QLatin1String(SystemActions::appliedLocationKey));
        launcher->installed = {QStringLiteral("firefox.desktop"), QStringLiteral("chromium.desktop")};
    }
    void remind(GuideID guide, bool calendar, ReminderSchedule schedule)
    {
        // The outcome is dropped, as the inline executor leaves nothing to wait for.
        const auto ignore = [](const ReminderOutcome &) {};
        if (calendar)
            reminders.addToCalendar(guide, QStringLiteral("Look through old downloads (Nimbrel)"), {}, schedule, ignore);
        else
            reminders.remindWithNotification(guide, QStringLiteral("Five-minute tidy"), {}, schedule, ignore);
    }
};

// The two functions default to empty, so a plain tab picture needs only a name and a tab. The act
// function returns the image itself because the picture may be of another window than the
// settings.
struct SettingsShot {
    const char *name;
    const char *tab;
    std::function<void(HabitScene &, Session &)> setUp = {};
    // Input once the window shows: a sheet opened, a card's button pressed.
    std::function<QImage(ComponentStage &, QQuickWindow &)> act = {};
};

// Emits clicked by name instead of moving a mouse, so it needs no position and works for any item
// with such a signal. If no visible item has the name, nothing is pressed and the window is
// grabbed as it is.
QImage pressIn(QQuickWindow &window, const char *name, ComponentStage &stage)
{
    if (QQuickItem *item = findVisible(window.contentItem(), QString::fromLatin1(name)))
        QMetaObject::invokeMethod(item, "clicked");
    stage.settle(300);
    return window.grabWindow();
}

const SettingsShot settingsShots[] = {
    {"settings-general", "general"},
    {"settings-cleanups", "cleanups"},
    {"settings-cleanups-default-system", "cleanups",
     [](HabitScene &, Session &session) {
         // Changes a local copy and hands it back whole, as the session takes the defaults as one
         // value.
         CleanupDefaults defaults = session.cleanupDefaults();
         defaults.system = CleanupDefaults::SystemPreference::dateBased;
         defaults.options.placeNames = true;
         session.setCleanupDefaults(defaults);
     }},
    {"settings-structure-sheet", "cleanups", {},
     [](ComponentStage &stage, QQuickWindow &window) -> QImage {
         pressIn(window, "settingsStructureButton", stage);
         // The sheet is a window of its own, so a grab of the settings window would not contain
         // it. It is looked up after the press that opens it, and the empty image for a missing
         // sheet ends as a failed save.
         auto *sheet = window.findChild<QQuickWindow *>(QStringLiteral("structureSheet"));
         stage.settle(400);
         return sheet ? sheet->grabWindow() : QImage();
     }},
    {"settings-habits", "habits"},
    {"settings-habits-set", "habits",
     [](HabitScene &scene, Session &) {
         scene.remind(GuideID::weekly, false, {6, 16, 0, ReminderSchedule::Cadence::weekly});
         scene.remind(GuideID::ageing, true, {2, 9, 30, ReminderSchedule::Cadence::monthly});
         scene.actions.setScreenshotLocation(scene.dir.filePath(QStringLiteral("Pictures/Screenshots")));
     }},
};

}

// Returns how many shots failed. A shot adds one at most, since a failed step goes straight on to
// the next shot.
int renderLearnScreens(const QDir &out, AppModels &models)
{
    int failures = 0;
    for (const SettingsShot &shot : settingsShots) {
        HabitScene scene;
        Session session(UndoStore(scene.dir.filePath(QStringLiteral("Undo"))),
                        CustomStructureStore{scene.dir.filePath(QStringLiteral("custom-structure.json"))},
                        CleanupDefaultsStore{scene.dir.filePath(QStringLiteral("cleanup-defaults.json"))});
        // The models belong to the caller and outlive this session, which ends with the loop body.
        // Each way out of the body therefore puts nullptr back first.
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
        // The settings window is searched for below the main window, so that has to be loaded
        // first.
        models.openSettings();
        auto *window = stage.window()->findChild<QQuickWindow *>(QStringLiteral("settingsWindow"));
        QObject *model = window ? window->findChild<QObject *>(QStringLiteral("settingsModel")) : nullptr;
        if (!model) {
            std::fprintf(stderr, "%s: no settings window\n", shot.name);
            ++failures;
            models.setSession(nullptr);
            continue;
        }
        // Set by property name, so the model's type isn't needed here. The tab then gets time to
        // appear before the grab.
        model->setProperty("tab", QString::fromLatin1(shot.tab));
        stage.settle(500);
        const QImage image = shot.act ? shot.act(stage, *window) : window->grabWindow();
        failures += !save(image, out, QString::fromUtf8(shot.name));
        window->close();
        models.setSession(nullptr);
    }
    return failures;
}
