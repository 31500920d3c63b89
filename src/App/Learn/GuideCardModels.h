#pragma once

#include "Models/Reminder.h"
#include "State/AppShell.h"
#include "State/Session.h"
#include "State/Reminders.h"
#include "State/SystemActions.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The "Make it a habit" card of one guide: the reminder line while a
// reminder is set up, else (or while changing it) the day and time editor
// with its two ways to be reminded, and the note of the last outcome. The
// records live in the shared reminders, so every card of a guide shows the
// same state; the editing state is the card's own.
class ReminderCardModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Reminders *reminders READ reminders WRITE setReminders NOTIFY remindersChanged)
    Q_PROPERTY(QString guide READ guide WRITE setGuide NOTIFY guideChanged)
    Q_PROPERTY(bool hasRecord READ hasRecord NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(bool showEditor READ showEditor NOTIFY changed)
    Q_PROPERTY(QString reminderLine READ reminderLine NOTIFY changed)
    Q_PROPERTY(bool calendarRecord READ calendarRecord NOTIFY changed)
    Q_PROPERTY(QString intro READ intro NOTIFY guideChanged)
    Q_PROPERTY(QStringList dayNames READ dayNames CONSTANT)
    Q_PROPERTY(QStringList hourLabels READ hourLabels CONSTANT)
    Q_PROPERTY(QStringList minuteLabels READ minuteLabels CONSTANT)
    Q_PROPERTY(QString methodsNote READ methodsNote CONSTANT)
    Q_PROPERTY(int weekday READ weekday WRITE setWeekday NOTIFY changed)
    Q_PROPERTY(int hour READ hour NOTIFY changed)
    Q_PROPERTY(int minute READ minute NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(Outcome outcome READ outcome NOTIFY changed)
    Q_PROPERTY(QString noteText READ noteText NOTIFY changed)
    Q_PROPERTY(bool showSettingsButton READ showSettingsButton NOTIFY changed)

public:
    // How the last add went; Nothing before any.
    enum class Outcome { Nothing, Ok, Denied, Failed };
    Q_ENUM(Outcome)

    // What every card of a guide proposes and sends.
    struct Defaults
    {
        ReminderSchedule schedule;
        QString title;
        QString message;
    };
    static Defaults defaultsFor(GuideID guide);

    explicit ReminderCardModel(QObject *parent = nullptr);

    Reminders *reminders() const { return m_reminders; }
    void setReminders(Reminders *reminders);
    QString guide() const;
    void setGuide(const QString &guide);

    bool hasRecord() const { return record().has_value(); }
    // "Make it a habit" / "Reminder is on".
    QString title() const;
    bool showEditor() const { return !hasRecord() || m_editing; }
    // "Reminder: Fridays at 4:00 PM · Nimbrel notification".
    QString reminderLine() const;
    bool calendarRecord() const;
    QString intro() const;
    static QStringList dayNames();
    // 0 to 23 in the user's time format ("16" or "4 PM").
    static QStringList hourLabels();
    // "00" to "59".
    static QStringList minuteLabels();
    static QString methodsNote();
    int weekday() const { return m_schedule.weekday; }
    void setWeekday(int weekday);
    int hour() const { return m_schedule.hour; }
    int minute() const { return m_schedule.minute; }
    Q_INVOKABLE void setTime(int hour, int minute);
    bool busy() const { return m_busy; }
    Outcome outcome() const;
    QString noteText() const;
    bool showSettingsButton() const { return m_outcome && m_outcome->kind == ReminderOutcome::Kind::denied; }

    // Each time the card comes on screen: the stored schedule, or the guide's proposal.
    Q_INVOKABLE void appear();
    Q_INVOKABLE void change();
    Q_INVOKABLE void keep();
    Q_INVOKABLE void turnOff();
    // "notification" or "calendar".
    Q_INVOKABLE void add(const QString &method);
    // Where a refused permission is given: the calendar accounts or the notification settings.
    Q_INVOKABLE void openSettings();

signals:
    void remindersChanged();
    void guideChanged();
    void changed();

private:
    std::optional<ReminderRecord> record() const;

    QPointer<Reminders> m_reminders;
    GuideID m_guide = GuideID::weekly;
    bool m_editing = false;
    ReminderSchedule m_schedule;
    bool m_busy = false;
    std::optional<ReminderOutcome> m_outcome;
    std::optional<ReminderRecord::Method> m_lastMethod;
};

// The card that gives screenshots a folder of their own: where they go now,
// the suggested Pictures/Screenshots or a folder of the user's choice, the
// screenshot app, and putting the setting back the way it was.
class ScreenshotCardModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(SystemActions *actions READ actions WRITE setActions NOTIFY actionsChanged)
    Q_PROPERTY(bool isSet READ isSet NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString symbol READ symbol NOTIFY changed)
    Q_PROPERTY(QString locationLine READ locationLine NOTIFY changed)
    Q_PROPERTY(QString notSetText READ notSetText CONSTANT)
    Q_PROPERTY(bool showSuggestion READ showSuggestion NOTIFY changed)
    Q_PROPERTY(bool restorable READ wasChanged NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(bool failed READ failed NOTIFY changed)
    Q_PROPERTY(bool showChange READ showChange WRITE setShowChange NOTIFY changed)

public:
    explicit ScreenshotCardModel(QObject *parent = nullptr);

    SystemActions *actions() const { return m_actions; }
    void setActions(SystemActions *actions);

    // Pictures/Screenshots in the user's home.
    static QString suggestedFolder();
    static bool isSuggested(const QString &folder);

    bool isSet() const { return !m_current.isEmpty(); }
    QString title() const;
    QString symbol() const;
    // "Screenshots go to ~/Pictures/Screenshots."
    QString locationLine() const;
    static QString notSetText();
    bool showSuggestion() const { return !isSuggested(m_current); }
    bool wasChanged() const { return m_changed; }
    QString message() const { return m_message; }
    bool failed() const { return m_failed; }
    bool showChange() const { return m_showChange; }
    void setShowChange(bool show);

    Q_INVOKABLE void useSuggested();
    // Through the app's folder dialog; a cancelled dialog changes nothing.
    Q_INVOKABLE void chooseFolder();
    Q_INVOKABLE void useFolder(const QString &folder);
    Q_INVOKABLE void restore();
    Q_INVOKABLE void openScreenshotApp();

signals:
    void actionsChanged();
    void changed();

private:
    void finish(const std::optional<QString> &error, const QString &success);
    void refresh();

    QPointer<SystemActions> m_actions;
    QString m_current;
    bool m_changed = false;
    QString m_message;
    bool m_failed = false;
    bool m_showChange = false;
};

// The way from Learn into Tidy. Where it leads follows the cleanup: a new
// cleanup from the welcome step, back to the one under way, or (for the
// builder kind, once there is a scan) the own-structure builder.
class TidyLinkModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Session *session READ session WRITE setSession NOTIFY changed)
    Q_PROPERTY(AppShell *shell READ shell WRITE setShell NOTIFY changed)
    Q_PROPERTY(QString kind READ kind WRITE setKind NOTIFY changed)
    Q_PROPERTY(QString target READ target NOTIFY changed)
    Q_PROPERTY(QString label READ label NOTIFY changed)

public:
    explicit TidyLinkModel(QObject *parent = nullptr);

    Session *session() const { return m_session; }
    void setSession(Session *session);
    AppShell *shell() const { return m_shell; }
    void setShell(AppShell *shell);
    // "start" or "builder".
    QString kind() const { return m_builder ? QStringLiteral("builder") : QStringLiteral("start"); }
    void setKind(const QString &kind);

    // "startCleanup", "backToCleanup" or "openBuilder".
    QString target() const;
    QString label() const;
    Q_INVOKABLE void go();

signals:
    void changed();

private:
    QPointer<Session> m_session;
    QPointer<AppShell> m_shell;
    bool m_builder = false;
};

// Shortcuts to the browsers' download settings: the installed browsers,
// their settings addresses and the Downloads folder's path to paste.
class BrowserCardModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(SystemActions *actions READ actions WRITE setActions NOTIFY changed)
    Q_PROPERTY(QVariantList browsers READ browsers NOTIFY changed)
    Q_PROPERTY(QString note READ note NOTIFY changed)

public:
    explicit BrowserCardModel(QObject *parent = nullptr);

    SystemActions *actions() const { return m_actions; }
    void setActions(SystemActions *actions);
    QVariantList browsers() const;
    QString note() const;
    QString copied() const { return m_copied; }

    Q_INVOKABLE void open(const QString &id);
    // Puts the text on the clipboard.
    Q_INVOKABLE void copy(const QString &text);
    Q_INVOKABLE void copyDownloadsPath();

signals:
    void changed();

private:
    QPointer<SystemActions> m_actions;
    QString m_copied;
};

// Finds what has lain in Downloads for more than 30 days and selects it in
// the file manager; it never moves or deletes anything.
class OldDownloadsCardModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString intro READ intro CONSTANT)
    Q_PROPERTY(QString note READ note NOTIFY changed)

public:
    explicit OldDownloadsCardModel(QObject *parent = nullptr);

    static QString intro();
    QString note() const;
    const std::optional<QStringList> &found() const { return m_found; }

    Q_INVOKABLE void find();
    // The same for a folder and a moment of the caller's.
    void findIn(const QString &folder, const QDateTime &now);

signals:
    void changed();

private:
    std::optional<QStringList> m_found;
};
