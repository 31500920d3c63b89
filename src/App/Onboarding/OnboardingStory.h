#pragma once

#include "State/AppShell.h"
#include "State/Onboarding.h"
#include "State/Session.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "State/HabitCheck.h"

// The first-run story as the window shows it: which screen the stage and the
// cleanup's step call for, every move between the screens (each saved at
// once), and the record of the first cleanup that changed something. The
// onboarding view makes one; the screens call its commands.
class OnboardingStory : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Onboarding *onboarding READ onboarding WRITE setOnboarding NOTIFY modelsChanged)
    Q_PROPERTY(Session *session READ session WRITE setSession NOTIFY modelsChanged)
    Q_PROPERTY(AppShell *shell READ shell WRITE setShell NOTIFY modelsChanged)
    Q_PROPERTY(HabitChecker *habitCheck READ habitCheck WRITE setHabitCheck NOTIFY modelsChanged)

    Q_PROPERTY(QString screenID READ screenID NOTIFY changed)
    Q_PROPERTY(Screen screen READ screen NOTIFY changed)
    Q_PROPERTY(int whyIndex READ whyIndex NOTIFY changed)
    Q_PROPERTY(bool replaying READ replaying NOTIFY changed)
    Q_PROPERTY(WhyPrimary whyPrimary READ whyPrimary NOTIFY changed)
    Q_PROPERTY(QString whyPrimaryTitle READ whyPrimaryTitle NOTIFY changed)
    Q_PROPERTY(bool showBackToNimbrel READ showBackToNimbrel NOTIFY changed)
    Q_PROPERTY(QString celebrateSummary READ celebrateSummary NOTIFY changed)
    Q_PROPERTY(QVariantList habitRows READ habitRows NOTIFY changed)

public:
    enum class Screen { Hero, Why, Cleanup, KeepIt, Trailer, Walkthrough, Celebrate, Nothing };
    Q_ENUM(Screen)
    // What the last why page's primary button does.
    enum class WhyPrimary { Continue, BackToCleanup, ChooseFolders };
    Q_ENUM(WhyPrimary)

    explicit OnboardingStory(QObject *parent = nullptr);

    Onboarding *onboarding() const { return m_onboarding; }
    void setOnboarding(Onboarding *onboarding);
    Session *session() const { return m_session; }
    void setSession(Session *session);
    AppShell *shell() const { return m_shell; }
    void setShell(AppShell *shell);
    HabitChecker *habitCheck() const { return m_check; }
    void setHabitCheck(HabitChecker *check);

    // Pure: what the window shows for a stage at a step of the cleanup.
    static QString screenID(Onboarding::Stage stage, Session::Step step);
    static Screen screen(Onboarding::Stage stage, Session::Step step);
    // Pure: whether a change of step records the first applied cleanup.
    static bool recordsFirstCleanup(Onboarding::Stage stage, Session::Step newStep, bool hasResult, int actions,
                                    bool alreadyApplied);
    static WhyPrimary whyPrimary(int index, bool replaying, Session::Step step);
    static QString celebrateSummary(int doneCount);
    // The caption of the trailer's beat (-1 before Monday, 0 to 4 Monday to
    // Friday, 5 the closing lines).
    Q_INVOKABLE static QString trailerCaption(int beat);
    // The trailer drawing as a screen reader hears it.
    Q_INVOKABLE static QString trailerLabel();

    QString screenID() const;
    Screen screen() const;
    int whyIndex() const;
    bool replaying() const;
    WhyPrimary whyPrimary() const;
    QString whyPrimaryTitle() const;
    bool showBackToNimbrel() const;
    QString celebrateSummary() const;
    // One map per habit in walkthrough order: habit, title, done.
    QVariantList habitRows() const;

    // The moves of the screens; each is saved at once.
    Q_INVOKABLE void begin();
    Q_INVOKABLE void close();
    Q_INVOKABLE void whyBack();
    // The why pages' primary button, whichever it is.
    Q_INVOKABLE void whyForward();
    Q_INVOKABLE void letsLearn();
    Q_INVOKABLE void toWalkthrough();
    Q_INVOKABLE void walkthroughFinished();
    Q_INVOKABLE void walkthroughExited();
    Q_INVOKABLE void celebrateBack();
    // The celebrate screen shows: bring the habit states up to date.
    Q_INVOKABLE void reconcileHabits();
    Q_INVOKABLE void showMySpace();

signals:
    void modelsChanged();
    void changed();

private:
    void moveTo(Onboarding::Stage stage);
    void stepChanged();
    Onboarding::Stage stage() const;
    Session::Step step() const;

    QPointer<Onboarding> m_onboarding;
    QPointer<Session> m_session;
    QPointer<AppShell> m_shell;
    QPointer<HabitChecker> m_check;
    QList<QMetaObject::Connection> m_connections;
};
