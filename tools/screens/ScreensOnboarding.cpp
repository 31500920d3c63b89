// `./dev screens`: every screen of the first-run story and every page of the
// habits walkthrough, in the real window from the real onboarding model.
#include "App/Shell/AppModels.h"
#include "App/Learn/HabitModels.h"
#include "ComponentStage.h"
#include "ScreenShots.h"

#include <QDir>
#include <QImage>
#include <QQuickItem>

#include <cstdio>
#include <functional>

namespace {

// Walks a table of shots and photographs the main window once per row. Every pass first resets the
// shared onboarding model, then applies the row's stage, walk index and optional setUp, and only
// then opens the window, where the optional act can still click. Since the reset clears what the
// row before left behind, a row must spell out all the state it needs. After the last row the
// onboarding is marked done for whatever uses the models next.
struct StoryShot {
    const char *name;
    Onboarding::Stage stage;
    int walkIndex = 0;
    std::function<void(Onboarding &)> setUp = {};
    // Handed to shootMainWindow as it is, so it may be empty there; setUp is tested before it is
    // called.
    std::function<void(ComponentStage &)> act = {};
};

// A name that matches no item presses nothing and reports nothing, and the picture is still taken.
void press(ComponentStage &stage, const char *name)
{
    if (QQuickItem *item = findNamedItem(stage.window()->contentItem(), QLatin1String(name), true)) {
        stage.mousePress(stage.centreOf(item));
        stage.mouseRelease(stage.centreOf(item));
        stage.settle(500);
    }
}

using Stage = Onboarding::Stage;
using Habit = Onboarding::Habit;
using State = Onboarding::HabitState;

const StoryShot storyShots[] = {
    {"onboarding-hero", Stage::hero},
    {"onboarding-hero-replay", Stage::hero, 0, [](Onboarding &o) { o.setReplaying(true); }},
    {"onboarding-why-structure", Stage::whyStructure},
    {"onboarding-why-knowhow", Stage::whyKnowHow},
    {"onboarding-why-fine", Stage::whyFine},
    {"onboarding-keepit", Stage::keepIt},
    {"onboarding-trailer", Stage::trailer},
    {"walkthrough-1-screenshots", Stage::walkthrough, 0},
    {"walkthrough-2-downloads", Stage::walkthrough, 1,
     [](Onboarding &o) { o.setHabitState(Habit::screenshots, State::later); }},
    {"walkthrough-2-downloads-ticked", Stage::walkthrough, 1,
     [](Onboarding &o) {
         o.setHabitState(Habit::screenshots, State::later);
         o.setHabitState(Habit::downloads, State::done);
     }},
    {"walkthrough-3-naming", Stage::walkthrough, 2,
     [](Onboarding &o) {
         o.setHabitState(Habit::screenshots, State::later);
         o.setHabitState(Habit::downloads, State::done);
     }},
    {"walkthrough-3-naming-why-sheet", Stage::walkthrough, 2, {},
     [](ComponentStage &stage) { press(stage, "whyYearFirst"); }},
    {"walkthrough-4-weekly", Stage::walkthrough, 3,
     [](Onboarding &o) {
         o.setHabitState(Habit::screenshots, State::later);
         o.setHabitState(Habit::downloads, State::done);
         o.setHabitState(Habit::naming, State::done);
     }},
    {"walkthrough-5-monthly", Stage::walkthrough, 4,
     [](Onboarding &o) {
         o.setHabitState(Habit::screenshots, State::later);
         o.setHabitState(Habit::downloads, State::done);
         o.setHabitState(Habit::naming, State::done);
         o.setHabitState(Habit::weekly, State::later);
     }},
    {"onboarding-celebrate", Stage::celebrate, 4,
     [](Onboarding &o) {
         o.setHabitState(Habit::downloads, State::done);
         o.setHabitState(Habit::naming, State::later);
     }},
};

}

int onboardingShots(AppModels &models, const QDir &out)
{
    int failures = 0;
    for (const auto &shot : storyShots) {
        // Without a current instance, a temporary one is made; own keeps it alive until this pass
        // and its shot are over.
        HabitModels *habits = HabitModels::current();
        std::unique_ptr<HabitModels> own;
        if (!habits) {
            own = std::make_unique<HabitModels>(nullptr);
            habits = own.get();
        }
        Onboarding &onboarding = *habits->onboarding();
        // The replay row sets this to true, and the next row would inherit it without the reset.
        onboarding.setReplaying(false);
        onboarding.setHabits({});
        onboarding.setStage(shot.stage);
        onboarding.setWalkIndex(shot.walkIndex);
        // Must follow the resets above, since setHabits({}) would wipe the habit states set here.
        if (shot.setUp)
            shot.setUp(onboarding);
        models.setOnboardingDone(false);
        // Long enough for the hero's check marks, a second after the tiles.
        failures += !shootMainWindow(out, shot.name, {1080, 720}, 1600, shot.act);
    }
    // Asked for again because a temporary instance from the loop is already gone by now.
    if (HabitModels *habits = HabitModels::current())
        habits->onboarding()->finish();
    models.setOnboardingDone(true);
    return failures;
}
