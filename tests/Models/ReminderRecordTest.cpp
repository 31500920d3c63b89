/*
 * Checks how the reminder file's JSON becomes records and how records become JSON again. The file
 * is one object whose members are named after guides; a helper joins two good members with an
 * optional third, so a case can place one defect beside healthy neighbours. Decoding returns the
 * records it could read and reports the number it dropped through an optional counter. A file that
 * is damaged as a whole gives an empty result.
 */
#include "Models/Reminder.h"

#include <QJsonDocument>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {
// A bare member without outer braces, so that file() can join it with others. The fraction in
// createdAt is there to be kept: 787000000.25 seconds must read as 787000000250 milliseconds.
const char *const goodWeekly =
    R"("weekly":{"guide":"weekly","method":"notification","schedule":{"weekday":6,"hour":16,"minute":0,"cadence":"weekly"},"createdAt":787000000.25})";
// A createdAt of 0 is a real moment, the start of 2001, and must not be mistaken for an absent
// value.
const char *const goodAgeing =
    R"("ageing":{"guide":"ageing","method":"calendar","schedule":{"weekday":2,"hour":9,"minute":30,"cadence":"monthly"},"createdAt":0})";

// With a null badMember the comma before it is left out too, since a trailing comma would make the
// whole text invalid JSON.
QByteArray file(const char *badMember)
{
    return QByteArray("{") + goodWeekly + "," + goodAgeing + (badMember ? QByteArray(",") + badMember : "") + "}";
}
}

TEST(ReminderFile, ReadsBothRecordsOfAGoodFile)
{
    // Starting at -1 shows that decode writes the counter even when nothing is dropped.
    int dropped = -1;
    const ReminderRecords records = ReminderFile::decode(file(nullptr), &dropped);
    EXPECT_EQ(dropped, 0);
    ASSERT_EQ(records.size(), 2u);
    const ReminderRecord &weekly = records.at(GuideID::weekly);
    EXPECT_EQ(weekly.method, ReminderRecord::Method::notification);
    EXPECT_EQ(weekly.schedule, (ReminderSchedule{6, 16, 0, ReminderSchedule::Cadence::weekly}));
    // Seconds since 1 January 2001 UTC, fraction kept.
    EXPECT_EQ(weekly.createdAt, QDateTime(QDate(2001, 1, 1), QTime(0, 0), QTimeZone::utc()).addMSecs(787000000250));
    const ReminderRecord &ageing = records.at(GuideID::ageing);
    EXPECT_EQ(ageing.method, ReminderRecord::Method::calendar);
    EXPECT_EQ(ageing.schedule.cadence, ReminderSchedule::Cadence::monthly);
}

// One bad record costs only itself; the good ones beside it stay.
TEST(ReminderFile, DropsOnlyTheBadRecord)
{
    // Weekday 0 and 8, hour 24 and minute 60 lie just outside the accepted ranges, and 16.5 must
    // not be cut to 16. The huge values lie beyond 2^63, about 9.22e18, or far below zero.
    // Converting such a double to a 64-bit integer is undefined in C++, so the range has to be
    // checked before the conversion.
    const struct {
        const char *name;
        const char *member;
    } cases[] = {
        {"unknown method", R"("naming":{"guide":"naming","method":"email","schedule":{"weekday":6,"hour":16,"minute":0,"cadence":"weekly"},"createdAt":1})"},
        {"unknown cadence", R"("naming":{"guide":"naming","method":"calendar","schedule":{"weekday":6,"hour":16,"minute":0,"cadence":"daily"},"createdAt":1})"},
        {"missing createdAt", R"("naming":{"guide":"naming","method":"calendar","schedule":{"weekday":6,"hour":16,"minute":0,"cadence":"weekly"}})"},
        {"missing minute", R"("naming":{"guide":"naming","method":"calendar","schedule":{"weekday":6,"hour":16,"cadence":"weekly"},"createdAt":1})"},
        {"weekday 0", R"("naming":{"guide":"naming","method":"calendar","schedule":{"weekday":0,"hour":16,"minute":0,"cadence":"weekly"},"createdAt":1})"},
        {"weekday 8", R"("naming":{"guide":"naming","method":"calendar","schedule":{"weekday":8,"hour":16,"minute":0,"cadence":"weekly"},"createdAt":1})"},
        {"hour 24", R"("naming":{"guide":"naming","method":"calendar","schedule":{"weekday":6,"hour":24,"minute":0,"cadence":"weekly"},"createdAt":1})"},
        {"minute 60", R"("naming":{"guide":"naming","method":"calendar","schedule":{"weekday":6,"hour":16,"minute":60,"cadence":"weekly"},"createdAt":1})"},
        {"fractional hour", R"("naming":{"guide":"naming","method":"calendar","schedule":{"weekday":6,"hour":16.5,"minute":0,"cadence":"weekly"},"createdAt":1})"},
        {"hour past every integer", R"("naming":{"guide":"naming","method":"calendar","schedule":{"weekday":6,"hour":1e19,"minute":0,"cadence":"weekly"},"createdAt":1})"},
        {"minute just past 2^63", R"("naming":{"guide":"naming","method":"calendar","schedule":{"weekday":6,"hour":16,"minute":9.3e18,"cadence":"weekly"},"createdAt":1})"},
        {"weekday hugely negative", R"("naming":{"guide":"naming","method":"calendar","schedule":{"weekday":-1e300,"hour":16,"minute":0,"cadence":"weekly"},"createdAt":1})"},
        {"weekday as text", R"("naming":{"guide":"naming","method":"calendar","schedule":{"weekday":"6","hour":16,"minute":0,"cadence":"weekly"},"createdAt":1})"},
        {"guide differs from its name", R"("naming":{"guide":"downloads","method":"calendar","schedule":{"weekday":6,"hour":16,"minute":0,"cadence":"weekly"},"createdAt":1})"},
        {"record not an object", R"("naming":[1,2])"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        int dropped = 0;
        const ReminderRecords records = ReminderFile::decode(file(c.member), &dropped);
        EXPECT_EQ(dropped, 1);
        EXPECT_EQ(records.size(), 2u);
        // Two records with no naming among them means that the survivors are the two good ones.
        EXPECT_EQ(records.count(GuideID::naming), 0u);
    }
}

TEST(ReminderFile, UnreadableFilesGiveNoRecords)
{
    // These calls pass no counter, which is allowed. The last input is valid JSON that simply
    // holds no members.
    for (const QByteArray &bytes : {QByteArray(), QByteArray("not json"), QByteArray("[1]"), QByteArray("{}")}) {
        SCOPED_TRACE(bytes.constData());
        EXPECT_TRUE(ReminderFile::decode(bytes).empty());
    }
}

TEST(ReminderFile, IgnoresMembersThatNameNoGuide)
{
    // A member whose name is no known guide is skipped without being counted, whatever it holds. A
    // broken record under a known guide such as naming does count as dropped.
    int dropped = -1;
    const auto records = ReminderFile::decode(file(R"("someday":{"whatever":true})"), &dropped);
    EXPECT_EQ(records.size(), 2u);
    EXPECT_EQ(dropped, 0);
}

TEST(ReminderFile, WritesWhatItReads)
{
    // Weekday 7, hour 0 and minute 59 are accepted values at the edges of their ranges, and the
    // half second tests that fractions survive writing.
    ReminderRecords records;
    records[GuideID::weekly] = {GuideID::weekly, ReminderRecord::Method::calendar,
                                {7, 0, 59, ReminderSchedule::Cadence::monthly},
                                QDateTime(QDate(2026, 12, 18), QTime(15, 0, 1, 500), QTimeZone::utc()),
                                QStringLiteral("uid-1")};
    const QByteArray bytes = ReminderFile::encode(records);
    EXPECT_EQ(ReminderFile::decode(bytes), records);
    // The Part's keys stay as they are; the event id rides beside them.
    const QJsonObject record = QJsonDocument::fromJson(bytes).object().value("weekly").toObject();
    // From 1 January 2001 to 18 December 2026 is 9482 days, or 819244800 seconds. Adding
    // 15:00:01.5, which is 54001.5 seconds, gives this value.
    EXPECT_EQ(record.value("createdAt").toDouble(), 819298801.5);
    EXPECT_EQ(record.value("eventUID").toString(), "uid-1");
    EXPECT_EQ(record.value("schedule").toObject().value("cadence").toString(), "monthly");
}
