#pragma once

#include "State/HabitCheck.h"
#include "State/Onboarding.h"
#include "State/Reminders.h"
#include "State/SystemActions.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The habits walkthrough: one page per habit, its header and buttons, and
// the moves that mark a habit put off when the user walks past it. The
// progress lives in the onboarding, so the walk resumes where it was left.
class WalkthroughModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Onboarding *onboarding READ onboarding WRITE setOnboarding NOTIFY modelsChanged)
    Q_PROPERTY(Reminders *reminders READ reminders WRITE setReminders NOTIFY modelsChanged)
    Q_PROPERTY(HabitChecker *habitCheck READ habitCheck WRITE setHabitCheck NOTIFY modelsChanged)
    Q_PROPERTY(SystemActions *actions READ actions WRITE setActions NOTIFY modelsChanged)
    Q_PROPERTY(bool embedded READ embedded WRITE setEmbedded NOTIFY changed)

    Q_PROPERTY(int page READ page NOTIFY changed)
    Q_PROPERTY(PageHabit habit READ habit NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString reason READ reason NOTIFY changed)
    Q_PROPERTY(QString stepText READ stepText NOTIFY changed)
    Q_PROPERTY(QList<int> marks READ marks NOTIFY changed)
    Q_PROPERTY(bool setUp READ setUp NOTIFY changed)
    Q_PROPERTY(QString toggleLabel READ toggleLabel NOTIFY changed)
    Q_PROPERTY(bool toggled READ toggled NOTIFY changed)
    Q_PROPERTY(QString backTitle READ backTitle NOTIFY changed)
    Q_PROPERTY(QString nextTitle READ nextTitle NOTIFY changed)
    Q_PROPERTY(bool forward READ forward NOTIFY changed)

public:
    static constexpr int pageCount = 5;

    // The onboarding's habits as the screens name them.
    enum class PageHabit { Screenshots, Downloads, Naming, Weekly, Monthly };
    Q_ENUM(PageHabit)
    // A habit's step on the progress bar.
    enum class Mark { Open, Done, Later };
    Q_ENUM(Mark)

    explicit WalkthroughModel(QObject *parent = nullptr);

    Onboarding *onboarding() const { return m_onboarding; }
    void setOnboarding(Onboarding *onboarding);
    Reminders *reminders() const { return m_reminders; }
    void setReminders(Reminders *reminders);
    HabitChecker *habitCheck() const { return m_check; }
    void setHabitCheck(HabitChecker *check);
    SystemActions *actions() const { return m_actions; }
    void setActions(SystemActions *actions);
    bool embedded() const { return m_embedded; }
    void setEmbedded(bool embedded);

    static Onboarding::Habit habitAt(int page);
    static QString titleOf(Onboarding::Habit habit);
    static QString reasonOf(Onboarding::Habit habit);
    // The tick box of a habit the system can't show; empty for the others.
    static QString toggleLabelOf(Onboarding::Habit habit);
    static QString stepText(int page, int doneCount);

    int page() const;
    PageHabit habit() const;
    QString title() const;
    QString reason() const;
    QString stepText() const;
    // One Mark per habit in page order.
    QList<int> marks() const;
    bool setUp() const;
    QString toggleLabel() const;
    bool toggled() const;
    QString backTitle() const;
    QString nextTitle() const;
    bool forward() const { return m_forward; }

    // Next or Finish: a habit left without being set up or ticked is put off.
    Q_INVOKABLE void advance();
    // Back, or Learn / the trailer from the first page. Never changes a habit.
    Q_INVOKABLE void back();
    // The tick box: on is done, off is open again (not put off).
    Q_INVOKABLE void setToggled(bool on);
    // The walkthrough comes on screen.
    Q_INVOKABLE void appear();

signals:
    void modelsChanged();
    void changed();
    void finished();
    void exited();

private:
    void reconnect();
    void reconcile();

    QPointer<Onboarding> m_onboarding;
    QPointer<Reminders> m_reminders;
    QPointer<HabitChecker> m_check;
    QPointer<SystemActions> m_actions;
    bool m_embedded = false;
    bool m_forward = true;
    QList<QMetaObject::Connection> m_connections;
};
