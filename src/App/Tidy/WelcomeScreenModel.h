#pragma once

#include "State/AppShell.h"
#include "State/Session.h"
#include <QObject>
#include <QPointer>
#include <QTimeZone>
#include <QtQml/qqml.h>

struct UndoBatch;

// What the welcome step shows of the newest cleanup (the last-cleanup card)
// and what its buttons do. The card shows the newest journal whatever its
// state; undo is offered only for the newest undoable one.
class WelcomeScreenModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Session *session READ session WRITE setSession NOTIFY sessionChanged)
    Q_PROPERTY(AppShell *shell READ shell WRITE setShell NOTIFY shellChanged)
    Q_PROPERTY(bool hasLastCleanup READ hasLastCleanup NOTIFY changed)
    Q_PROPERTY(QString folderName READ folderName NOTIFY changed)
    Q_PROPERTY(QString detailLine READ detailLine NOTIFY changed)
    Q_PROPERTY(bool canUndo READ canUndo NOTIFY changed)
    Q_PROPERTY(bool hasScoreChange READ hasScoreChange NOTIFY changed)
    Q_PROPERTY(int scoreBefore READ scoreBefore NOTIFY changed)
    Q_PROPERTY(int scoreAfter READ scoreAfter NOTIFY changed)
    Q_PROPERTY(QString scoreChangeSpoken READ scoreChangeSpoken NOTIFY changed)

public:
    explicit WelcomeScreenModel(QObject *parent = nullptr);

    Session *session() const { return m_session; }
    void setSession(Session *session);
    AppShell *shell() const { return m_shell; }
    void setShell(AppShell *shell);
    // Dates are written in this zone; the system's unless a test sets one.
    void setTimeZone(const QTimeZone &zone);

    bool hasLastCleanup() const;
    QString folderName() const;
    // "May 2, 2026, 12:04 PM · 12 files · undone"
    QString detailLine() const;
    bool canUndo() const;
    bool hasScoreChange() const;
    int scoreBefore() const;
    int scoreAfter() const;
    QString scoreChangeSpoken() const;

    // The welcome step calls this each time it appears.
    Q_INVOKABLE void reload();
    // "Undo it…": the result screen of that cleanup, where the undo is offered.
    Q_INVOKABLE void openLastCleanup();
    Q_INVOKABLE void seeInHistory();

signals:
    void sessionChanged();
    void shellChanged();
    void changed();

private:
    const UndoBatch *newest() const;

    QPointer<Session> m_session;
    QPointer<AppShell> m_shell;
    QTimeZone m_zone = QTimeZone::systemTimeZone();
};
