/*
 * Drives the cards through which a guide acts on the system: setting a reminder, moving the
 * screenshot folder, entering the cleanup, opening browsers or copying text for them, and finding
 * old downloads. The card models pass the work to services handed to them or looked up when
 * needed, and do nothing or show empty values while one is absent. Results are kept as small
 * pieces of state, from which the getters work out their texts; changed() tells the screen to read
 * them again.
 */
#include "App/Learn/GuideCardModels.h"

#include "App/Shell/AppModels.h"
#include "App/Learn/HabitModels.h"
#include "App/Shell/PlatformWords.h"
#include "App/Shell/SessionWatch.h"
#include "Platform/FileRevealer.h"
#include "Platform/FolderPicker.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QFileInfo>
#include <QLocale>
#include <QTime>
#include <QStandardPaths>

// The cadence belongs to the guide, not to the user's choice: intro() picks its wording by it and
// add() writes it into the schedule it sends.
ReminderCardModel::Defaults ReminderCardModel::defaultsFor(GuideID guide)
{
    if (guide == GuideID::ageing) {
        return {{6, 16, 0, ReminderSchedule::Cadence::monthly},
                tr("Look through old downloads"),
                tr("Downloads from last month are probably done with. Have a quick look.")};
    }
    return {{6, 16, 0, ReminderSchedule::Cadence::weekly},
            tr("Five-minute tidy"),
            tr("A good moment for a quick tidy. Nimbrel is ready when you are.")};
}

ReminderCardModel::ReminderCardModel(QObject *parent)
    : QObject(parent)
{
}

void ReminderCardModel::setReminders(Reminders *reminders)
{
    if (reminders == m_reminders)
        return;
    // Drops the connections to the replaced source, so that its later changes no longer refresh
    // this card.
    if (m_reminders)
        disconnect(m_reminders, nullptr, this, nullptr);
    m_reminders = reminders;
    // A changed record refreshes the texts only; the day and time in the form are loaded by
    // appear() and change().
    if (m_reminders)
        connect(m_reminders, &Reminders::recordsChanged, this, &ReminderCardModel::changed);
    emit remindersChanged();
    appear();
}

QString ReminderCardModel::guide() const
{
    return rawValue(m_guide);
}

void ReminderCardModel::setGuide(const QString &guide)
{
    const auto parsed = fromRawValue<GuideID>(guide);
    // An unknown name leaves the card on its present guide.
    if (!parsed || *parsed == m_guide)
        return;
    m_guide = *parsed;
    emit guideChanged();
    appear();
}

std::optional<ReminderRecord> ReminderCardModel::record() const
{
    return m_reminders ? m_reminders->record(m_guide) : std::nullopt;
}

QString ReminderCardModel::title() const
{
    return hasRecord() ? tr("Reminder is on") : tr("Make it a habit");
}

QString ReminderCardModel::reminderLine() const
{
    const auto current = record();
    if (!current)
        return {};
    return tr("Reminder: ") + Reminders::summary(current->schedule) + QStringLiteral(" \u00B7 ")
        + (current->method == ReminderRecord::Method::calendar ? tr("in your Calendar") : tr("Nimbrel notification"));
}

bool ReminderCardModel::calendarRecord() const
{
    const auto current = record();
    return current && current->method == ReminderRecord::Method::calendar;
}

QString ReminderCardModel::intro() const
{
    if (defaultsFor(m_guide).schedule.cadence == ReminderSchedule::Cadence::monthly)
        return tr("Pick a day and time. Nimbrel reminds you once a month, on the first one.");
    return tr("Pick a day and time. Nimbrel reminds you every week.");
}

QStringList ReminderCardModel::dayNames()
{
    QStringList names;
    for (const char *name : ReminderSchedule::dayNames)
        names << QString::fromLatin1(name);
    return names;
}

QStringList ReminderCardModel::hourLabels()
{
    const QString format = QLocale().timeFormat(QLocale::ShortFormat);
    // A short time format such as "h:mm AP" contains an "a", "HH:mm" does not. Hour 13 then reads
    // "1 PM" in an English locale, or "13".
    const bool twelveHours = format.contains(QLatin1Char('a'), Qt::CaseInsensitive);
    QStringList labels;
    for (int hour = 0; hour < 24; ++hour)
        labels << QLocale().toString(QTime(hour, 0), twelveHours ? QStringLiteral("h AP") : QStringLiteral("HH"));
    return labels;
}

QStringList ReminderCardModel::minuteLabels()
{
    QStringList labels;
    // The label's index is the minute itself, and 5 is padded to "05".
    for (int minute = 0; minute < 60; ++minute)
        labels << QStringLiteral("%1").arg(minute, 2, 10, QLatin1Char('0'));
    return labels;
}

QString ReminderCardModel::methodsNote()
{
    return HabitWords::reminderMethods();
}

void ReminderCardModel::setWeekday(int weekday)
{
    // A day outside 1 to 7 is ignored, unlike setTime(), which replaces what is out of range.
    if (weekday < 1 || weekday > 7 || weekday == m_schedule.weekday)
        return;
    m_schedule.weekday = weekday;
    emit changed();
}

void ReminderCardModel::setTime(int hour, int minute)
{
    // Hour and minute fall back one by one to the 16:00 of the defaults: 24 and 30 give 16:30.
    m_schedule.hour = hour >= 0 && hour <= 23 ? hour : 16;
    m_schedule.minute = minute >= 0 && minute <= 59 ? minute : 0;
    emit changed();
}

ReminderCardModel::Outcome ReminderCardModel::outcome() const
{
    if (!m_outcome)
        return Outcome::Nothing;
    switch (m_outcome->kind) {
    case ReminderOutcome::Kind::ok:
        return Outcome::Ok;
    case ReminderOutcome::Kind::denied:
        return Outcome::Denied;
    case ReminderOutcome::Kind::failed:
        return Outcome::Failed;
    }
    // Reached by a kind outside the named ones, which then counts as failed.
    return Outcome::Failed;
}

QString ReminderCardModel::noteText() const
{
    if (!m_outcome)
        return {};
    if (m_outcome->kind != ReminderOutcome::Kind::ok)
        return m_outcome->message;
    const QString when = Reminders::summary(m_schedule);
    // add() noted the method when the request started, so the wording fits the request that was
    // answered.
    if (m_lastMethod == ReminderRecord::Method::calendar)
        return tr("Added to your Calendar, ") + when + QStringLiteral(".");
    return tr("Done. Nimbrel will remind you ") + when + QStringLiteral(".");
}

void ReminderCardModel::appear()
{
    const auto current = record();
    // A stored reminder wins over the guide's defaults, which fill the form when there is none.
    m_schedule = current ? current->schedule : defaultsFor(m_guide).schedule;
    emit changed();
}

void ReminderCardModel::change()
{
    // Editing starts from the stored schedule; without a record the day and time already in the
    // form stay. The last outcome is cleared so that its note doesn't stand beside the new edit.
    if (const auto current = record())
        m_schedule = current->schedule;
    m_outcome.reset();
    m_editing = true;
    emit changed();
}

void ReminderCardModel::keep()
{
    // Closes the form without touching the stored reminder.
    m_editing = false;
    emit changed();
}

void ReminderCardModel::turnOff()
{
    // This copy is taken before turning off, because the method is still needed afterwards to
    // choose what to tell the user.
    const auto current = record();
    if (!m_reminders || !current)
        return;
    m_reminders->turnOff(m_guide);
    // noteText() shows an outcome's own message for kinds other than ok, so failed() serves here
    // to carry a notice.
    if (current->method == ReminderRecord::Method::calendar) {
        // The event stays in the calendar: say so, and open it there.
        m_outcome = ReminderOutcome::failed(
            tr("Nimbrel has forgotten this reminder. To remove the event itself, delete it in Calendar."));
        m_reminders->openCalendarApp();
    } else {
        m_outcome.reset();
    }
    m_editing = false;
    emit changed();
}

void ReminderCardModel::add(const QString &method)
{
    const auto parsed = fromRawValue<ReminderRecord::Method>(method);
    // While a request is open, further ones are dropped; the callback below ends that state.
    if (!m_reminders || !parsed || m_busy)
        return;
    m_busy = true;
    m_lastMethod = *parsed;
    // Announced before the request goes out, so the screen can show the busy state while the
    // answer is awaited.
    emit changed();

    // The user picks day and time; how often belongs to the card.
    const Defaults defaults = defaultsFor(m_guide);
    // The cadence is set on a copy, which leaves the form's own schedule as it is.
    ReminderSchedule schedule = m_schedule;
    schedule.cadence = defaults.schedule.cadence;
    // The answer may arrive after the card was destroyed; the weak pointer then lets the callback
    // return without touching it.
    const QPointer<ReminderCardModel> card(this);
    const auto done = [card](const ReminderOutcome &outcome) {
        if (!card)
            return;
        card->m_outcome = outcome;
        card->m_busy = false;
        // After a refusal or failure the editing state stays as it was, so an open form is still
        // there for another try.
        if (outcome.kind == ReminderOutcome::Kind::ok)
            card->m_editing = false;
        emit card->changed();
    };
    if (*parsed == ReminderRecord::Method::calendar)
        m_reminders->addToCalendar(m_guide, defaults.title + QStringLiteral(" (Nimbrel)"), defaults.message, schedule, done);
    else
        m_reminders->remindWithNotification(m_guide, defaults.title, defaults.message, schedule, done);
}

void ReminderCardModel::openSettings()
{
    if (!m_reminders)
        return;
    // Opens the settings that fit the method tried last, as calendar access and notifications are
    // granted in different places.
    if (m_lastMethod == ReminderRecord::Method::calendar)
        m_reminders->openCalendarPrivacySettings();
    else
        m_reminders->openNotificationSettings();
}

// ---- Screenshot folder ----

ScreenshotCardModel::ScreenshotCardModel(QObject *parent)
    : QObject(parent)
{
}

void ScreenshotCardModel::setActions(SystemActions *actions)
{
    if (actions == m_actions)
        return;
    m_actions = actions;
    emit actionsChanged();
    refresh();
}

QString ScreenshotCardModel::suggestedFolder()
{
    return QDir::homePath() + QStringLiteral("/Pictures/Screenshots");
}

bool ScreenshotCardModel::isSuggested(const QString &folder)
{
    if (folder.isEmpty())
        return false;
    // Both paths are cleaned first, so a trailing "/" or a doubled one makes no difference.
    return QDir::cleanPath(folder) == QDir::cleanPath(suggestedFolder());
}

QString ScreenshotCardModel::title() const
{
    return isSet() ? tr("You\u2019re all set") : tr("Let Nimbrel set it up");
}

QString ScreenshotCardModel::symbol() const
{
    return isSet() ? QStringLiteral("checkmark.circle") : QStringLiteral("camera.viewfinder");
}

QString ScreenshotCardModel::locationLine() const
{
    QString shown = QDir::cleanPath(m_current);
    // With home "/home/u", "/home/u/Pictures" is shown as "~/Pictures". The "/" in the comparison
    // keeps "/home/u2/Pictures" whole.
    const QString home = QDir::cleanPath(QDir::homePath());
    if (shown == home)
        shown = QStringLiteral("~");
    else if (shown.startsWith(home + QLatin1Char('/')))
        shown = QStringLiteral("~") + shown.mid(home.size());
    return tr("Screenshots go to %1.").arg(shown);
}

QString ScreenshotCardModel::notSetText()
{
    return HabitWords::screenshotsNotSet();
}

void ScreenshotCardModel::setShowChange(bool show)
{
    if (show == m_showChange)
        return;
    m_showChange = show;
    emit changed();
}

void ScreenshotCardModel::refresh()
{
    // Absent actions and an unknown location both become an empty path, which isSuggested()
    // answers with false.
    m_current = m_actions ? m_actions->screenshotLocation().value_or(QString()) : QString();
    m_changed = m_actions && m_actions->hasRememberedLocation();
    emit changed();
}

void ScreenshotCardModel::finish(const std::optional<QString> &error, const QString &success)
{
    // An error value means the change failed; no value means success.
    if (error) {
        m_message = HabitWords::screenshotChangeFailed(*error);
        m_failed = true;
    } else {
        m_message = success;
        m_failed = false;
    }
    // The location is read back after a failure too, so the card shows what the system reports
    // rather than what was asked for. This also emits changed() for the new message.
    refresh();
}

void ScreenshotCardModel::useSuggested()
{
    if (!m_actions)
        return;
    finish(m_actions->setScreenshotLocation(suggestedFolder()),
           tr("Done. New screenshots go to Pictures \u203A Screenshots."));
}

void ScreenshotCardModel::chooseFolder()
{
    HabitModels *habits = HabitModels::current();
    FolderPicker *picker = habits ? habits->folderPicker() : nullptr;
    if (!picker)
        return;
    FolderPicker::Request request;
    request.prompt = tr("Use for Screenshots");
    request.title = tr("Choose a folder for screenshots");
    // Starts in the parent, Pictures, since the suggested folder itself may not exist yet.
    request.startFolder = QFileInfo(suggestedFolder()).path();
    request.oneNewOrExisting = true;
    const QStringList chosen = picker->choose(request);
    // An empty list means no folder was chosen, and the card stays as it is.
    if (!chosen.isEmpty())
        useFolder(chosen.first());
}

void ScreenshotCardModel::useFolder(const QString &folder)
{
    if (!m_actions || folder.isEmpty())
        return;
    // Cleaned first because the file name of "/a/Shots/" would be empty, while "/a/Shots" gives
    // "Shots".
    const QString name = QFileInfo(QDir::cleanPath(folder)).fileName();
    finish(m_actions->setScreenshotLocation(folder), tr("Done. New screenshots go to %1.").arg(name));
}

void ScreenshotCardModel::restore()
{
    if (!m_actions)
        return;
    finish(m_actions->restoreScreenshotLocation(), tr("Back to how it was."));
}

void ScreenshotCardModel::openScreenshotApp()
{
    if (m_actions)
        m_actions->openScreenshotApp();
}

// ---- Into Tidy ----

TidyLinkModel::TidyLinkModel(QObject *parent)
    : QObject(parent)
{
}

void TidyLinkModel::setSession(Session *session)
{
    if (!watchSession(m_session, session, this))
        return;
    if (m_session) {
        // target() depends on the step and on whether there is a summary, so a change of either
        // can alter the label.
        connect(m_session, &Session::stepChanged, this, &TidyLinkModel::changed);
        connect(m_session, &Session::summaryChanged, this, &TidyLinkModel::changed);
    }
    emit changed();
}

void TidyLinkModel::setShell(AppShell *shell)
{
    if (shell == m_shell)
        return;
    m_shell = shell;
    emit changed();
}

void TidyLinkModel::setKind(const QString &kind)
{
    // Any other kind gives the plain link, which does not offer the builder.
    const bool builder = kind == QLatin1String("builder");
    if (builder == m_builder)
        return;
    m_builder = builder;
    emit changed();
}

QString TidyLinkModel::target() const
{
    if (!m_session)
        return QStringLiteral("startCleanup");
    switch (m_session->step()) {
    case Session::Step::Welcome:
        return QStringLiteral("startCleanup");
    case Session::Step::Scan:
    case Session::Step::Quiz:
    case Session::Step::Setup:
        // The builder needs a summary to open on; until there is one, the link leads back to the
        // cleanup as it stands.
        return m_builder && m_session->hasSummary() ? QStringLiteral("openBuilder") : QStringLiteral("backToCleanup");
    case Session::Step::Organize:
    case Session::Step::Done:
        break;
    }
    // From Organize on, the builder is no longer offered, whatever the card's kind.
    return QStringLiteral("backToCleanup");
}

QString TidyLinkModel::label() const
{
    const QString to = target();
    if (to == QLatin1String("startCleanup"))
        return tr("Start a cleanup");
    if (to == QLatin1String("openBuilder"))
        return tr("Open \u201CMake my own\u201D in Tidy");
    return tr("Back to your cleanup");
}

void TidyLinkModel::go()
{
    // Leaving Learn destroys the link, and the folder picker runs an event
    // loop: both wait until the button's own handler has returned.
    const QString to = target();
    // The target is settled at the click, so it matches the label even if the step changes before
    // the queued call runs. The application is the context because a call queued on the link would
    // be lost with it, and the weak pointers cover a shell or session that goes away meanwhile.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [to, shell = QPointer<AppShell>(m_shell), session = QPointer<Session>(m_session)] {
            // The switch comes first, so the picker or builder opens over the cleanup space. For
            // "backToCleanup" it is the whole action.
            if (shell)
                shell->setSpace(Space::cleanup);
            if (!session)
                return;
            if (to == QLatin1String("startCleanup"))
                session->chooseFolders();
            else if (to == QLatin1String("openBuilder"))
                session->openStructureBuilder();
        },
        Qt::QueuedConnection);
}

// ---- Browsers ----

namespace {
QString downloadsFolder()
{
    // Qt gives an empty string when it can't determine the folder, a case that find() and copy()
    // both turn away.
    return QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
}
}

BrowserCardModel::BrowserCardModel(QObject *parent)
    : QObject(parent)
{
}

void BrowserCardModel::setActions(SystemActions *actions)
{
    if (actions == m_actions)
        return;
    m_actions = actions;
    emit changed();
}

QVariantList BrowserCardModel::browsers() const
{
    return m_actions ? m_actions->installedBrowsers() : QVariantList();
}

QString BrowserCardModel::note() const
{
    return m_copied.isEmpty() ? QString() : HabitWords::copiedNote(m_copied);
}

void BrowserCardModel::open(const QString &id)
{
    if (m_actions)
        m_actions->openBrowser(id);
}

void BrowserCardModel::copy(const QString &text)
{
    // With nothing to copy, the clipboard and the earlier note are left alone.
    if (text.isEmpty())
        return;
    if (QClipboard *clipboard = QGuiApplication::clipboard()) {
        clipboard->clear();
        clipboard->setText(text);
    }
    m_copied = text;
    emit changed();
}

void BrowserCardModel::copyDownloadsPath()
{
    copy(downloadsFolder());
}

// ---- Old downloads ----

OldDownloadsCardModel::OldDownloadsCardModel(QObject *parent)
    : QObject(parent)
{
}

QString OldDownloadsCardModel::intro()
{
    return HabitWords::oldDownloadsIntro();
}

QString OldDownloadsCardModel::note() const
{
    // No value means no search has run yet and the note stays empty; an empty list means a search
    // found nothing.
    if (!m_found)
        return {};
    if (m_found->isEmpty())
        return tr("Nothing in Downloads is older than 30 days. Nice.");
    const QString count = m_found->size() == 1 ? tr("1 item is") : tr("%1 items are").arg(m_found->size());
    return count + HabitWords::oldDownloadsSelected();
}

void OldDownloadsCardModel::find()
{
    const QString folder = downloadsFolder();
    if (folder.isEmpty())
        return;
    // The folder and the present moment are passed in, so the search itself depends on neither the
    // system's folder nor its clock.
    findIn(folder, QDateTime::currentDateTimeUtc());
}

void OldDownloadsCardModel::findIn(const QString &folder, const QDateTime &now)
{
    // The 30 days are also written out in note(), so the two have to change together.
    m_found = SystemActions::itemsOlder(30, folder, now);
    // The file manager is called on only when there is something to select; an empty result is
    // told by the note alone.
    if (!m_found->isEmpty()) {
        AppModels *models = AppModels::current();
        if (models && models->fileRevealer())
            models->fileRevealer()->revealAll(*m_found);
    }
    emit changed();
}
