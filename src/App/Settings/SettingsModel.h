#pragma once

#include "State/Onboarding.h"
#include "State/Session.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// What the settings window shows and changes: the tab on show, the welcome
// replay, the data folder, and the defaults every new cleanup starts with.
// The defaults and the own structure live in the session, which saves them.
class SettingsModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Session *session READ session WRITE setSession NOTIFY sessionChanged)
    Q_PROPERTY(Onboarding *onboarding READ onboarding WRITE setOnboarding NOTIFY onboardingChanged)
    Q_PROPERTY(Tab tab READ tab WRITE setTab NOTIFY tabChanged)
    Q_PROPERTY(bool replayEnabled READ replayEnabled NOTIFY generalChanged)
    Q_PROPERTY(QString replayNote READ replayNote NOTIFY generalChanged)
    Q_PROPERTY(QVariantList systemChoices READ systemChoices CONSTANT)
    Q_PROPERTY(int systemIndex READ systemIndex WRITE setSystemIndex NOTIFY defaultsChanged)
    Q_PROPERTY(QString systemNote READ systemNote NOTIFY defaultsChanged)
    Q_PROPERTY(bool renameFiles READ renameFiles NOTIFY defaultsChanged)
    Q_PROPERTY(bool sortFiles READ sortFiles NOTIFY defaultsChanged)
    Q_PROPERTY(bool readText READ readText NOTIFY defaultsChanged)
    Q_PROPERTY(bool placeNames READ placeNames NOTIFY defaultsChanged)
    Q_PROPERTY(QString structureButtonTitle READ structureButtonTitle NOTIFY structureChanged)

public:
    enum class Tab { General, Cleanups, Habits };
    Q_ENUM(Tab)

    explicit SettingsModel(QObject *parent = nullptr);

    Session *session() const { return m_session; }
    void setSession(Session *session);
    Onboarding *onboarding() const { return m_onboarding; }
    void setOnboarding(Onboarding *onboarding);

    Tab tab() const { return m_tab; }
    // A value that is no tab (QML writes plain numbers) is ignored.
    void setTab(Tab tab);
    // The window opens on General every time.
    Q_INVOKABLE void opened() { setTab(Tab::General); }

    bool replayEnabled() const;
    QString replayNote() const;
    Q_INVOKABLE void replayWelcome();
    // The app's data folder, made first when it is missing, in the file manager.
    Q_INVOKABLE void showDataFolder();

    // Each choice as {value, label}, in the picker's order.
    static QVariantList systemChoices();
    int systemIndex() const;
    void setSystemIndex(int index);
    QString systemNote() const;
    bool renameFiles() const { return defaults().options.rename; }
    bool sortFiles() const { return defaults().options.sort; }
    bool readText() const { return defaults().options.readText; }
    bool placeNames() const { return defaults().options.placeNames; }
    // "rename", "sort", "readText", "placeNames".
    Q_INVOKABLE void setOption(const QString &option, bool on);

    QString structureButtonTitle() const;
    // Before the structure sheet opens: a first own structure is started
    // from the default system and the answers given so far.
    Q_INVOKABLE void prepareStructure();

signals:
    void sessionChanged();
    void onboardingChanged();
    void tabChanged();
    void generalChanged();
    void defaultsChanged();
    void structureChanged();

private:
    CleanupDefaults defaults() const;

    QPointer<Session> m_session;
    QPointer<Onboarding> m_onboarding;
    Tab m_tab = Tab::General;
};
