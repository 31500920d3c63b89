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
    EXPECT_EQ(Clock::isoDay(t, auckland.timeZone()), u"2024-03-16"_qs);
    EXPECT_EQ(auckland.format(t, u"yyyy-MM-dd HH:mm"), u"2024-03-16 00:30"_qs);

    // A day made in a zone comes back as the same day in that zone.
    for (const char *zone : {"Pacific/Kiritimati", "Pacific/Pago_Pago", "Europe/Berlin", "UTC"}) {
        FixedClock clock(t, QTimeZone(zone));
        const QDateTime noon = clock.noon(QDate(2024, 2, 29));
        ASSERT_TRUE(noon.isValid()) << zone;
        EXPECT_EQ(clock.day(noon), QDate(2024, 2, 29)) << zone;
        EXPECT_EQ(Clock::isoDay(noon, clock.timeZone()), u"2024-02-29"_qs) << zone;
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
    const QTimeZone zone = QTimeZone::utc();
    EXPECT_EQ(Clock::isoDay(utc(987, 6, 7, 12), zone), u"0987-06-07"_qs);
    EXPECT_EQ(Clock::isoDay(utc(12345, 12, 31, 12), zone), u"12345-12-31"_qs);
    EXPECT_EQ(Clock::isoDay(QDateTime(QDate(-44, 3, 15), QTime(12, 0), zone), zone), u"0044-03-15"_qs);
    EXPECT_EQ(Clock::isoDay(QDateTime(), zone), QString());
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
