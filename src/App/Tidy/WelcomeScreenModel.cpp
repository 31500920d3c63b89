/*
 * Derives the last-cleanup card from the first entry of the session's history. Each getter asks
 * newest() again and keeps no result, so the session's history signals and setTimeZone() only need
 * to emit changed for QML to read everything anew. The button methods pass the request on to the
 * session or the shell and do nothing while that is unset.
 */
#include "App/Tidy/WelcomeScreenModel.h"

#include "App/Shell/SessionWatch.h"
#include "State/AppShell.h"
#include "State/Session.h"
#include "State/SessionValues.h"
#include "Platform/LocaleText.h"

#include <QCoreApplication>

WelcomeScreenModel::WelcomeScreenModel(QObject *parent)
    : QObject(parent)
{
}

void WelcomeScreenModel::setSession(Session *session)
{
    if (!watchSession(m_session, session, this))
        return;
    if (m_session) {
        for (auto signal : {&Session::historyChanged, &Session::historyBlockersChanged, &Session::lastUndoableBatchChanged})
            connect(m_session, signal, this, &WelcomeScreenModel::changed);
    }
    emit sessionChanged();
    emit changed();
}

void WelcomeScreenModel::setShell(AppShell *shell)
{
    if (shell == m_shell)
        return;
    m_shell = shell;
    emit shellChanged();
}

void WelcomeScreenModel::setTimeZone(const QTimeZone &zone)
{
    m_zone = zone;
    emit changed();
}

// The pointer leads into the session's own history list, so use it at once and don't keep it
// across a reload.
const UndoBatch *WelcomeScreenModel::newest() const
{
    if (!m_session || m_session->history().isEmpty())
        return nullptr;
    return &m_session->history().first();
}

bool WelcomeScreenModel::hasLastCleanup() const
{
    return newest() != nullptr;
}

QString WelcomeScreenModel::folderName() const
{
    const UndoBatch *batch = newest();
    if (!batch)
        return {};
    QString path = batch->sourceFolderPath;
    // Trailing slashes go first, or the name would come out empty: "/home/a/Downloads/" gives
    // "Downloads". The size check stops at a bare "/", which yields an empty name.
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString WelcomeScreenModel::detailLine() const
{
    const UndoBatch *batch = newest();
    if (!batch)
        return {};
    const qsizetype files = cleanupFiles(*batch).size();
    const QString count = files == 1 ? QCoreApplication::translate("WelcomeView", "1 file")
                                     : QCoreApplication::translate("WelcomeView", "%1 files").arg(files);
    QString line = LocaleText::dateAndTime(batch->createdAt, m_zone, LocaleText::Month::abbreviated) + QStringLiteral(" · ") + count;
    if (batch->undoneAt)
        line += QCoreApplication::translate("WelcomeView", " · undone");
    return line;
}

// A non-null batch implies a session, so m_session needs no check of its own below. The final id
// comparison matters because the session's undoable batch may be an older one than the card shows.
bool WelcomeScreenModel::canUndo() const
{
    const UndoBatch *batch = newest();
    if (!batch || batch->undoneAt || batch->actions.isEmpty())
        return false;
    if (!m_session->historyBlockers().value(batch->id).isEmpty())
        return false;
    const auto &undoable = m_session->lastUndoableBatch();
    return undoable && undoable->id == batch->id;
}

bool WelcomeScreenModel::hasScoreChange() const
{
    const UndoBatch *batch = newest();
    return batch && batch->tidyBefore && batch->tidyAfter;
}

int WelcomeScreenModel::scoreBefore() const
{
    // 0 is also what a missing score gives, so hasScoreChange() has to be asked to tell the two
    // apart.
    return hasScoreChange() ? *newest()->tidyBefore : 0;
}

int WelcomeScreenModel::scoreAfter() const
{
    return hasScoreChange() ? *newest()->tidyAfter : 0;
}

QString WelcomeScreenModel::scoreChangeSpoken() const
{
    if (!hasScoreChange())
        return {};
    return QCoreApplication::translate("WelcomeView", "Tidy score went from %1 to %2").arg(scoreBefore()).arg(scoreAfter());
}

void WelcomeScreenModel::reload()
{
    if (m_session)
        m_session->reloadHistory();
}

void WelcomeScreenModel::openLastCleanup()
{
    // Checked again at the press, as the state may have changed since the button was drawn.
    if (m_session && canUndo())
        m_session->openLastCleanup();
}

void WelcomeScreenModel::seeInHistory()
{
    if (m_shell)
        m_shell->setSpace(Space::history);
}
