#pragma once

#include "State/HabitCheck.h"
#include "State/Onboarding.h"
#include "State/Reminders.h"
#include "State/SystemActions.h"

#include <QObject>
#include <QtQml/qqml.h>

#include <memory>

class AppModels;
class FolderPicker;
class Executor;

// The habit models as the screens see them; made in C++ only.
struct RemindersForeign {
    Q_GADGET
    QML_FOREIGN(Reminders)
    QML_NAMED_ELEMENT(Reminders)
    QML_UNCREATABLE("Reminders is made once by the app")
};
struct OnboardingForeign {
    Q_GADGET
    QML_FOREIGN(Onboarding)
    QML_NAMED_ELEMENT(Onboarding)
    QML_UNCREATABLE("Onboarding is made once by the app")
};
struct SystemActionsForeign {
    Q_GADGET
    QML_FOREIGN(SystemActions)
    QML_NAMED_ELEMENT(SystemActions)
    QML_UNCREATABLE("SystemActions is made once by the app")
};
struct HabitCheckerForeign {
    Q_GADGET
    QML_FOREIGN(HabitChecker)
    QML_NAMED_ELEMENT(HabitChecker)
    QML_UNCREATABLE("HabitChecker is made once by the app")
};

// The reminders, the first-run state, the system actions and the habit
// check, made once at start-up with the desktop's real services. Screens
// reach them as the singleton Habits.
class HabitModels : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Habits)
    QML_SINGLETON
    Q_PROPERTY(Reminders *reminders READ reminders CONSTANT)
    Q_PROPERTY(Onboarding *onboarding READ onboarding CONSTANT)
    Q_PROPERTY(SystemActions *systemActions READ systemActions CONSTANT)
    Q_PROPERTY(HabitChecker *habitCheck READ habitCheck CONSTANT)

public:
    // The app's own: its data files, systemd timers beside the notifier next
    // to this program, Evolution Data Server, GSettings, GIO.
    explicit HabitModels(QObject *parent);
    // Tests hand in models of their own (not owned).
    HabitModels(Reminders *reminders, Onboarding *onboarding, SystemActions *actions, QObject *parent);
    ~HabitModels() override;

    static HabitModels *current();
    static HabitModels *create(QQmlEngine *, QJSEngine *);

    // Whether the undo folder holds at least one readable cleanup.
    static bool hasHistory();

    Reminders *reminders() const { return m_reminders; }
    Onboarding *onboarding() const { return m_onboarding; }
    SystemActions *systemActions() const { return m_actions; }
    HabitChecker *habitCheck() const { return m_check.get(); }

    // The dialog a habit card chooses a folder in; none until main() hands one in.
    FolderPicker *folderPicker() const { return m_picker.get(); }
    void setFolderPicker(std::shared_ptr<FolderPicker> picker) { m_picker = std::move(picker); }

    // The shell follows the onboarding: the spaces and the replay command
    // while it is done, the spaces introduction, and the replay and "Got it"
    // commands change the onboarding.
    void follow(AppModels &models);

private:
    struct Owned;
    std::unique_ptr<Owned> m_owned;
    Reminders *m_reminders = nullptr;
    Onboarding *m_onboarding = nullptr;
    SystemActions *m_actions = nullptr;
    std::unique_ptr<HabitChecker> m_check;
    std::shared_ptr<FolderPicker> m_picker;
};
