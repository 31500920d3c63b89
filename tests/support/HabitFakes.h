#pragma once

#include "Platform/AppLauncher.h"
#include "Platform/CalendarStore.h"
#include "Platform/ReminderScheduler.h"
#include "Platform/ScreenshotSettings.h"

#include <QList>
#include <QMap>
#include <QStringList>

#include <optional>

// Pending notification reminders by id. `answer` decides the next schedule();
// `dropOnFailure` says whether a failed schedule() takes the old one with it.
class FakeReminderScheduler final : public ReminderScheduler
{
public:
    ServiceAnswer schedule(const Request &request) override;
    void remove(const QString &id) override { pending.remove(id); }
    bool isScheduled(const QString &id) const override { return pending.contains(id); }

    ServiceAnswer answer = ServiceAnswer::ok();
    bool dropOnFailure = false;
    QMap<QString, Request> pending;
    int calls = 0;
};

// Events by id, as a calendar that only this app writes to.
class FakeCalendarStore final : public CalendarStore
{
public:
    ServiceAnswer add(const CalendarEvent &event) override;
    void remove(const QString &id) override { events.remove(id); }

    ServiceAnswer answer = ServiceAnswer::ok();
    QMap<QString, CalendarEvent> events;
    int nextId = 1;
};

// Records what was launched; `installed` lists what can start.
class FakeAppLauncher final : public AppLauncher
{
public:
    bool launch(const QString &desktopId) override;
    bool isInstalled(const QString &desktopId) const override { return installed.contains(desktopId); }
    bool launchDefaultFor(const QString &contentType) override;
    bool launchProgram(const QString &program, const QStringList &arguments) override;

    QStringList installed;
    QStringList launched;
};

// One stored value; `accept` false refuses every write.
class FakeScreenshotSettings final : public ScreenshotSettings
{
public:
    std::optional<QString> location() const override { return value; }
    bool write(const std::optional<QString> &path) override;

    std::optional<QString> value;
    bool accept = true;
    int writes = 0;
};
