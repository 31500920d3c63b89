#include "Platform/Clock.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

QDateTime utc(int y, int m, int d, int h = 0, int min = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min), QTimeZone::utc());
}

TEST(Clock, DayAndNoonFollowTheClocksZone)
{
    // 2024-03-15 11:30 UTC is already the 16th in Auckland and still the 15th in Honolulu.
    const QDateTime t = utc(2024, 3, 15, 11, 30);
    FixedClock auckland(t, QTimeZone("Pacific/Auckland"));
    FixedClock honolulu(t, QTimeZone("Pacific/Honolulu"));
    EXPECT_EQ(auckland.day(t), QDate(2024, 3, 16));
    EXPECT_EQ(honolulu.day(t), QDate(2024, 3, 15));
    EXPECT_EQ(auckland.days()->isoDay(t), u"2024-03-16"_qs);
    EXPECT_EQ(auckland.format(t, u"yyyy-MM-dd HH:mm"), u"2024-03-16 00:30"_qs);

    // A day made in a zone comes back as the same day in that zone.
    for (const char *zone : {"Pacific/Kiritimati", "Pacific/Pago_Pago", "Europe/Berlin", "UTC"}) {
        FixedClock clock(t, QTimeZone(zone));
        const QDateTime noon = clock.noon(QDate(2024, 2, 29));
        ASSERT_TRUE(noon.isValid()) << zone;
        EXPECT_EQ(clock.day(noon), QDate(2024, 2, 29)) << zone;
        EXPECT_EQ(clock.days()->noon(QDate(2024, 2, 29)), noon) << zone;
        EXPECT_EQ(clock.days()->isoDay(noon), u"2024-02-29"_qs) << zone;
    }
}

TEST(Clock, TimesTheZoneSkipsAreInvalid)
{
    FixedClock berlin(utc(2024, 1, 1), QTimeZone("Europe/Berlin"));
    // Clocks jump from 02:00 to 03:00 on 31 March 2024.
    EXPECT_FALSE(berlin.at(QDate(2024, 3, 31), QTime(2, 30)).isValid());
    EXPECT_TRUE(berlin.at(QDate(2024, 3, 31), QTime(3, 30)).isValid());
    // Samoa skipped 30 December 2011 entirely.
    FixedClock apia(utc(2024, 1, 1), QTimeZone("Pacific/Apia"));
    EXPECT_FALSE(apia.noon(QDate(2011, 12, 30)).isValid());
    EXPECT_TRUE(apia.noon(QDate(2011, 12, 31)).isValid());
    EXPECT_FALSE(berlin.noon(QDate(2024, 2, 30)).isValid());
    // Beyond 2037 too: summer time in Berlin begins on 28 March 2038.
    EXPECT_EQ(berlin.noon(QDate(2038, 3, 28)), utc(2038, 3, 28, 10));
    EXPECT_EQ(berlin.noon(QDate(2038, 3, 27)), utc(2038, 3, 27, 11));
    EXPECT_FALSE(berlin.at(QDate(2038, 3, 28), QTime(2, 30)).isValid());
}

TEST(Clock, FormatAndParseUseThePosixLocale)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    FixedClock clock(utc(2024, 1, 1), QTimeZone("Europe/Berlin"));
    const QDateTime t = clock.at(QDate(2024, 3, 5), QTime(18, 5, 9));
    EXPECT_EQ(clock.format(t, u"d MMM yyyy"), u"5 Mar 2024"_qs);
    EXPECT_EQ(clock.format(t, u"dddd"), u"Tuesday"_qs);
    EXPECT_EQ(clock.parse(u"2024:03:05 18:05:09", u"yyyy:MM:dd HH:mm:ss"), t);
    EXPECT_FALSE(clock.parse(u"", u"yyyy:MM:dd HH:mm:ss").isValid());
    EXPECT_FALSE(clock.parse(u"2024:02:30 10:00:00", u"yyyy:MM:dd HH:mm:ss").isValid());
    QLocale::setDefault(QLocale::c());
}

TEST(Clock, IsoDayPadsAndWritesYearOfEra)
{
    EXPECT_EQ(Clock::isoDay(QDate(987, 6, 7)), u"0987-06-07"_qs);
    EXPECT_EQ(Clock::isoDay(QDate(12345, 12, 31)), u"12345-12-31"_qs);
    EXPECT_EQ(Clock::isoDay(QDate(-44, 3, 15)), u"0044-03-15"_qs);
    EXPECT_EQ(Clock::isoDay(QDate()), QString());
}

// The day table answers what QTimeZone answers, around every kind of
// transition and outside the range it keeps.
TEST(Clock, ZoneDaysAgreeWithTheTimeZone)
{
    for (const char *name : {"Europe/Berlin", "Pacific/Apia", "Australia/Lord_Howe", "America/Sao_Paulo",
                             "Asia/Kathmandu", "Africa/Casablanca", "UTC"}) {
        const QTimeZone zone(name);
        const ZoneDays days(zone);
        auto agree = [&](qint64 ms) {
            const QDateTime t = QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc());
            EXPECT_EQ(days.offsetAt(ms), zone.offsetFromUtc(t)) << name << " " << t.toString(Qt::ISODate).toStdString();
            EXPECT_EQ(days.day(t), t.toTimeZone(zone).date()) << name << " " << t.toString(Qt::ISODate).toStdString();
        };
        for (qint64 ms = utc(1890, 1, 1).toMSecsSinceEpoch(); ms < utc(2200, 1, 1).toMSecsSinceEpoch();
             ms += qint64(997) * 3600 * 1000 + 13 * 60 * 1000)
            agree(ms);
        for (const auto &t : zone.transitions(utc(1890, 1, 1), utc(2060, 1, 1))) {
            for (qint64 delta : {-3600000, -1, 0, 1, 3600000})
                agree(t.atUtc.toMSecsSinceEpoch() + delta);
        }
        // Every ninth day, and the days around each change of offset.
        QList<QDate> dates;
        for (QDate d(1985, 1, 1); d < QDate(2060, 1, 1); d = d.addDays(9))
            dates.append(d);
        for (const auto &t : zone.transitions(utc(1985, 1, 1), utc(2060, 1, 1))) {
            for (int delta : {-1, 0, 1})
                dates.append(t.atUtc.date().addDays(delta));
        }
        for (const QDate d : dates) {
            const QDateTime noon = days.noon(d);
            if (noon.isValid()) {
                // Noon of that day, by the zone's own offset at that instant.
                const qint64 ms = noon.toMSecsSinceEpoch();
                ASSERT_EQ(QDateTime::fromMSecsSinceEpoch(ms + days.offsetAt(ms) * 1000ll, QTimeZone::utc()),
                          QDateTime(d, QTime(12, 0), QTimeZone::utc())) << name;
            }
            // Before 2037 QTimeZone itself agrees; later it converts local
            // times with the wrong offset after a DST change (Qt 6.4).
            if (d.year() >= 2037)
                continue;
            const QDateTime expected(d, QTime(12, 0), zone);
            if (expected.isValid() && expected.date() == d && expected.time() == QTime(12, 0)) {
                ASSERT_EQ(noon.toMSecsSinceEpoch(), expected.toMSecsSinceEpoch()) << name << " " << d.toString(Qt::ISODate).toStdString();
            } else {
                ASSERT_FALSE(noon.isValid()) << name << " " << d.toString(Qt::ISODate).toStdString();
            }
        }
    }
    const ZoneDays apia(QTimeZone("Pacific/Apia"));
    EXPECT_FALSE(apia.noon(QDate(2011, 12, 30)).isValid());
    EXPECT_EQ(apia.isoDay(QDateTime()), QString());
}

TEST(Clock, DaysFollowTheClocksZone)
{
    FixedClock clock(utc(2024, 3, 15, 11, 30), QTimeZone("Pacific/Auckland"));
    const auto first = clock.days();
    EXPECT_EQ(clock.days(), first);
    EXPECT_EQ(first->isoDay(clock.now()), u"2024-03-16"_qs);
    clock.setTimeZone(QTimeZone("Pacific/Honolulu"));
    EXPECT_EQ(clock.days()->isoDay(clock.now()), u"2024-03-15"_qs);
    EXPECT_EQ(first->isoDay(clock.now()), u"2024-03-16"_qs);
}

TEST(Clock, FixedClockMovesOnlyWhenTold)
{
    FixedClock clock(utc(2024, 1, 1), QTimeZone::utc());
    EXPECT_EQ(clock.now(), utc(2024, 1, 1));
    clock.advance(90);
    EXPECT_EQ(clock.now(), utc(2024, 1, 1, 0, 1).addSecs(30));
    EXPECT_TRUE(Clock::system().now().isValid());
    EXPECT_TRUE(Clock::system().timeZone().isValid());
}

} // namespace
