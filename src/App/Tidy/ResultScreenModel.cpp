/*
 * Turns the session's apply result, and the undo result once there is one, into the texts and
 * switches of the result screen. The getters keep nothing: each reads the session afresh through
 * result() and undoOutcome() and passes the data to static functions that work from their inputs
 * alone. Session signals are sorted into three notify signals, so a move starting or a folder
 * being selected does not redraw the whole page. Commands check the same conditions as the buttons
 * before they call the session.
 */
#include "App/Tidy/ResultScreenModel.h"

#include "App/Shell/AppModels.h"
#include "App/Common/CountFormat.h"
#include "App/Shell/SessionWatch.h"
#include "Services/MessScore.h"
#include "State/Session.h"

#include <QDesktopServices>
#include <QDir>
#include <QUrl>
#include <QFileInfo>
#include <QSet>
#include <QVariantMap>

namespace {

// One opener shared by all instances, created on first use. It is returned by reference so that
// setFolderOpener() can replace it in place.
ResultScreenModel::FolderOpener &folderOpener()
{
    static ResultScreenModel::FolderOpener opener = [](const QString &path) {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    };
    return opener;
}

using CountFormat::counted;

QString parentOf(const QString &path)
{
    // Cleaning first matters for a path that ends in a slash: QFileInfo would give "/a/b" as the
    // path of "/a/b/", while the cleaned form gives "/a".
    return QFileInfo(QDir::cleanPath(path)).path();
}

} // namespace

ResultScreenModel::ResultScreenModel(QObject *parent)
    : QObject(parent)
{
}

void ResultScreenModel::setSession(Session *session)
{
    // On false nothing is connected and no signal is sent.
    if (!watchSession(m_session, session, this))
        return;
    // The three groups below match the NOTIFY signals of the properties. A property that starts to
    // depend on another session signal needs that signal added to its group, or its binding goes
    // stale.
    if (session) {
        for (auto signal : {&Session::applyResultChanged, &Session::undoResultChanged})
            connect(session, signal, this, &ResultScreenModel::resultChanged);
        for (auto signal : {&Session::isWorkingChanged, &Session::historyBusyChanged})
            connect(session, signal, this, &ResultScreenModel::workingChanged);
        for (auto signal : {&Session::organizeFolderChanged, &Session::summaryChanged})
            connect(session, signal, this, &ResultScreenModel::trailingChanged);
    }
    // Also reached when the session is cleared, so the page drops the old result.
    emit sessionChanged();
    resultChanged();
}

void ResultScreenModel::setOnboardingCleanup(bool on)
{
    if (m_onboardingCleanup == on)
        return;
    m_onboardingCleanup = on;
    resultChanged();
}

// The working and trailing properties depend on the result as well as on their own signals, so a
// new result has to announce all three.
void ResultScreenModel::resultChanged()
{
    emit changed();
    emit workingChanged();
    emit trailingChanged();
}

const ApplyResult *ResultScreenModel::result() const
{
    // Points into the optional held by the session, so it is good only until the session replaces
    // or clears its result. Use it at once and do not store it.
    return m_session && m_session->applyResult() ? &*m_session->applyResult() : nullptr;
}

const UndoResult *ResultScreenModel::undoOutcome() const
{
    return m_session && m_session->undoResult() ? &*m_session->undoResult() : nullptr;
}

bool ResultScreenModel::undone() const
{
    // An undo that stopped part-way does not count as undone, which keeps the undo button and the
    // lists on the page.
    return undoOutcome() && !undoOutcome()->stoppedReason;
}

// ---- Headline and score ----

bool ResultScreenModel::showTick() const
{
    return result() && headline(*result()).tick;
}

QString ResultScreenModel::headline() const
{
    return result() ? headline(*result()).title : QString();
}

QString ResultScreenModel::headlineParts() const
{
    return result() ? headline(*result()).parts : QString();
}

QString ResultScreenModel::reassurance() const
{
    return QStringLiteral("Nothing was deleted or replaced. You can undo all of this in one click.");
}

bool ResultScreenModel::showScore() const
{
    // Both scores are required, because a change cannot be shown from one. The score getters below
    // dereference the optionals on the strength of this check.
    return result() && result()->batch.tidyBefore && result()->batch.tidyAfter;
}

int ResultScreenModel::scoreBefore() const
{
    // Zero stands in when there is no score, so scoreDelta() is then 0 too. Check showScore()
    // before reading the number as a real score.
    return showScore() ? *result()->batch.tidyBefore : 0;
}

int ResultScreenModel::scoreAfter() const
{
    return showScore() ? *result()->batch.tidyAfter : 0;
}

QString ResultScreenModel::scoreLabel() const
{
    return showScore() ? MessScore::label(scoreAfter()) : QString();
}

QString ResultScreenModel::scoreSpoken() const
{
    return showScore() ? scoreSpoken(scoreBefore(), scoreAfter(), scoreLabel()) : QString();
}

// ---- Warning, onboarding, before and after ----

bool ResultScreenModel::showWarning() const
{
    return result() && sections(*result(), undoOutcome(), m_onboardingCleanup).warning;
}

QString ResultScreenModel::warningText() const
{
    if (!showWarning())
        return {};
    // showWarning() is true only when stoppedReason has a value, so it can be dereferenced here.
    // The reason should be a full sentence, since another one is joined on after a space.
    return *result()->stoppedReason + QStringLiteral(" Everything that was done is saved, and you can undo it.");
}

bool ResultScreenModel::showKeepIt() const
{
    return result() && sections(*result(), undoOutcome(), m_onboardingCleanup).keepIt;
}

bool ResultScreenModel::showBeforeAfter() const
{
    return result() && sections(*result(), undoOutcome(), m_onboardingCleanup).beforeAfter;
}

int ResultScreenModel::looseBefore() const
{
    return result() ? looseBefore(*result()) : 0;
}

int ResultScreenModel::foldersAfter() const
{
    return result() ? foldersAfter(*result()) : 0;
}

QString ResultScreenModel::foldersAfterLabel() const
{
    return foldersAfter() == 1 ? QStringLiteral("organised folder after") : QStringLiteral("organised folders after");
}

QVariantList ResultScreenModel::moves() const
{
    QVariantList list;
    if (!result())
        return list;
    const QList<UndoAction> actions = result()->fileActions();
    // Lists at most listedMoves entries to keep the page short; moreText() accounts for the rest.
    for (qsizetype i = 0; i < actions.size() && i < listedMoves; ++i) {
        list.append(QVariantMap{{QStringLiteral("id"), actions[i].id.toString(QUuid::WithoutBraces)},
                                {QStringLiteral("from"), relativeToRoot(actions[i].fromPath, result()->root)},
                                {QStringLiteral("to"), relativeToRoot(actions[i].toPath, result()->root)}});
    }
    return list;
}

QString ResultScreenModel::moreText() const
{
    const qsizetype n = result() ? result()->fileActions().size() : 0;
    // With 75 file actions the list shows 60 and this says "and 15 more". With exactly 60 it stays
    // empty.
    return n > listedMoves ? QStringLiteral("and ") + QString::number(n - listedMoves) + QStringLiteral(" more")
                           : QString();
}

bool ResultScreenModel::showSkipped() const
{
    return result() && sections(*result(), undoOutcome(), m_onboardingCleanup).skipped;
}

QStringList ResultScreenModel::skippedLines() const
{
    QStringList lines;
    if (result()) {
        for (const ApplySkip &skip : result()->skipped)
            lines.append(skip.name + QStringLiteral(": ") + skip.reason);
    }
    return lines;
}

// ---- Undo report ----

QString ResultScreenModel::undoTitle() const { return undoOutcome() ? undoReport(*undoOutcome()).title : QString(); }
// Lead, removed and kept are empty after a stopped undo, and waiting is empty after a complete
// one, because undoReport() fills one group or the other.
QString ResultScreenModel::undoLead() const { return undoOutcome() ? undoReport(*undoOutcome()).lead : QString(); }
QString ResultScreenModel::undoRemoved() const { return undoOutcome() ? undoReport(*undoOutcome()).removed : QString(); }
QString ResultScreenModel::undoKept() const { return undoOutcome() ? undoReport(*undoOutcome()).kept : QString(); }
bool ResultScreenModel::undoStopped() const { return undoOutcome() && undoOutcome()->stoppedReason; }
QString ResultScreenModel::undoStoppedReason() const { return undoStopped() ? *undoOutcome()->stoppedReason : QString(); }
QString ResultScreenModel::undoWaiting() const { return undoOutcome() ? undoReport(*undoOutcome()).waiting : QString(); }

// ---- Action bar ----

bool ResultScreenModel::canUndo() const
{
    return result() && sections(*result(), undoOutcome(), m_onboardingCleanup).canUndo;
}

bool ResultScreenModel::isWorking() const
{
    return m_session && m_session->isWorking();
}

// canUndo() needs a result, and a result needs a session, so m_session is not null once the first
// test has passed.
bool ResultScreenModel::undoEnabled() const
{
    // An undo from History moves files too: this one waits until it ends.
    return canUndo() && !m_session->isWorking() && !m_session->historyBusy();
}

QString ResultScreenModel::undoButtonTitle() const
{
    // While canUndo() holds, an undo outcome can only be one that stopped, hence the wording about
    // trying again.
    return undoOutcome() ? QStringLiteral("Try undo again") : QStringLiteral("Undo this cleanup");
}

bool ResultScreenModel::showNothingToUndo() const
{
    return result() && sections(*result(), undoOutcome(), m_onboardingCleanup).nothingToUndo;
}

// A selected folder is required even when the match is then found in the summary.
bool ResultScreenModel::planAvailable() const
{
    // Only the plan of this cleanup's own folder, never another one's.
    if (!m_session || !m_session->organizeFolder() || !result())
        return false;
    // Both sides are cleaned before comparing, so "/a/Docs/" and "/a/Docs" count as the same
    // folder.
    const QString root = QDir::cleanPath(result()->root);
    if (QDir::cleanPath(m_session->organizeFolder()->url) == root)
        return true;
    // The cleanup's folder may not be the selected one but still be among those scanned.
    if (m_session->summary()) {
        for (const FolderScan &folder : m_session->summary()->folders) {
            if (QDir::cleanPath(folder.url) == root)
                return true;
        }
    }
    return false;
}

ResultScreenModel::Trailing ResultScreenModel::trailing() const
{
    return trailing(undone(), m_onboardingCleanup, result() && !result()->batch.actions.isEmpty(), planAvailable());
}

QString ResultScreenModel::primaryTitle() const
{
    // There is no default case, so the compiler can warn when a new Trailing value is not handled.
    switch (trailing()) {
    case Trailing::OpenAndLearn: return QStringLiteral("Open folder");
    case Trailing::BackToPlan: return QStringLiteral("Back to the plan");
    case Trailing::OpenFolder: break;
    }
    // After a complete undo the folder is no longer cleaned up, so the title must not say it is.
    return undone() ? QStringLiteral("Open folder") : QStringLiteral("Open cleaned-up folder");
}

QString ResultScreenModel::rootPath() const
{
    return result() ? result()->root : QString();
}

void ResultScreenModel::undo()
{
    // Checked again here because a call can arrive after the button's state has changed, for
    // instance while a move is already running.
    if (undoEnabled())
        m_session->undoCleanup();
}

void ResultScreenModel::startOver()
{
    if (m_session)
        m_session->startOver();
}

void ResultScreenModel::backToPlan()
{
    // This value requires a complete undo, which in turn requires a session, so no separate null
    // check is needed.
    if (trailing() == Trailing::BackToPlan)
        m_session->backToPlan();
}

void ResultScreenModel::openFolder()
{
    if (!result())
        return;
    // Calling an empty std::function would throw, so an empty opener is skipped and only the
    // signal goes out. When the opener returns false, the failure is shown through AppModels if
    // there is a current one.
    if (folderOpener() && !folderOpener()(result()->root)) {
        if (AppModels *models = AppModels::current())
            models->showFailed(result()->root);
    }
    emit openFolderRequested(result()->root);
}

void ResultScreenModel::setFolderOpener(FolderOpener opener)
{
    // Replaces the opener for every instance, including those that already exist.
    folderOpener() = std::move(opener);
}

// ---- Texts ----

ResultScreenModel::Headline ResultScreenModel::headline(const ApplyResult &result)
{
    const QList<UndoAction> files = result.fileActions();
    const qsizetype n = files.size();
    const bool stopped = result.stoppedReason.has_value();
    const QString root = QDir::cleanPath(result.root);
    // The slash in the prefix makes this match whole folder names: "Archive/2021/a.pdf" counts,
    // "Archived/a.pdf" does not. Archived files are part of the file count as well, so the two
    // numbers overlap and must not be added up.
    const qsizetype archived = std::count_if(files.cbegin(), files.cend(), [&](const UndoAction &action) {
        return relativeToRoot(action.toPath, root).startsWith(QStringLiteral("Archive/"));
    });
    const int folders = result.createdFolderCount();

    // Zero counts are left out, so a cleanup that only made folders mentions just the folders.
    QStringList parts;
    if (n > 0)
        parts.append(counted(n, "file") + QStringLiteral(" renamed or sorted"));
    if (folders > 0)
        parts.append(counted(folders, "new folder"));
    if (archived > 0)
        parts.append(QString::number(archived) + QStringLiteral(" put in Archive"));

    Headline headline;
    // The tick needs at least one file action and no stop, so a cleanup with nothing to do gets
    // its title without a tick.
    headline.tick = n > 0 && !stopped;
    // A stop is always said, even when it came before the first file moved.
    if (stopped)
        headline.title = QStringLiteral("Stopped part-way");
    else if (n > 0)
        headline.title = QFileInfo(root).fileName() + QStringLiteral(" is tidy");
    else
        headline.title = QStringLiteral("Nothing needed changing");
    headline.parts =
        parts.isEmpty() ? QStringLiteral("Everything was already where it should be.") : parts.join(QStringLiteral(" \u00B7 "));
    return headline;
}

QString ResultScreenModel::relativeToRoot(const QString &path, const QString &root)
{
    // The added slash keeps a sibling with a longer name out: for root "/a/Docs", the path
    // "/a/Docs/x/y.txt" becomes "x/y.txt", while "/a/Docs2/y.txt" comes back whole.
    const QString prefix = root + QLatin1Char('/');
    return path.startsWith(prefix) ? path.mid(prefix.size()) : path;
}

int ResultScreenModel::looseBefore(const ApplyResult &result)
{
    const QString root = QDir::cleanPath(result.root);
    int loose = 0;
    // Each comparison adds 1 or 0. Only files that lay directly in the root count: "/a/Docs/x.pdf"
    // does for root "/a/Docs", "/a/Docs/old/x.pdf" does not.
    for (const UndoAction &action : result.fileActions())
        loose += parentOf(action.fromPath) == root;
    return loose;
}

int ResultScreenModel::foldersAfter(const ApplyResult &result)
{
    // The set counts each destination folder once: three files moved into one folder and one into
    // another give 2. A new folder that received no file is not counted.
    QSet<QString> parents;
    for (const UndoAction &action : result.fileActions())
        parents.insert(parentOf(action.toPath));
    return int(parents.size());
}

int ResultScreenModel::band(int score)
{
    // Five bands of 20 points: 19 gives 0, 20 gives 1 and 80 gives 4. The upper limit is needed
    // because 100 / 20 is 5, and negative scores all fall into band 0.
    return score < 0 ? 0 : std::min(score / 20, 4);
}

QString ResultScreenModel::scoreSpoken(int before, int after, const QString &label)
{
    // The direction is said as a word, so the number itself is made positive: 40 to 65 reads "up
    // 25 points", 65 to 40 "down 25 points".
    const int delta = after - before;
    return QStringLiteral("Tidy score went from ") + QString::number(before) + QStringLiteral(" to ")
        + QString::number(after) + QStringLiteral(", ") + (delta < 0 ? QStringLiteral("down") : QStringLiteral("up"))
        + QLatin1Char(' ') + QString::number(std::abs(delta)) + QStringLiteral(" points. ") + label
        + QLatin1Char('.');
}

QString ResultScreenModel::pillText(int delta)
{
    if (delta == 0)
        return QStringLiteral("Same as before");
    // The sign is dropped, so 7 and -7 give the same text; the direction has to be shown from
    // scoreDelta().
    return counted(std::abs(delta), "point");
}

ResultScreenModel::UndoReport ResultScreenModel::undoReport(const UndoResult &undo)
{
    UndoReport report;
    // A stopped undo gets only a title and the waiting text. One restored step and three remaining
    // give "1 step was undone. 3 are still waiting.", followed by the advice to try again.
    if (undo.stoppedReason) {
        const int r = undo.restoredCount;
        const int m = undo.remainingSteps;
        report.title = QStringLiteral("Undo stopped");
        report.waiting = QString::number(r) + QStringLiteral(" step") + (r == 1 ? QStringLiteral(" was") : QStringLiteral("s were"))
            + QStringLiteral(" undone. ") + QString::number(m) + QLatin1Char(' ')
            + (m == 1 ? QStringLiteral("is") : QStringLiteral("are"))
            + QStringLiteral(" still waiting. You can try again once that\u2019s sorted out.");
        return report;
    }
    const int n = undo.restoredCount;
    report.title = QStringLiteral("Undone.");
    if (n > 0) {
        // Verb, pronoun and noun all follow the count: 1 gives "1 file is back where it was, with
        // the original name."
        report.lead = QString::number(n) + QStringLiteral(" file") + (n == 1 ? QStringLiteral(" is") : QStringLiteral("s are"))
            + QStringLiteral(" back where ") + (n == 1 ? QStringLiteral("it was") : QStringLiteral("they were"))
            + QStringLiteral(", with the original name") + (n == 1 ? QString() : QStringLiteral("s")) + QLatin1Char('.');
    } else {
        report.lead = QStringLiteral("There was nothing left to put back.");
    }
    // Removed and kept are independent, so both, one or neither can appear. One kept folder named
    // Work gives "Kept Work because it still holds other files."
    if (!undo.removedFolders.isEmpty()) {
        report.removed = QStringLiteral("Removed the empty folder") + (undo.removedFolders.size() == 1 ? QString() : QStringLiteral("s"))
            + QStringLiteral(" Nimbrel had made: ") + undo.removedFolders.join(QStringLiteral(", ")) + QLatin1Char('.');
    }
    if (!undo.keptFolders.isEmpty()) {
        report.kept = QStringLiteral("Kept ") + undo.keptFolders.join(QStringLiteral(", ")) + QStringLiteral(" because ")
            + (undo.keptFolders.size() == 1 ? QStringLiteral("it still holds") : QStringLiteral("they still hold"))
            + QStringLiteral(" other files. Nimbrel never deletes anything.");
    }
    return report;
}

ResultScreenModel::Sections ResultScreenModel::sections(const ApplyResult &result, const UndoResult *undo,
                                                        bool onboardingCleanup)
{
    // The same rule as the member undone(), worked out from the arguments so that this function
    // needs no session.
    const bool undone = undo && !undo->stoppedReason;
    const bool hasActions = !result.batch.actions.isEmpty();
    Sections s;
    s.undoReport = undo != nullptr;
    // Once an undo has run, even one that stopped, its report takes the place of this warning and
    // of the note about keeping the result.
    s.warning = result.stoppedReason && !undo;
    s.keepIt = onboardingCleanup && !undo && hasActions;
    // After an undo that stopped part-way the lists still tell what is where.
    s.beforeAfter = !undone && !result.fileActions().isEmpty();
    s.skipped = !undone && !result.skipped.isEmpty();
    // A cleanup that stopped before its first action has nothing to undo either, but there the
    // warning already explains the page.
    s.nothingToUndo = !hasActions && !result.stoppedReason;
    // Looks at the whole batch, while the before-and-after list looks at file actions, so undo can
    // be offered with no list on the page.
    s.canUndo = !undone && hasActions;
    return s;
}

ResultScreenModel::Trailing ResultScreenModel::trailing(bool undone, bool onboardingCleanup, bool hasActions,
                                                        bool planAvailable)
{
    // The onboarding way out needs a cleanup that still stands and did something. After a complete
    // undo onboarding no longer matters, and the plan is offered if it is available; everything
    // else falls through to opening the folder.
    if (!undone && onboardingCleanup && hasActions)
        return Trailing::OpenAndLearn;
    if (undone && planAvailable)
        return Trailing::BackToPlan;
    return Trailing::OpenFolder;
}
