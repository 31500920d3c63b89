/*
 * Turns the session's cleanup defaults and the onboarding state into what the settings window
 * binds to, and writes edits back. An edit copies the session's defaults, changes one field and
 * sets the whole value again; the session's own signals then return as defaultsChanged or
 * structureChanged and refresh the bindings. Both models are set from outside. Until a session is
 * there, the defaults read as the fallback and edits to them do nothing.
 */
#include "App/Settings/SettingsModel.h"

#include "App/Shell/AppModels.h"
#include "App/Common/FolderSystemTexts.h"
#include "App/Shell/SessionWatch.h"
#include "Platform/DataPaths.h"
#include "Platform/FileRevealer.h"

#include <QDir>
#include <QMetaEnum>
#include <QVariantMap>

namespace {
using Preference = CleanupDefaults::SystemPreference;

QString preferenceLabel(Preference preference)
{
    switch (preference) {
    case Preference::suggest: return QObject::tr("Suggest one for me");
    case Preference::projectClient: return FolderSystemTexts::title(FolderSystemKind::ProjectClient);
    case Preference::lifeAreas: return FolderSystemTexts::title(FolderSystemKind::LifeAreas);
    case Preference::dateBased: return FolderSystemTexts::title(FolderSystemKind::DateBased);
    case Preference::fileType: return FolderSystemTexts::title(FolderSystemKind::FileType);
    case Preference::custom: return QObject::tr("Make my own");
    }
    // Reached only by a value outside the enumerators. The switch has no default case, so a
    // compiler can warn when a new preference lacks a label.
    return {};
}

// The built-in system that a first own structure starts from. Suggest and custom name no
// particular system, so both give nullopt.
std::optional<FolderSystemKind> startSystem(Preference preference)
{
    switch (preference) {
    case Preference::projectClient: return FolderSystemKind::ProjectClient;
    case Preference::lifeAreas: return FolderSystemKind::LifeAreas;
    case Preference::dateBased: return FolderSystemKind::DateBased;
    case Preference::fileType: return FolderSystemKind::FileType;
    case Preference::suggest:
    case Preference::custom: return std::nullopt;
    }
    return std::nullopt;
}
}

SettingsModel::SettingsModel(QObject *parent)
    : QObject(parent)
{
}

void SettingsModel::setSession(Session *session)
{
    if (!watchSession(m_session, session, this))
        return;
    // A null session is allowed: nothing is connected then, but the signals below still go out, so
    // the bindings drop the old session's values.
    if (m_session) {
        // replayNote() depends on the step, which is why a step change counts as a general change.
        connect(m_session, &Session::stepChanged, this, &SettingsModel::generalChanged);
        connect(m_session, &Session::cleanupDefaultsChanged, this, &SettingsModel::defaultsChanged);
        connect(m_session, &Session::customStructureChanged, this, &SettingsModel::structureChanged);
    }
    emit sessionChanged();
    emit generalChanged();
    emit defaultsChanged();
    emit structureChanged();
}

void SettingsModel::setOnboarding(Onboarding *onboarding)
{
    if (onboarding == m_onboarding)
        return;
    // Without this the previous model's stage changes would go on refreshing the window.
    if (m_onboarding)
        disconnect(m_onboarding, nullptr, this, nullptr);
    m_onboarding = onboarding;
    if (m_onboarding)
        connect(m_onboarding, &Onboarding::stageChanged, this, &SettingsModel::generalChanged);
    emit onboardingChanged();
    emit generalChanged();
}

void SettingsModel::setTab(Tab tab)
{
    // valueToKey() gives null for a number without an enumerator. The tabs are 0 to 2, so a 7
    // written from QML leaves the tab as it was.
    if (tab == m_tab || !QMetaEnum::fromType<Tab>().valueToKey(int(tab)))
        return;
    m_tab = tab;
    emit tabChanged();
}

bool SettingsModel::replayEnabled() const
{
    // The QPointer reads as null once the onboarding model is deleted, which turns the replay off.
    return m_onboarding && m_onboarding->isDone();
}

QString SettingsModel::replayNote() const
{
    // A missing session is treated like the welcome step: there is no cleanup in progress to
    // reassure the user about.
    if (!m_session || m_session->step() == Session::Step::Welcome)
        return tr("Plays the welcome and \u201Cwhy this happens\u201D again in the main window.");
    return tr("Plays the welcome again. Your cleanup in progress stays exactly where it is.");
}

void SettingsModel::replayWelcome()
{
    // Checked again because QML can call this while the button is disabled; it also guarantees
    // that m_onboarding is not null below.
    if (replayEnabled())
        m_onboarding->replay();
}

void SettingsModel::showDataFolder()
{
    const QString folder = DataPaths::appDataDir();
    // A folder that can't be made is still asked for: the file manager says what it finds.
    DataPaths::makePrivateFolder(folder);
    AppModels *models = AppModels::current();
    if (models && models->fileRevealer())
        models->fileRevealer()->reveal(folder);
}

QVariantList SettingsModel::systemChoices()
{
    QVariantList choices;
    // The picker's row number is an index into allSystemPreferences, here and in systemIndex() and
    // setSystemIndex(), so all three must keep to the order of that array.
    for (Preference preference : allSystemPreferences) {
        choices.append(QVariantMap{{QStringLiteral("value"), rawValue(preference)},
                                   {QStringLiteral("label"), preferenceLabel(preference)}});
    }
    return choices;
}

CleanupDefaults SettingsModel::defaults() const
{
    return m_session ? m_session->cleanupDefaults() : CleanupDefaults::fallback();
}

int SettingsModel::systemIndex() const
{
    const Preference current = defaults().system;
    for (int i = 0; i < int(std::size(allSystemPreferences)); ++i) {
        if (allSystemPreferences[i] == current)
            return i;
    }
    // A system that is not in the list selects the first row.
    return 0;
}

void SettingsModel::setSystemIndex(int index)
{
    // Turns away -1, a picker's usual index for no selection, before it could reach the array.
    if (!m_session || index < 0 || index >= int(std::size(allSystemPreferences)))
        return;
    // Works on a copy of the current defaults, so the options survive a change of the system.
    CleanupDefaults changed = m_session->cleanupDefaults();
    changed.system = allSystemPreferences[index];
    m_session->setCleanupDefaults(changed);
}

QString SettingsModel::systemNote() const
{
    if (defaults().system == Preference::suggest)
        return tr("Setup opens on the system Nimbrel suggests from your answers. You can still look at the others.");
    return tr("Setup opens on this system and marks it as your default. You can still switch for one cleanup.");
}

void SettingsModel::setOption(const QString &option, bool on)
{
    if (!m_session)
        return;
    CleanupDefaults changed = m_session->cleanupDefaults();
    // Only the named option changes. An unknown name leaves through the last branch, before
    // anything is set on the session.
    if (option == QLatin1String("rename"))
        changed.options.rename = on;
    else if (option == QLatin1String("sort"))
        changed.options.sort = on;
    else if (option == QLatin1String("readText"))
        changed.options.readText = on;
    else if (option == QLatin1String("placeNames"))
        changed.options.placeNames = on;
    else
        return;
    m_session->setCleanupDefaults(changed);
}

QString SettingsModel::structureButtonTitle() const
{
    if (m_session && m_session->customStructure())
        return tr("Edit my own structure\u2026");
    return tr("Set up my own structure\u2026");
}

void SettingsModel::prepareStructure()
{
    // An own structure that exists is left alone, so opening the sheet again does not replace it
    // with a starting one.
    if (!m_session || m_session->customStructure())
        return;
    // With dateBased as the default, startSystem() passes DateBased; with suggest or custom it
    // passes nullopt. The answers go along in both cases.
    m_session->setCustomStructure(
        CustomStructure::starting(startSystem(m_session->cleanupDefaults().system), m_session->answers()));
}
