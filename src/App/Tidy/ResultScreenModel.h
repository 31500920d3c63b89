#pragma once

#include "Models/UndoModels.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

#include "State/Session.h"

// What the result screen shows after an apply, and after an undo of it: the
// headline, the score change, the before-and-after list, the files left
// alone, the undo report and the action bar's buttons. The screen makes one;
// every command goes to the session.
class ResultScreenModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Session *session READ session WRITE setSession NOTIFY sessionChanged)
    // The onboarding's first cleanup: the result then leads on to the habits.
    Q_PROPERTY(bool onboardingCleanup READ onboardingCleanup WRITE setOnboardingCleanup NOTIFY changed)

    Q_PROPERTY(bool hasResult READ hasResult NOTIFY changed)
    Q_PROPERTY(bool showUndoReport READ showUndoReport NOTIFY changed)
    Q_PROPERTY(bool showTick READ showTick NOTIFY changed)
    Q_PROPERTY(QString headline READ headline NOTIFY changed)
    Q_PROPERTY(QString headlineParts READ headlineParts NOTIFY changed)
    Q_PROPERTY(QString reassurance READ reassurance CONSTANT)

    Q_PROPERTY(bool showScore READ showScore NOTIFY changed)
    Q_PROPERTY(int scoreBefore READ scoreBefore NOTIFY changed)
    Q_PROPERTY(int scoreAfter READ scoreAfter NOTIFY changed)
    Q_PROPERTY(int scoreDelta READ scoreDelta NOTIFY changed)
    Q_PROPERTY(int scoreBand READ scoreBand NOTIFY changed)
    Q_PROPERTY(QString scoreLabel READ scoreLabel NOTIFY changed)
    Q_PROPERTY(QString scoreSpoken READ scoreSpoken NOTIFY changed)
    Q_PROPERTY(QString pillText READ pillText NOTIFY changed)

    Q_PROPERTY(bool showWarning READ showWarning NOTIFY changed)
    Q_PROPERTY(QString warningText READ warningText NOTIFY changed)
    Q_PROPERTY(bool showKeepIt READ showKeepIt NOTIFY changed)

    Q_PROPERTY(bool showBeforeAfter READ showBeforeAfter NOTIFY changed)
    Q_PROPERTY(int looseBefore READ looseBefore NOTIFY changed)
    Q_PROPERTY(int foldersAfter READ foldersAfter NOTIFY changed)
    Q_PROPERTY(QString foldersAfterLabel READ foldersAfterLabel NOTIFY changed)
    Q_PROPERTY(QVariantList moves READ moves NOTIFY changed)
    Q_PROPERTY(QString moreText READ moreText NOTIFY changed)
    Q_PROPERTY(bool showSkipped READ showSkipped NOTIFY changed)
    Q_PROPERTY(QStringList skippedLines READ skippedLines NOTIFY changed)

    Q_PROPERTY(QString undoTitle READ undoTitle NOTIFY changed)
    Q_PROPERTY(QString undoLead READ undoLead NOTIFY changed)
    Q_PROPERTY(QString undoRemoved READ undoRemoved NOTIFY changed)
    Q_PROPERTY(QString undoKept READ undoKept NOTIFY changed)
    Q_PROPERTY(bool undoStopped READ undoStopped NOTIFY changed)
    Q_PROPERTY(QString undoStoppedReason READ undoStoppedReason NOTIFY changed)
    Q_PROPERTY(QString undoWaiting READ undoWaiting NOTIFY changed)

    Q_PROPERTY(bool canUndo READ canUndo NOTIFY changed)
    Q_PROPERTY(QString undoButtonTitle READ undoButtonTitle NOTIFY changed)
    Q_PROPERTY(bool showNothingToUndo READ showNothingToUndo NOTIFY changed)
    // A move starting or ending touches only these: the page stays as drawn.
    Q_PROPERTY(bool undoEnabled READ undoEnabled NOTIFY workingChanged)
    Q_PROPERTY(bool isWorking READ isWorking NOTIFY workingChanged)
    // Which folder is selected or scanned changes only the way out.
    Q_PROPERTY(Trailing trailing READ trailing NOTIFY trailingChanged)
    Q_PROPERTY(QString primaryTitle READ primaryTitle NOTIFY trailingChanged)

public:
    // The trailing side of the action bar.
    enum class Trailing { OpenAndLearn, BackToPlan, OpenFolder };
    Q_ENUM(Trailing)

    explicit ResultScreenModel(QObject *parent = nullptr);

    Session *session() const { return m_session; }
    void setSession(Session *session);
    bool onboardingCleanup() const { return m_onboardingCleanup; }
    void setOnboardingCleanup(bool on);

    bool hasResult() const { return result() != nullptr; }
    bool showUndoReport() const { return undoOutcome() != nullptr; }
    bool showTick() const;
    QString headline() const;
    QString headlineParts() const;
    QString reassurance() const;

    bool showScore() const;
    int scoreBefore() const;
    int scoreAfter() const;
    int scoreDelta() const { return scoreAfter() - scoreBefore(); }
    int scoreBand() const { return band(scoreAfter()); }
    QString scoreLabel() const;
    QString scoreSpoken() const;
    QString pillText() const { return pillText(scoreDelta()); }

    bool showWarning() const;
    QString warningText() const;
    bool showKeepIt() const;

    bool showBeforeAfter() const;
    int looseBefore() const;
    int foldersAfter() const;
    QString foldersAfterLabel() const;
    QVariantList moves() const;
    QString moreText() const;
    bool showSkipped() const;
    QStringList skippedLines() const;

    QString undoTitle() const;
    QString undoLead() const;
    QString undoRemoved() const;
    QString undoKept() const;
    bool undoStopped() const;
    QString undoStoppedReason() const;
    QString undoWaiting() const;

    bool canUndo() const;
    bool undoEnabled() const;
    QString undoButtonTitle() const;
    bool isWorking() const;
    bool showNothingToUndo() const;
    Trailing trailing() const;
    QString primaryTitle() const;
    QString rootPath() const;

    // Commands; each does nothing while its button is not offered or enabled.
    Q_INVOKABLE void undo();
    Q_INVOKABLE void startOver();
    Q_INVOKABLE void backToPlan();
    Q_INVOKABLE void openFolder();
    // How a folder is opened in the file manager; tests put in a recorder.
    // False when no program could open the folder.
    using FolderOpener = std::function<bool(const QString &path)>;
    static void setFolderOpener(FolderOpener opener);

    // The texts, from their inputs.
    struct Headline
    {
        bool tick = false;
        QString title;
        QString parts;
    };
    static Headline headline(const ApplyResult &result);
    static QString relativeToRoot(const QString &path, const QString &root);
    static int looseBefore(const ApplyResult &result);
    static int foldersAfter(const ApplyResult &result);
    static int band(int score);
    static QString scoreSpoken(int before, int after, const QString &label);
    static QString pillText(int delta);
    struct UndoReport
    {
        QString title;
        QString lead;
        QString removed;
        QString kept;
        QString waiting;
    };
    static UndoReport undoReport(const UndoResult &undo);
    static Trailing trailing(bool undone, bool onboardingCleanup, bool hasActions, bool planAvailable);
    // Which parts of the page show.
    struct Sections
    {
        bool undoReport = false; // in place of the headline and the score
        bool warning = false;
        bool keepIt = false;
        bool beforeAfter = false;
        bool skipped = false;
        bool nothingToUndo = false;
        bool canUndo = false;
        bool operator==(const Sections &) const = default;
    };
    static Sections sections(const ApplyResult &result, const UndoResult *undo, bool onboardingCleanup);

    static constexpr int listedMoves = 60;

signals:
    void sessionChanged();
    void changed();
    void workingChanged();
    void trailingChanged();
    // The root folder was handed to the file manager.
    void openFolderRequested(const QString &path);

private:
    void resultChanged();
    const ApplyResult *result() const;
    const UndoResult *undoOutcome() const;
    bool undone() const;
    bool planAvailable() const;

    QPointer<Session> m_session;
    bool m_onboardingCleanup = false;
};
