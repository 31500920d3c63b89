/*
 * Stores reminders as JSON, one member per guide, and reads them back, checking as it goes.
 * Reading passes through three levels: decode splits the file by guide, the record's fromJson
 * reads one member, and the schedule's fromJson reads its times. Both fromJson functions give
 * nothing at the first bad value, while decode drops that record and goes on with the rest.
 */
#include "Models/Reminder.h"

#include "Models/JsonNumber.h"

#include <QJsonDocument>
#include <QTimeZone>

#include <cmath>

namespace {
// "createdAt" counts seconds from this moment, with a fraction.
const QDateTime &referenceDate()
{
    static const QDateTime reference(QDate(2001, 1, 1), QTime(0, 0), QTimeZone::utc());
    return reference;
}
}

bool ReminderSchedule::isValid() const
{
    return weekday >= 1 && weekday <= 7 && hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59;
}

QJsonObject ReminderSchedule::toJson() const
{
    return {
        {QStringLiteral("weekday"), weekday},
        {QStringLiteral("hour"), hour},
        {QStringLiteral("minute"), minute},
        {QStringLiteral("cadence"), rawValue(cadence)},
    };
}

std::optional<ReminderSchedule> ReminderSchedule::fromJson(const QJsonObject &json)
{
    // These bounds are far wider than the real ranges. The narrow check is left to isValid below,
    // so an hour of 24 gets through here and is refused there.
    const auto weekday = wholeNumber(json.value(QStringLiteral("weekday")), -1'000'000'000, 1'000'000'000);
    const auto hour = wholeNumber(json.value(QStringLiteral("hour")), -1'000'000'000, 1'000'000'000);
    const auto minute = wholeNumber(json.value(QStringLiteral("minute")), -1'000'000'000, 1'000'000'000);
    const QJsonValue cadenceValue = json.value(QStringLiteral("cadence"));
    if (!weekday || !hour || !minute || !cadenceValue.isString())
        return std::nullopt;
    const auto cadence = fromRawValue<Cadence>(cadenceValue.toString());
    if (!cadence)
        return std::nullopt;
    ReminderSchedule schedule{*weekday, *hour, *minute, *cadence};
    if (!schedule.isValid())
        return std::nullopt;
    return schedule;
}

QJsonObject ReminderRecord::toJson() const
{
    // The moment is stored in seconds: 1500 ms after the reference becomes 1.5, and a time before
    // it becomes negative.
    QJsonObject json{
        {QStringLiteral("guide"), rawValue(guide)},
        {QStringLiteral("method"), rawValue(method)},
        {QStringLiteral("schedule"), schedule.toJson()},
        {QStringLiteral("createdAt"), double(referenceDate().msecsTo(createdAt)) / 1000.0},
    };
    if (!eventUid.isEmpty())
        json.insert(QStringLiteral("eventUID"), eventUid);
    return json;
}

std::optional<ReminderRecord> ReminderRecord::fromJson(const QJsonObject &json)
{
    const QJsonValue guide = json.value(QStringLiteral("guide"));
    const QJsonValue method = json.value(QStringLiteral("method"));
    const QJsonValue schedule = json.value(QStringLiteral("schedule"));
    const QJsonValue createdAt = json.value(QStringLiteral("createdAt"));
    if (!guide.isString() || !method.isString() || !schedule.isObject() || !createdAt.isDouble())
        return std::nullopt;
    const auto guideID = fromRawValue<GuideID>(guide.toString());
    const auto methodValue = fromRawValue<Method>(method.toString());
    const auto scheduleValue = ReminderSchedule::fromJson(schedule.toObject());
    const double seconds = createdAt.toDouble();
    // The limit of 1e11 seconds is about 3,170 years either side of the reference. In milliseconds
    // that is 1e14, which fits a qint64 with room to spare.
    if (!guideID || !methodValue || !scheduleValue || !std::isfinite(seconds) || std::abs(seconds) > 1e11)
        return std::nullopt;
    ReminderRecord record;
    record.guide = *guideID;
    record.method = *methodValue;
    record.schedule = *scheduleValue;
    // Rounding matters: 1.005 times 1000 lands just below 1005 in binary, and cutting off the
    // fraction would lose a millisecond.
    record.createdAt = referenceDate().addMSecs(qint64(std::llround(seconds * 1000.0)));
    // A missing or non-text value becomes an empty string, which means no event, and does not
    // reject the record.
    record.eventUid = json.value(QStringLiteral("eventUID")).toString();
    return record;
}

namespace ReminderFile {

QByteArray encode(const ReminderRecords &records)
{
    QJsonObject json;
    for (const auto &[guide, record] : records)
        json.insert(rawValue(guide), record.toJson());
    return QJsonDocument(json).toJson(QJsonDocument::Compact);
}

ReminderRecords decode(const QByteArray &bytes, int *dropped)
{
    ReminderRecords records;
    // Counts known guides whose record can't be used. Names that are no guide are passed over
    // without being counted.
    int bad = 0;
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    if (document.isObject()) {
        const QJsonObject json = document.object();
        for (auto it = json.begin(); it != json.end(); ++it) {
            const auto guide = fromRawValue<GuideID>(it.key());
            if (!guide) // members with other names are not records
                continue;
            const auto record = it.value().isObject() ? ReminderRecord::fromJson(it.value().toObject()) : std::nullopt;
            if (!record || record->guide != *guide) {
                ++bad;
                continue;
            }
            records.emplace(*guide, *record);
        }
    } else if (!bytes.isEmpty()) {
        // Text that is not a JSON object counts as one loss, whatever it held. Empty input counts
        // as none.
        ++bad;
    }
    if (dropped)
        *dropped = bad;
    return records;
}

}
