/*
 * Holds the models shared across the process and derives from them what the sidebar and the menus
 * show. The first AppModels built becomes the current one, and create() and forEngine() make a new
 * set only when there is none. The flag setters ignore an unchanged value, then signal the
 * property together with the values computed from it. The session's step drives the in-progress
 * flag, while the onboarding and the shell together decide whether the sidebar shows.
 */
#include "App/Shell/AppModels.h"

#include "App/Common/CountFormat.h"
#include "Platform/DataPaths.h"
#include "Platform/DesktopSettings.h"
#include "Platform/FileRevealer.h"
#include "State/Session.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QQmlEngine>

namespace {
// Clears itself when the models are deleted, so current() never returns a dangling pointer and a
// later set can take the place.
QPointer<AppModels> currentModels;

struct SpaceLook {
    Space space;
    const char *symbol;
    const char *introNote;
};

constexpr SpaceLook spaceLooks[] = {
    {Space::cleanup, "sparkles", "Clean up a folder"},
    {Space::history, "clock.arrow.circlepath", "Find or undo a cleanup"},
    {Space::learn, "book", "Keep it tidy"},
};

// Gives null both for text that names no space and for a space without a row in the table, so
// callers need a single check.
const SpaceLook *look(const QString &raw)
{
    const auto space = fromRawValue<Space>(raw);
    if (!space)
        return nullptr;
    for (const auto &entry : spaceLooks) {
        if (entry.space == *space)
            return &entry;
    }
    return nullptr;
}
}

AppModels::AppModels(QObject *parent)
    : QObject(parent)
{
    if (!currentModels)
        currentModels = this;
    connect(DesktopSettings::instance(), &DesktopSettings::reduceMotionChanged, this,
            &AppModels::reduceMotionChanged);
    connect(&m_shell, &AppShell::sidebarVisibleChanged, this, &AppModels::updateSidebarShown);
    // Taken over without a signal, so that the first updateSidebarShown() compares with the real
    // state and not with the header's initial value.
    m_sidebarShown = sidebarShown();
}

// Defined here because the header only forward-declares Session, and the unique_ptr needs the
// complete type to delete it.
AppModels::~AppModels() = default;

AppModels *AppModels::current()
{
    return currentModels;
}

AppModels *AppModels::forEngine(QQmlEngine *engine)
{
    if (currentModels)
        return currentModels;
    // The constructor registers this set as current, so later calls find it again. As its parent,
    // the engine deletes it.
    return new AppModels(engine);
}

AppShell *AppShellForeign::create(QQmlEngine *engine, QJSEngine *)
{
    AppShell *shell = AppModels::forEngine(engine)->shell();
    // The shell is a member of AppModels and not a heap object of its own, so the JavaScript
    // engine must not delete it.
    QJSEngine::setObjectOwnership(shell, QJSEngine::CppOwnership);
    return shell;
}

Session *AppModels::session()
{
    // Also true after a session handed in from outside was destroyed, since the QPointer then
    // reads as null.
    if (!m_session) {
        m_ownSession = std::make_unique<Session>(UndoStore(DataPaths::undoDir()), CustomStructureStore{},
                                                 CleanupDefaultsStore{});
        setSession(m_ownSession.get());
    }
    return m_session;
}

void AppModels::setSession(Session *session)
{
    // Otherwise the old session's step changes would still run followStep, which reads the step of
    // the new one.
    if (m_session)
        disconnect(m_session, nullptr, this, nullptr);
    m_session = session;
    if (!m_session)
        return;
    const auto followStep = [this] { setCleanupInProgress(m_session->step() != Session::Step::Welcome); };
    connect(m_session, &Session::stepChanged, this, followStep);
    // Run once by hand, because the session may already be past the welcome when it arrives and
    // would send no signal for that.
    followStep();
}

void AppModels::setFileRevealer(std::shared_ptr<FileRevealer> revealer)
{
    m_revealer = std::move(revealer);
    if (m_revealer) {
        // The revealer is shared and may outlive the models, so the handler holds a QPointer and
        // does nothing once they are gone.
        m_revealer->setFailureHandler([models = QPointer<AppModels>(this)](const QString &path) {
            if (models)
                models->showFailed(path);
        });
    }
}

void AppModels::showFailed(const QString &path)
{
    // cleanPath() drops a trailing slash, without which "/home/me/Docs/" would have an empty file
    // name instead of "Docs". The root "/" has no name even then, so the text falls back to the
    // whole path.
    const QString name = QFileInfo(QDir::cleanPath(path)).fileName();
    const QString text = tr("Couldn\u2019t show \u201C%1\u201D: no file manager answered.").arg(name.isEmpty() ? path : name);
    if (text == m_showProblem)
        return;
    m_showProblem = text;
    emit showProblemChanged();
}

void AppModels::dismissShowProblem()
{
    if (m_showProblem.isEmpty())
        return;
    m_showProblem.clear();
    emit showProblemChanged();
}

AppModels *AppModels::create(QQmlEngine *, QJSEngine *)
{
    if (currentModels) {
        // Without this the engine would take ownership of the instance that the app itself holds.
        QJSEngine::setObjectOwnership(currentModels, QJSEngine::CppOwnership);
        return currentModels;
    }
    // Loaded without the app (component renders): the engine owns a fresh set.
    return new AppModels(nullptr);
}

bool AppModels::reduceMotion() const
{
    return DesktopSettings::instance()->reduceMotion();
}

void AppModels::setOnboardingDone(bool done)
{
    if (done == m_onboardingDone)
        return;
    m_onboardingDone = done;
    emit onboardingDoneChanged();
    // replayEnabled() and sidebarShown() both include the onboarding flag, so each has to be
    // announced or checked again here.
    emit replayEnabledChanged();
    updateSidebarShown();
}

void AppModels::setCleanupInProgress(bool inProgress)
{
    // The shell's flow flag follows on every step change; an unchanged value keeps its override.
    m_shell.setFlowActive(inProgress);
    if (inProgress == m_cleanupInProgress)
        return;
    m_cleanupInProgress = inProgress;
    emit cleanupInProgressChanged();
    // The note of the cleanup row is computed from this flag, so the sidebar has to read the notes
    // again.
    emit sidebarNotesChanged();
}

void AppModels::setShowSpaceIntro(bool show)
{
    if (show == m_showSpaceIntro)
        return;
    m_showSpaceIntro = show;
    emit showSpaceIntroChanged();
    emit sidebarNotesChanged();
}

void AppModels::setReplayAvailable(bool available)
{
    if (available == m_replayAvailable)
        return;
    m_replayAvailable = available;
    emit replayEnabledChanged();
}

QStringList AppModels::spaces() const
{
    QStringList all;
    for (Space space : allSpaces)
        all << rawValue(space);
    return all;
}

QString AppModels::spaceTitle(const QString &space) const
{
    const auto parsed = fromRawValue<Space>(space);
    // The leading :: picks the free function that takes a Space; the unqualified name would find
    // this member instead.
    return parsed ? ::spaceTitle(*parsed) : QString();
}

QString AppModels::spaceSymbol(const QString &space) const
{
    const auto *entry = look(space);
    return entry ? QString::fromUtf8(entry->symbol) : QString();
}

QString AppModels::spaceShortcut(const QString &space) const
{
    const auto parsed = fromRawValue<Space>(space);
    // Written in the portable form that KeyboardShortcut::parse() reads. Text that names no space
    // gives an empty string.
    return parsed ? QStringLiteral("Ctrl+%1").arg(spacePosition(*parsed)) : QString();
}

QString AppModels::sidebarNote(const QString &space) const
{
    const auto *entry = look(space);
    if (!entry)
        return {};
    // The intro wins over the progress note: while it shows, the cleanup row says "Clean up a
    // folder" even during a cleanup.
    if (m_showSpaceIntro)
        return QString::fromUtf8(entry->introNote);
    if (entry->space == Space::cleanup && m_cleanupInProgress)
        return QStringLiteral("In progress");
    return {};
}

QString AppModels::formatCount(double value) const
{
    return CountFormat::format(value);
}

QVariantMap AppModels::sidebarNotes() const
{
    QVariantMap notes;
    for (const QString &space : spaces())
        notes.insert(space, sidebarNote(space));
    return notes;
}

void AppModels::toggleSidebar()
{
    m_shell.toggleSidebar();
}

void AppModels::toggleKeyboardShortcuts()
{
    settings()->toggleKeyboardShortcuts();
}

void AppModels::chooseSpace(const QString &space)
{
    if (!m_onboardingDone)
        return;
    m_shell.setSpaceRaw(space);
}

void AppModels::replayWelcome()
{
    if (!replayEnabled())
        return;
    emit replayRequested();
}

void AppModels::dismissSpaceIntro()
{
    // The flag goes first, so listeners to spaceIntroDismissed find the intro hidden. That signal
    // goes out even when the intro was hidden already.
    setShowSpaceIntro(false);
    emit spaceIntroDismissed();
}

void AppModels::reminderOpened()
{
    // Unlike chooseSpace(), this does not depend on the onboarding being done.
    m_shell.setSpace(Space::cleanup);
}

void AppModels::updateSidebarShown()
{
    // Two inputs feed this value, so it is compared with the one last announced. While the
    // onboarding is unfinished, toggling the shell's sidebar leaves it false and no signal goes
    // out.
    const bool shown = sidebarShown();
    if (shown == m_sidebarShown)
        return;
    m_sidebarShown = shown;
    emit sidebarShownChanged();
}
