#pragma once

#include "Models/GuideID.h"
#include "Models/RawValue.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <array>
#include <map>
#include <optional>

// When a reminder comes: a weekday (1 = Sunday … 7 = Saturday), a local time
// and whether it repeats every week or on the first such weekday of a month.
struct ReminderSchedule
{
    enum class Cadence { weekly, monthly };

    int weekday = 6;
    int hour = 16;
    int minute = 0;
    Cadence cadence = Cadence::weekly;

    static constexpr std::array<const char *, 7> dayNames = {
        "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday",
    };

    // Weekday, hour and minute in range: the one place a schedule is checked.
    bool isValid() const;

    QJsonObject toJson() const;
    // Every key required; a number out of range or an unknown cadence gives none.
    static std::optional<ReminderSchedule> fromJson(const QJsonObject &json);

    bool operator==(const ReminderSchedule &) const = default;
};

template <>
struct RawValues<ReminderSchedule::Cadence>
{
    static constexpr std::pair<ReminderSchedule::Cadence, const char *> table[] = {
        {ReminderSchedule::Cadence::weekly, "weekly"},
        {ReminderSchedule::Cadence::monthly, "monthly"},
    };
};

// One reminder that is set up, under its guide.
struct ReminderRecord
{
    enum class Method { notification, calendar };

    GuideID guide = GuideID::weekly;
    Method method = Method::notification;
    ReminderSchedule schedule;
    QDateTime createdAt;
    // The calendar event this reminder made, so setting it up again replaces
    // that event. Stored beside the record's own keys; empty for none.
    QString eventUid;

    QJsonObject toJson() const;
    static std::optional<ReminderRecord> fromJson(const QJsonObject &json);

    bool operator==(const ReminderRecord &) const = default;
};

template <>
struct RawValues<ReminderRecord::Method>
{
    static constexpr std::pair<ReminderRecord::Method, const char *> table[] = {
        {ReminderRecord::Method::notification, "notification"},
        {ReminderRecord::Method::calendar, "calendar"},
    };
};

using ReminderRecords = std::map<GuideID, ReminderRecord>;

namespace ReminderFile {
// "reminders.json": one object, member name = guide, value = its record.
QByteArray encode(const ReminderRecords &records);
// Keeps every good record and drops the bad ones (a missing key, a word that
// is no raw value, a number out of range, a member whose name is no guide or
// differs from its record's guide). `dropped` counts what was left out.
ReminderRecords decode(const QByteArray &bytes, int *dropped = nullptr);
}

// The result of setting a reminder up.
struct ReminderOutcome
{
    enum class Kind { ok, denied, failed };

    Kind kind = Kind::ok;
    QString message;

    static ReminderOutcome ok() { return {}; }
    static ReminderOutcome denied(QString text) { return {Kind::denied, std::move(text)}; }
    static ReminderOutcome failed(QString text) { return {Kind::failed, std::move(text)}; }

    bool operator==(const ReminderOutcome &) const = default;
};

template <>
struct RawValues<ReminderOutcome::Kind>
{
    static constexpr std::pair<ReminderOutcome::Kind, const char *> table[] = {
        {ReminderOutcome::Kind::ok, "ok"},
        {ReminderOutcome::Kind::denied, "denied"},
        {ReminderOutcome::Kind::failed, "failed"},
    };
};
