/*
 * Checks, from tables of inputs and expected texts, that a number is rounded and grouped with
 * commas whatever the default locale is, and that a count and its noun are joined with the right
 * ending.
 */
#include "App/Common/CountFormat.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <cmath>
#include <limits>

TEST(CountFormat, GroupsTheEnglishWayAndRoundsHalvesAwayFromZero)
{
    struct Case {
        double value;
        const char *text;
    };
    // NaN reads as 0, and 1e30 stops at the largest 64-bit signed value instead of overflowing.
    const Case cases[] = {
        {0, "0"},
        {999, "999"},
        {1234, "1,234"},
        {1234567, "1,234,567"},
        {2.5, "3"},
        {2.4, "2"},
        {-2.5, "-3"},
        {999.5, "1,000"},
        {-1234.4, "-1,234"},
        {std::nan(""), "0"},
        {1e30, "9,223,372,036,854,775,807"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CountFormat::format(c.value), QString::fromUtf8(c.text)) << c.value;
}

TEST(CountFormat, IgnoresTheUsersLocale)
{
    const QLocale before;
    // German groups with dots, so a format that followed the default would give 1.234.567 here.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString text = CountFormat::format(1234567);
    QLocale::setDefault(before);
    EXPECT_EQ(text, QStringLiteral("1,234,567"));
}

// Counts in sentences are plain numbers; only one takes the singular.
TEST(CountFormat, CountedNounsTakeTheirPluralUnlessOne)
{
    struct Case {
        qsizetype n;
        const char *noun;
        const char *text;
    };
    const Case cases[] = {{0, "file", "0 files"}, {1, "file", "1 file"}, {2, "new folder", "2 new folders"},
                          {12345, "change", "12345 changes"}};
    for (const Case &c : cases)
        EXPECT_EQ(CountFormat::counted(c.n, c.noun), QString::fromUtf8(c.text)) << c.text;
}
