/*
 * Checks how a day is read out of a file name and written back, when a name already begins with
 * one, and which of a file's own dates may stand in for it. A ZoneDays carries the time zone in
 * both directions, so a day becomes a moment in that zone and must come back as the same day.
 * Tables hold the edge cases, and the scanner also runs beside slow regular expressions on random
 * names.
 */
#include "NamingFiles.h"
#include "Platform/Text.h"
#include "Services/NameDates.h"

#include <QRandomGenerator>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace NamingEngine;

namespace {

// Noon here on 15 March 2024 is 23:00 UTC on the 14th, so a mix-up of zones shows as a wrong day.
// Must stay above aucklandDays, which is built from it.
const QTimeZone auckland("Pacific/Auckland");
const ZoneDays aucklandDays(auckland);

TEST(NameDates, ExtractDate)
{
    struct Case
    {
        QString name;
        std::optional<QDate> day;
        // The name with the date replaced by one space. Spaces around it stay, so "Scan
        // 15.03.2024" ends in two. Not compared where no date is expected.
        QString remaining;
    } cases[] = {
        {u"Scan 15.03.2024"_qs, QDate(2024, 3, 15), u"Scan  "_qs},
        {u"report_2024-03-15"_qs, QDate(2024, 3, 15), u"report_ "_qs},
        {u"x2024-03-15"_qs, QDate(2024, 3, 15), u"x "_qs},
        {u"12024-03-15"_qs, std::nullopt, {}},
        {u"IMG_20240230_101500"_qs, std::nullopt, {}},  // 30 February rolls over: refused
        {u"note 31.02.2024"_qs, std::nullopt, {}},
        {u"plan 2101-01-01"_qs, std::nullopt, {}},
        {u"plan 2100-12-31"_qs, QDate(2100, 12, 31), u"plan  "_qs},
        {u"19891231"_qs, std::nullopt, {}},
        {u"19900101"_qs, QDate(1990, 1, 1), u" "_qs},
        {u"202403150"_qs, std::nullopt, {}},            // nine digits
        {u"20240101 then 2024-03-15"_qs, QDate(2024, 3, 15), u"20240101 then  "_qs},
        {u"2024-02-30 2024-02-29"_qs, QDate(2024, 2, 29), u"2024-02-30  "_qs},
        {u"2023-13-01_2023-00-10"_qs, std::nullopt, {}},
        {u"20240315 and 01.01.2020"_qs, QDate(2024, 3, 15), u"  and 01.01.2020"_qs},
        {u"\U0001F4F8 2024-05-03 \U0001F334"_qs, QDate(2024, 5, 3), u"\U0001F4F8   \U0001F334"_qs},
        // Digits of other scripts are digits next to a date, but no date themselves.
        {u"\u0662\u0660\u0662\u0664-03-15"_qs, std::nullopt, {}},
        {u"\u06612024-03-15"_qs, std::nullopt, {}},
        {u""_qs, std::nullopt, {}},
    };
    for (const auto &c : cases) {
        const auto found = extractDate(c.name, aucklandDays);
        ASSERT_EQ(found.has_value(), c.day.has_value()) << c.name.toStdString();
        if (!found)
            continue;
        EXPECT_EQ(found->remaining, c.remaining) << c.name.toStdString();
        const QDateTime local = found->date.toTimeZone(auckland);
        EXPECT_EQ(local.date(), *c.day) << c.name.toStdString();
        EXPECT_EQ(local.time(), QTime(12, 0)) << c.name.toStdString();
    }
}

// The same name read and written in any zone gives back the same day.
TEST(NameDates, DayReadFromANameIsWrittenBackUnchanged)
{
    struct Case
    {
        QString name, written;
    } cases[] = {{u"2024-03-31"_qs, u"2024-03-31"_qs}, {u"20241027"_qs, u"2024-10-27"_qs}, {u"01.01.2000"_qs, u"2000-01-01"_qs}};
    // From 14 hours ahead of UTC to 11 behind, with offsets of broken hours between. Noon in
    // Kiritimati on 31 March is 22:00 UTC on the 30th, so formatting in UTC would write the wrong
    // day.
    for (const char *zone : {"Pacific/Kiritimati", "Pacific/Pago_Pago", "America/St_Johns", "Asia/Kathmandu", "UTC"}) {
        const ZoneDays tz{QTimeZone(zone)};
        for (const auto &c : cases) {
            const auto found = extractDate(c.name, tz);
            ASSERT_TRUE(found) << zone;
            EXPECT_EQ(format(found->date, tz), c.written) << zone;
        }
    }
}

// The three forms as regular expressions, applied the slow way: the scanner
// must find exactly what they find.
std::optional<std::pair<QDate, QString>> reference(const QString &name)
{
    static const struct
    {
        QRegularExpression re;
        int y, m, d;
    } forms[] = {
        {Text::pattern(u"(?<!\\d)(\\d{4})-(\\d{2})-(\\d{2})(?!\\d)"_qs), 1, 2, 3},
        {Text::pattern(u"(?<!\\d)(\\d{4})(\\d{2})(\\d{2})(?!\\d)"_qs), 1, 2, 3},
        {Text::pattern(u"(?<!\\d)(\\d{2})\\.(\\d{2})\\.(\\d{4})(?!\\d)"_qs), 3, 2, 1},
    };
    // A group with digits of another script gives 0, which then fails as year, month or day.
    auto number = [](const QString &s) {
        const bool ascii = std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        return ascii ? s.toInt() : 0;
    };
    // The order of the forms outranks the place in the name: in "20240101 then 2024-03-15" the
    // hyphenated date wins though it comes second.
    for (const auto &f : forms) {
        auto it = f.re.globalMatch(name);
        while (it.hasNext()) {
            const auto m = it.next();
            const int y = number(m.captured(f.y)), mo = number(m.captured(f.m)), d = number(m.captured(f.d));
            // A refused match doesn't end the search: "2024-02-30 2024-02-29" goes on to the
            // second date.
            if (y < 1990 || y > 2100 || !QDate::isValid(y, mo, d))
                continue;
            QString rest = name;
            rest.replace(m.capturedStart(), m.capturedLength(), u" "_qs);
            return std::pair{QDate(y, mo, d), rest};
        }
    }
    return std::nullopt;
}

TEST(NameDates, ScannerAgreesWithThePatterns)
{
    const ZoneDays utcDays(QTimeZone::utc());
    // 22 of the 30 characters are ASCII digits, so long runs are common and the rule against a
    // digit right beside a date is put to work.
    const QString alphabet = u"0123456789012345678920-.-._ a\u0663"_qs;
    QRandomGenerator random(42);
    int withDate = 0;
    for (int run = 0; run < 20000; ++run) {
        QString name;
        const int length = random.bounded(6, 22);
        for (int i = 0; i < length; ++i)
            name += alphabet[random.bounded(int(alphabet.size()))];
        // Seed some runs with something close to a date.
        static const QString seeds[] = {u"2024-03-1"_qs, u"1.02.20"_qs, u"2024031"_qs, u"2024-0"_qs};
        // The position is never the end, so the next random character may complete a seed:
        // "2024-03-1" put before "5a" reads as 15 March.
        if (run % 2 == 0)
            name.insert(random.bounded(int(name.size())), seeds[random.bounded(4)]);
        const auto expected = reference(name);
        const auto found = extractDate(name, utcDays);
        ASSERT_EQ(found.has_value(), expected.has_value()) << name.toStdString();
        if (found) {
            ++withDate;
            EXPECT_EQ(found->date.date(), expected->first) << name.toStdString();
            EXPECT_EQ(found->remaining, expected->second) << name.toStdString();
        }
    }
    // Without enough dates among the names the two could agree by finding nothing.
    EXPECT_GT(withDate, 100);
}

TEST(NameDates, AlreadyTidy)
{
    // The optional day is what lets "2024-03-15 Offer" pass: a space may not follow the day, but
    // the hyphen after "2024-03" is enough. "2024-03 notes" has no such hyphen and fails.
    const QRegularExpression re = Text::pattern(u"^\\d{4}-\\d{2}(-\\d{2})?([_-]|$)"_qs);
    struct Case
    {
        QString stem;
        bool tidy;
    } cases[] = {
        {u"2024-03-15 Offer"_qs, true}, {u"2024-03-15_Offer"_qs, true}, {u"2024-03_notes"_qs, true},
        {u"2024-03"_qs, true},          {u"2024-03-1x"_qs, true},       {u"2024-3-15 offer"_qs, false},
        {u"20240315_offer"_qs, false},  {u"2024-03-15"_qs, true},       {u"2024-03x"_qs, false},
        {u" 2024-03-15"_qs, false},     {u"2024-0"_qs, false},          {u""_qs, false},
        {u"2024-03 notes"_qs, false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(isAlreadyTidy(c.stem), c.tidy) << c.stem.toStdString();
        EXPECT_EQ(re.match(c.stem).hasMatch(), c.tidy) << c.stem.toStdString();
    }
}

// The first two checks swap the dates, so the result can't depend on which field holds the earlier
// one.
TEST(NameDates, FileDateIsTheEarlierOne)
{
    const QDateTime march10(QDate(2024, 3, 10), QTime(9, 0), auckland);
    const QDateTime jan2(QDate(2024, 1, 2), QTime(9, 0), auckland);
    EXPECT_EQ(fileDate(NamingFile{u"/f/a.txt"_qs, FileKind::document, march10, jan2}), jan2);
    EXPECT_EQ(fileDate(NamingFile{u"/f/a.txt"_qs, FileKind::document, jan2, march10}), jan2);
    EXPECT_EQ(fileDate(NamingFile{u"/f/a.txt"_qs, FileKind::document, std::nullopt, march10}), march10);
    EXPECT_EQ(fileDate(NamingFile{u"/f/a.txt"_qs, FileKind::document, march10, std::nullopt}), march10);
    EXPECT_EQ(fileDate(NamingFile{u"/f/a.txt"_qs}), std::nullopt);
}

// The first files, as many as sharing says, lie half a second apart from 10:00:00. They stay
// within that minute up to 120 of them; 20 reach 9.5 seconds.
QList<ScannedFile> filesSharingAMinute(int total, int sharing)
{
    const QDateTime base(QDate(2024, 6, 1), QTime(10, 0), QTimeZone::utc());
    QList<ScannedFile> files;
    for (int i = 0; i < total; ++i) {
        // The sharers fall within one minute; the others are an hour apart.
        const QDateTime t = i < sharing ? base.addMSecs(i * 500) : base.addSecs(3600 * (i + 1));
        files.append(NamingFile{u"/f/file%1.txt"_qs.arg(i), FileKind::document, std::nullopt, t});
    }
    return files;
}

// Two limits at once: at least five files in one minute, and at least a fifth of all files. 5 of
// 25 is exactly a fifth and counts, 5 of 26 doesn't, and 4 of 4 are too few.
TEST(NameDates, UntrustedWhenManyFilesShareAMinute)
{
    struct Case
    {
        int total, sharing;
        bool untrusted;
    } cases[] = {{25, 5, true}, {26, 5, false}, {4, 4, false}, {5, 5, true}, {100, 20, true}, {100, 19, false}};
    for (const auto &c : cases) {
        const auto files = filesSharingAMinute(c.total, c.sharing);
        const auto untrusted = untrustedFileDates(files);
        EXPECT_EQ(untrusted.size(), c.untrusted ? c.sharing : 0) << c.total << "/" << c.sharing;
        if (c.untrusted) {
            EXPECT_TRUE(untrusted.contains(files[0].url));
        }
    }

    // Files without dates still count toward the whole.
    auto files = filesSharingAMinute(5, 5);
    for (int i = 0; i < 21; ++i)
        files.append(NamingFile{u"/f/undated%1.txt"_qs.arg(i)});
    EXPECT_TRUE(untrustedFileDates(files).isEmpty());

    // Minutes are counted from 1970, truncating toward zero before it too.
    QList<ScannedFile> early;
    // All five land in minute 0. Rounding down instead would put three in minute -1 and two in
    // minute 0, both groups below five.
    for (int ms : {-59000, -30000, -1, 0, 59999})
        early.append(NamingFile{u"/f/e%1"_qs.arg(ms), FileKind::document, std::nullopt,
                                QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc())});
    EXPECT_EQ(untrustedFileDates(early).size(), 5);
}

} // namespace
