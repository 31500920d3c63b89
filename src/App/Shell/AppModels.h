#pragma once

#include "App/Settings/AppSettings.h"
#include "State/AppShell.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <memory>
#include <QVariantMap>
#include <QtQml/qqml.h>

class FileRevealer;
class QQmlEngine;
class QJSEngine;
class Session;

// The navigation model: one for the app, the singleton AppShell in QML.
struct AppShellForeign {
    Q_GADGET
    QML_FOREIGN(AppShell)
    QML_NAMED_ELEMENT(AppShell)
    QML_SINGLETON

public:
    static AppShell *create(QQmlEngine *engine, QJSEngine *);
};

// The long-lived models of the process and the decisions the window, the
// sidebar and the menus draw from. Screens reach it as the singleton App.
//
// The cleanup session and the platform objects the screens use are handed in
// by main(); setCleanupInProgress follows the session's step (anything but
// welcome). setOnboardingDone and setShowSpaceIntro follow the onboarding model.
class AppModels : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(App)
    QML_SINGLETON
    Q_PROPERTY(AppShell *shell READ shell CONSTANT)
    Q_PROPERTY(AppSettings *settings READ settings CONSTANT)
    Q_PROPERTY(bool reduceMotion READ reduceMotion NOTIFY reduceMotionChanged)
    Q_PROPERTY(bool onboardingDone READ onboardingDone NOTIFY onboardingDoneChanged)
    Q_PROPERTY(bool cleanupInProgress READ cleanupInProgress NOTIFY cleanupInProgressChanged)
    Q_PROPERTY(bool showSpaceIntro READ showSpaceIntro NOTIFY showSpaceIntroChanged)
    Q_PROPERTY(bool sidebarShown READ sidebarShown NOTIFY sidebarShownChanged)
    Q_PROPERTY(bool spacesEnabled READ onboardingDone NOTIFY onboardingDoneChanged)
    Q_PROPERTY(bool replayEnabled READ replayEnabled NOTIFY replayEnabledChanged)
    Q_PROPERTY(QStringList spaces READ spaces CONSTANT)
    Q_PROPERTY(QVariantMap sidebarNotes READ sidebarNotes NOTIFY sidebarNotesChanged)
    Q_PROPERTY(QString showProblem READ showProblem NOTIFY showProblemChanged)

public:
    // No default constructor: QML must go through create() to share the app's instance.
    explicit AppModels(QObject *parent);
    ~AppModels() override;

    // The instance QML gets; main() makes it before loading the window.
    static AppModels *current();
    static AppModels *create(QQmlEngine *, QJSEngine *);

    AppShell *shell() { return &m_shell; }
    // The cleanup session the screens share. Without one handed in (component
    // renders, tests of the shell) a session on the default stores is made on
    // first use, with no folder picker and no place names.
    Session *session();
    void setSession(Session *session);
    // Shows a file in the file manager; none until main() hands one in.
    FileRevealer *fileRevealer() const { return m_revealer.get(); }
    void setFileRevealer(std::shared_ptr<FileRevealer> revealer);
    // What the windows say when nothing could show an item or open a folder
    // (no file manager answered); empty when there is nothing to say.
    QString showProblem() const { return m_showProblem; }
    void showFailed(const QString &path);
    Q_INVOKABLE void dismissShowProblem();
    // The models of a QML engine: the app's, else a set the engine owns.
    static AppModels *forEngine(QQmlEngine *engine);
    AppSettings *settings() const { return AppSettings::instance(); }
    bool reduceMotion() const;

    bool onboardingDone() const { return m_onboardingDone; }
    void setOnboardingDone(bool done);
    bool cleanupInProgress() const { return m_cleanupInProgress; }
    void setCleanupInProgress(bool inProgress);
    bool showSpaceIntro() const { return m_showSpaceIntro; }
    void setShowSpaceIntro(bool show);
    // Replaying needs an onboarding model to replay; the menu item stays off without one.
    void setReplayAvailable(bool available);
    bool replayEnabled() const { return m_replayAvailable && m_onboardingDone; }

    // The sidebar shows once the onboarding is done, as the shell decides.
    bool sidebarShown() const { return m_onboardingDone && m_shell.sidebarVisible(); }

    QStringList spaces() const;
    Q_INVOKABLE QString spaceTitle(const QString &space) const;
    Q_INVOKABLE QString spaceSymbol(const QString &space) const;
    // "Ctrl+1" for the first space: the key of its "Spaces" menu item.
    Q_INVOKABLE QString spaceShortcut(const QString &space) const;
    // The small line under a sidebar row's title; empty for none.
    QString sidebarNote(const QString &space) const;
    // The same for every space, keyed by raw value, for the sidebar to bind to.
    QVariantMap sidebarNotes() const;
    // Counters: en_US grouping, halves rounded away from zero.
    Q_INVOKABLE QString formatCount(double value) const;

    // Menu commands. The space commands do nothing while the menu greys them out.
    Q_INVOKABLE void toggleSidebar();
    Q_INVOKABLE void toggleKeyboardShortcuts();
    Q_INVOKABLE void chooseSpace(const QString &space);
    Q_INVOKABLE void replayWelcome();
    Q_INVOKABLE void dismissSpaceIntro();
    // The settings window, from the menu or the welcome.
    Q_INVOKABLE void openSettings() { emit settingsRequested(); }

public slots:
    // A clicked reminder notification brings the Tidy space.
    void reminderOpened();

signals:
    void reduceMotionChanged();
    void onboardingDoneChanged();
    void cleanupInProgressChanged();
    void showSpaceIntroChanged();
    void sidebarShownChanged();
    void replayEnabledChanged();
    void sidebarNotesChanged();
    void replayRequested();
    void spaceIntroDismissed();
    void settingsRequested();
    void showProblemChanged();

private:
    void updateSidebarShown();

    AppShell m_shell;
    // Whoever handed the session in may end it first (a test, a benchmark).
    QPointer<Session> m_session;
    std::unique_ptr<Session> m_ownSession;
    std::shared_ptr<FileRevealer> m_revealer;
    QString m_showProblem;
    bool m_onboardingDone = true;
    bool m_cleanupInProgress = false;
    bool m_showSpaceIntro = false;
    bool m_replayAvailable = false;
    bool m_sidebarShown = true;
};
