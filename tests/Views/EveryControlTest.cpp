/*
 * Takes the main window through a list of named states and, in each, presses one at a time the
 * enabled controls that the accessibility tree offers for pressing or toggling. enter() runs a
 * state's function between reset() and calm(), and does so again before each press, so a control
 * is found anew by its key and not kept by pointer. calm() joins the steps: it drains both manual
 * executors, handles events and waits until no space or step is still changing. The warnings
 * gathered from QML must still be empty after each press, so the first one ends the test with the
 * state and control named in the trace.
 */
#include "App/Shell/AppModels.h"
#include "App/Learn/HabitModels.h"
#include "App/Tidy/ResultScreenModel.h"
#include "ComponentStage.h"
#include "Platform/Clock.h"

#include "AccessibleTree.h"
#include "FakeFileRevealer.h"
#include "HabitFakes.h"
#include "QmlWarningLog.h"
#include "SessionFixtures.h"
#include "ViewTestSupport.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <iostream>

// Every space and screen state of the main window, and in each every control
// a screen reader lists as pressable, pressed the way a screen reader presses
// it. After each press the app must still be there and QML must have printed
// no warning. Desktop programs and dialogs are the test's fakes.
namespace {

// Presses that leave the app.
const QStringList leavesTheApp = {QStringLiteral("Quit")};

// Identifies a control by values alone, so it can be recognised after the screen has been rebuilt
// and the element it was read from is gone.
struct Control
{
    QAccessible::Role role;
    QString name;
    QString objectName;
    int nth = 0; // among controls with the same role, name and object name
    // True when the element offers toggling but no press; one that offers both is pressed.
    bool toggles = false;

    QString key() const
    {
        // The second of two buttons called Close without object names gives 43|Close||#1, 43 being
        // the number of the button role. The last part depends on the tree listing such twins in
        // the same order each time the state is entered.
        return QString::number(role) + QLatin1Char('|') + name + QLatin1Char('|') + objectName + QLatin1Char('#')
            + QString::number(nth);
    }
};

struct State
{
    QString name;
    // Runs after reset(), so it can count on a plain window, and may call calm() itself when it
    // needs background work done halfway.
    std::function<void()> enter;
};

struct EveryControlTest : ::testing::Test
{
    // Declared first so that it exists before the window loads any QML and is destroyed after the
    // window.
    QmlWarningLog qml;
    QTemporaryDir dir;
    QString folder = dir.filePath(QStringLiteral("Downloads"));
    SessionHarness h;
    std::shared_ptr<SessionModalPicker> picker = std::make_shared<SessionModalPicker>();
    SessionManualExecutor habitExecutor;
    FixedClock clock{QDateTime(QDate(2026, 12, 18), QTime(12, 0), QTimeZone::utc()), QTimeZone::utc()};
    std::shared_ptr<FakeScreenshotSettings> screenshots = std::make_shared<FakeScreenshotSettings>();
    std::shared_ptr<FakeAppLauncher> launcher = std::make_shared<FakeAppLauncher>();
    std::shared_ptr<FakeFileRevealer> revealer = std::make_shared<FakeFileRevealer>();
    Reminders reminders{dir.filePath("reminders.json"),
                        {std::make_shared<FakeReminderScheduler>(), std::make_shared<FakeCalendarStore>(), launcher,
                         &habitExecutor, &clock}};
    SystemActions actions{screenshots, launcher, &habitExecutor};
    Onboarding onboarding{dir.filePath("onboarding.json"), true};
    QByteArray realHome = qgetenv("HOME");
    AppModels models{nullptr};
    HabitModels habits{&reminders, &onboarding, &actions, nullptr};
    // One window serves the whole test. It is declared after the models, so it is destroyed before
    // them.
    ComponentStage stage{{1080, 720}};
    Session *s = nullptr;
    QStringList opened;

    // Accessibility is on before the fixture and its window are built, so the controls know from
    // the start that a screen reader is there.
    static void SetUpTestSuite() { QAccessible::setActive(true); }
    void SetUp() override
    {
        qputenv("HOME", QFile::encodeName(dir.path()));
        QSettings().clear();
        quietScreens(models);
        // The opener is set for the whole class, not for one object, and it captures this fixture;
        // TearDown() has to remove it before the fixture is gone. It notes the path and reports
        // success without opening anything.
        ResultScreenModel::setFolderOpener([this](const QString &path) {
            opened << path;
            return true;
        });
        for (const char *name : {"Screenshot 2026-03-01 at 10.00.00.png", "Screenshot 2026-03-02 at 11.00.00.png",
                                 "IMG_0001.JPG", "Untitled.txt", "report final (1).docx", "report final final.docx",
                                 "setup-2.10.deb", "notes.txt", "Invoice 2026-02.pdf", "a.zip"})
            sessionWriteFile(folder + QLatin1Char('/') + QString::fromUtf8(name));
        s = &h.start();
        s->setFolderPicker(picker);
        // The dialog stays open while the window behind it changes, and a
        // moment longer, as a person takes a moment to pick.
        picker->closeWhen = [this, calmPolls = 0]() mutable {
            // Three settled polls in a row are needed. Settled, settled, moving, settled, settled,
            // settled counts 1, 2, 0, 1, 2, 3, and the dialog closes at the last.
            calmPolls = spacesSettled() ? calmPolls + 1 : 0;
            if (calmPolls < 3)
                return false;
            // The same function serves the next dialog, which has to count from the start again.
            calmPolls = 0;
            return true;
        };
        models.setSession(s);
        models.setFileRevealer(revealer);
        habits.follow(models);
    }
    void TearDown() override
    {
        models.setSession(nullptr);
        ResultScreenModel::setFolderOpener(nullptr);
        qputenv("HOME", realHome);
    }

    // Background work runs to its end, and the screens follow.
    void calm()
    {
        // One pass may not be enough: a finished task can post an event whose handler hands an
        // executor new work. Three rounds let such chains run out.
        for (int round = 0; round < 3; ++round) {
            h.executor->drain();
            habitExecutor.drain();
            QCoreApplication::processEvents();
            // processEvents() does not by itself carry out each pending deleteLater(), so these
            // are sent outright. Otherwise items already given up could still be found in the
            // window.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        // Spaces that fade out stay built until their fade is over.
        ASSERT_TRUE(QTest::qWaitFor([&] { return spacesSettled(); }, 10000)) << "a space or step never finished its change";
        QCoreApplication::processEvents();
    }
    // No space fading and no cleanup step sliding in or out.
    bool spacesSettled() const
    {
        QList<QQuickItem *> items = itemsUnder(stage.window()->contentItem());
        for (QQuickItem *item : std::as_const(items)) {
            if (item->objectName().startsWith(QLatin1String("spaceSlot_"))) {
                // Fully hidden and fully shown are both at rest; anything between is a fade under
                // way.
                if (item->opacity() > 0 && item->opacity() < 1)
                    return false;
            } else if (item->objectName() == QLatin1String("flowStage")) {
                const QList<QQuickItem *> steps = item->childItems();
                // Two steps at once mean one is leaving while the other arrives, and a single one
                // below full opacity is still arriving. No step at all counts as settled.
                if (steps.size() > 1 || (steps.size() == 1 && steps.first()->opacity() < 1))
                    return false;
            }
        }
        return true;
    }

    // Back to a plain window: no popup or sheet open, the settings window
    // shut, no guide or walkthrough.
    void reset()
    {
        // Popups are objects but not visual items, so they are looked for among the window's child
        // objects and not in its item tree.
        for (QObject *object : stage.window()->findChildren<QObject *>()) {
            if (object->inherits("QQuickPopup") && object->property("opened").toBool())
                QMetaObject::invokeMethod(object, "close");
        }
        if (auto *settings = stage.window()->findChild<QQuickWindow *>(QStringLiteral("settingsWindow")))
            settings->hide();
        // "Replay the welcome" starts the first-run story over.
        if (onboarding.stage() != Onboarding::Stage::done) {
            onboarding.setReplaying(false);
            onboarding.setStage(Onboarding::Stage::done);
        }
        models.shell()->setLearnWalkthrough(false);
        models.shell()->setOpenGuide(std::nullopt);
        s->setListedFilter(std::nullopt);
        // Filled again each time, so a press that opens the folder dialog gets the test folder
        // whatever earlier presses did.
        picker->answers = {{folder}};
        calm();
    }

    // The pressable controls on screen, with the interface of each.
    QList<std::pair<Control, QAccessibleInterface *>> pressable() const
    {
        QList<QAccessibleInterface *> all;
        collectOnScreen(QAccessible::queryAccessibleInterface(stage.window()), all);
        QList<std::pair<Control, QAccessibleInterface *>> controls;
        QHash<QString, int> seen;
        for (QAccessibleInterface *element : all) {
            QAccessibleActionInterface *acts = element->actionInterface();
            // A disabled control stays out of the list, as a press on it would say nothing about
            // the app.
            if (!acts || element->state().disabled)
                continue;
            const QStringList names = acts->actionNames();
            const bool presses = names.contains(QAccessibleActionInterface::pressAction());
            const bool toggles = names.contains(QAccessibleActionInterface::toggleAction());
            if (!presses && !toggles)
                continue;
            Control control{element->role(), element->text(QAccessible::Name),
                            element->object() ? element->object()->objectName() : QString(), 0, !presses};
            // The number is still 0 here, so controls that look alike share this key and the
            // counter gives them 0, 1, 2 in tree order.
            const QString base = control.key();
            control.nth = seen[base]++;
            controls.append({control, element});
        }
        return controls;
    }

    void enter(const State &state)
    {
        reset();
        state.enter();
        calm();
    }
};

}

TEST_F(EveryControlTest, EveryPressableControlOfEveryStateLeavesTheAppWorking)
{
    ASSERT_TRUE(openMainWindow(stage, 0));
    calm();

    // One cleanup applied first, so the result, History and the welcome's
    // last-cleanup card have something to show.
    s->setAnswers(sessionAllAnswers(Thinking::Dates));
    s->setChosenSystem(FolderSystemKind::DateBased);
    s->scan({folder});
    calm();
    s->startOrganize();
    calm();
    s->applyPlan();
    calm();
    // Shows that the cleanup really went through; without it the result and History states would
    // have little to press.
    ASSERT_EQ(s->step(), Session::Step::Done);
    ASSERT_TRUE(s->lastUndoableBatch().has_value());
    s->scan({folder});
    calm();

    // Returns the function that enters a step. The step is captured by value because the function
    // runs long after this call has returned.
    const auto tidy = [&](Session::Step step) {
        return [this, step] {
            models.shell()->setSpace(Space::cleanup);
            // The result is reached by opening the last cleanup, so it needs no summary and leaves
            // before the scan below.
            if (step == Session::Step::Done) {
                s->openLastCleanup();
                return;
            }
            // An earlier press may have left the session without a summary, which the later steps
            // start from.
            if (!s->summary()) {
                s->scan({folder});
                calm();
            }
            if (step == Session::Step::Organize)
                s->startOrganize();
            else
                s->setStep(step);
        };
    };
    QList<State> states = {
        {"Tidy: welcome", tidy(Session::Step::Welcome)},
        {"Tidy: scan result", tidy(Session::Step::Scan)},
        {"Tidy: questions", tidy(Session::Step::Quiz)},
        {"Tidy: folder systems", tidy(Session::Step::Setup)},
        {"Tidy: preview", tidy(Session::Step::Organize)},
        {"Tidy: result", tidy(Session::Step::Done)},
        {"History", [this] { models.shell()->setSpace(Space::history); }},
    };
    // Learn with no cleanup under way, then in the middle of one.
    for (Session::Step step : {Session::Step::Welcome, Session::Step::Setup}) {
        // Keeps the names of the two rounds apart: Learn: guides, then Learn: guides (cleanup
        // under way).
        const QString during = step == Session::Step::Welcome ? QString() : QStringLiteral(" (cleanup under way)");
        const auto learn = [this, step](std::function<void()> then) {
            return [this, step, then] {
                s->setStep(step);
                models.shell()->setSpace(Space::learn);
                then();
            };
        };
        states.append({"Learn: guides" + during, learn([] {})});
        // With N guides the list grows to 7 + 2 × (1 + N) + 5 states, so each new guide adds two.
        for (GuideID guide : allGuideIDs)
            states.append({"Learn: " + rawValue(guide) + during,
                           learn([this, guide] { models.shell()->setOpenGuide(guide); })});
    }
    for (int page = 0; page < 5; ++page) {
        states.append({"Learn: walkthrough page " + QString::number(page + 1), [this, page] {
                           models.shell()->setSpace(Space::learn);
                           onboarding.setWalkIndex(page);
                           models.shell()->setLearnWalkthrough(true);
                       }});
    }

    int pressed = 0;
    int skipped = 0;
    int gone = 0;
    for (const State &state : states) {
        SCOPED_TRACE(state.name.toStdString());
        enter(state);
        // Checked before anything is pressed, so a warning caused by entering the state is not
        // blamed on a control.
        ASSERT_TRUE(qml.warnings().isEmpty()) << qml.text();
        const auto controls = pressable();
        EXPECT_FALSE(controls.isEmpty());
        for (const auto &[control, first] : controls) {
            if (leavesTheApp.contains(control.name)) {
                ++skipped;
                continue;
            }
            SCOPED_TRACE(control.key().toStdString());
            // The press before this one may have led anywhere, so each control starts from a newly
            // entered state. What was applied or set up earlier stays, as reset() does not undo
            // it.
            enter(state);
            QAccessibleInterface *element = nullptr;
            for (const auto &[again, interface] : pressable()) {
                // Keys are unique within one listing because of their number, so at most one
                // element matches.
                if (again.key() == control.key())
                    element = interface;
            }
            // An earlier press may have changed what the state offers (a
            // reminder set up hides the buttons that set it up).
            if (!element) {
                ++gone;
                continue;
            }
            element->actionInterface()->doAction(control.toggles ? QAccessibleActionInterface::toggleAction()
                                                                 : QAccessibleActionInterface::pressAction());
            calm();
            ++pressed;
            ASSERT_NE(stage.window()->contentItem(), nullptr);
            ASSERT_TRUE(qml.warnings().isEmpty()) << qml.text();
        }
    }
    // The counts show how much was really pressed; a run in which many controls were gone would
    // otherwise pass unnoticed.
    std::cout << "[ figures  ] " << states.size() << " states visited, " << pressed << " controls pressed, " << skipped
              << " skipped as leaving the app, " << gone << " gone after an earlier press\n";
}
