#include "NamingPrint.h"
#include "Services/NameWords.h"

#include <gtest/gtest.h>

using namespace NamingEngine;

namespace {

struct TextCase
{
    QString in, out;
};

// Each input, passed through f, gives its output.
template <typename F>
void expectEach(std::initializer_list<TextCase> cases, F f)
{
    for (const TextCase &c : cases)
        EXPECT_EQ(f(c.in), c.out) << c.in.toStdString();
}

TEST(NameWords, WithoutCopyJunk)
{
    expectEach({
        {u"Report (2)"_qs, u"Report"_qs},
        {u"Report copy 2"_qs, u"Report"_qs},
        {u"Report - Kopie"_qs, u"Report"_qs},
        {u"Copy of Report"_qs, u"Report"_qs},
        {u"kopie von Bericht"_qs, u"Bericht"_qs},
        {u"invoice_final_FINAL"_qs, u"invoice"_qs},
        {u"_final"_qs, u"_final"_qs},       // nothing would be left
        {u"final"_qs, u"final"_qs},         // the mark needs a separator before it
        {u"Report Final.v2"_qs, u"Report.v2"_qs},
        {u"Photocopy"_qs, u"Photocopy"_qs},
        {u"Finalists"_qs, u"Finalists"_qs},
        {u"Report\u00a0(3)"_qs, u"Report"_qs}, // a no-break space is white space too
        {u"Caf\u00e9 menu copy"_qs, u"Caf\u00e9 menu"_qs},
        {u"-- notes --"_qs, u"notes"_qs},
        {u""_qs, u""_qs},
    }, withoutCopyJunk);
}

// Plain names take a quicker route than other text: each mark, how marks
// combine, and where one only looks like a mark.
TEST(NameWords, WithoutCopyJunkInPlainNames)
{
    expectEach({
        {u"Budget 12 copy 2"_qs, u"Budget 12"_qs},
        {u"a-copy-copy 2"_qs, u"a"_qs},
        {u"x (1) (2)"_qs, u"x (1)"_qs},
        {u"Report final 5 (1)"_qs, u"Report 5"_qs},
        {u"notes__FINAL-.v2"_qs, u"notes-.v2"_qs},
        {u"COPY OF  Report"_qs, u"Report"_qs},
        {u"Copy ofReport"_qs, u"Copy ofReport"_qs},
        {u"a (12a)"_qs, u"a (12a)"_qs},
        {u"kopie"_qs, u"kopie"_qs},
        {u"Plan - Kopie (3)"_qs, u"Plan"_qs},
        {u"x-copycat"_qs, u"x-copycat"_qs},
        {u"x copy.final"_qs, u"x.final"_qs},
        {u"x_copy_ 7"_qs, u"x"_qs},
        {u"(1)"_qs, u"(1)"_qs},
        {u"x()"_qs, u"x()"_qs},
        {u"Copy of copy"_qs, u"Copy of"_qs},
        {u"Report\t(2)"_qs, u"Report"_qs},
        {u"Report (2)\n"_qs, u"Report\n"_qs},
    }, withoutCopyJunk);
}

// The file manager on Linux marks its copies in parentheses, with an ordinal
// from the third copy on; the words of the mark are no words of the name.
TEST(NameWords, LinuxCopyMarks)
{
    expectEach({
        {u"notes (copy)"_qs, u"notes"_qs},
        {u"notes (another copy)"_qs, u"notes"_qs},
        {u"notes (3rd copy)"_qs, u"notes"_qs},
        {u"notes (1st copy)"_qs, u"notes"_qs},
        {u"notes (22nd copy)"_qs, u"notes"_qs},
        {u"notes (111th copy)"_qs, u"notes"_qs},
        {u"notes (Another Copy)"_qs, u"notes"_qs},
        {u"notes (copy 3)"_qs, u"notes"_qs},
        {u"Caf\u00e9 (copy)"_qs, u"Caf\u00e9"_qs},
        {u"(copy)"_qs, u"(copy)"_qs}, // nothing would be left
        {u"notes (copy) draft"_qs, u"notes (copy) draft"_qs},
        {u"notes (photocopy)"_qs, u"notes (photocopy)"_qs},
    }, withoutCopyJunk);

    const struct
    {
        QString in;
        QStringList words;
    } cases[] = {
        {u"notes (copy)"_qs, {u"Notes"_qs}},
        {u"notes (another copy)"_qs, {u"Notes"_qs}},
        {u"notes (3rd copy)"_qs, {u"Notes"_qs}},
        {u"Caf\u00e9 menu (4th copy)"_qs, {u"Caf\u00e9"_qs, u"Menu"_qs}},
        {u"notes (another copy) (2)"_qs, {u"Notes"_qs}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(cleanWords(c.in).words, c.words) << c.in.toStdString();
}

TEST(NameWords, CleanWords)
{
    struct Case
    {
        QString in;
        QStringList words, versions;
    } cases[] = {
        {u"offer v2"_qs, {u"Offer"_qs}, {u"v2"_qs}},
        {u"offer_V1.3 final"_qs, {u"Offer"_qs}, {u"v1.3"_qs}},
        {u"icon@2x"_qs, {u"Icon"_qs}, {}},
        {u"logo@1.5x dark"_qs, {u"Logo"_qs, u"Dark"_qs}, {}},
        {u"logo@2x_dark"_qs, {u"Logo2x"_qs, u"Dark"_qs}, {}}, // no word boundary before "_"
        {u"budget (3)"_qs, {u"Budget"_qs}, {}},
        {u"report.final"_qs, {u"Reportfinal"_qs}, {}},
        {u"Scan_offer-ACME final (2)"_qs, {u"Scan"_qs, u"Offer"_qs, u"ACME"_qs}, {}},
        {u"invoice2024 myData"_qs, {u"Invoice"_qs, u"2024"_qs, u"myData"_qs}, {}},
        {u" _-()[]{},;:+"_qs, {}, {}},
        {u"copy KOPIE Final"_qs, {}, {}},
        // A copy prefix goes with its "of"/"von"; only at the start, and only
        // as a whole prefix followed by white space.
        {u"Copy of notes"_qs, {u"Notes"_qs}, {}},
        {u"COPY OF  offer v2"_qs, {u"Offer"_qs}, {u"v2"_qs}},
        {u" Kopie von Rechnung ACME"_qs, {u"Rechnung"_qs, u"ACME"_qs}, {}},
        {u"kopie von\u00a0Caf\u00e9"_qs, {u"Caf\u00e9"_qs}, {}}, // any white space after it
        {u"notes copy of draft"_qs, {u"Notes"_qs, u"Of"_qs, u"Draft"_qs}, {}},
        {u"Copy of"_qs, {u"Of"_qs}, {}},
        {u"Copyof notes"_qs, {u"Copyof"_qs, u"Notes"_qs}, {}},
        // Emoji are neither letters nor numbers; accents stay with their letter,
        // written composed or with a combining mark.
        {u"\U0001F389 party \U0001F468\u200D\U0001F469\u200D\U0001F467"_qs, {u"Party"_qs}, {}},
        {u"cafe\u0301 \u00e9t\u00e9"_qs, {u"Caf\u00e9"_qs, u"\u00c9t\u00e9"_qs}, {}},
        {u"\u0301lone mark"_qs, {u"Lone"_qs, u"Mark"_qs}, {}},
        {u"stra\u00dfe"_qs, {u"Stra\u00dfe"_qs}, {}},
        {u"\u0441\u0447\u0451\u0442 \u2116 12"_qs, {u"\u0421\u0447\u0451\u0442"_qs, u"12"_qs}, {}},
        {u"v2.0.1 V3 v vx2"_qs, {u"V"_qs, u"Vx2"_qs}, {u"v2.0.1"_qs, u"v3"_qs}},
    };
    for (const auto &c : cases) {
        const CleanWords got = cleanWords(c.in);
        EXPECT_EQ(got.words, c.words) << c.in.toStdString();
        EXPECT_EQ(got.versions, c.versions) << c.in.toStdString();
    }
}

TEST(NameWords, SplitLettersAndDigits)
{
    struct Case
    {
        QString in;
        QStringList out;
    } cases[] = {
        {u"invoice2024"_qs, {u"invoice"_qs, u"2024"_qs}},
        {u"abc1def"_qs, {u"abc"_qs, u"1"_qs, u"def"_qs}},
        {u"v2"_qs, {u"v2"_qs}},
        {u"mp3"_qs, {u"mp3"_qs}},
        {u"x64"_qs, {u"x64"_qs}},
        {u"2024"_qs, {u"2024"_qs}},
        {u"abc.123"_qs, {u"abc."_qs, u"123"_qs}},
        {u"123.abc"_qs, {u"123.abc"_qs}},
        {u"ab12cde"_qs, {u"ab12cde"_qs}},  // one letter run is too short
        {u"\u00e9t\u00e92024"_qs, {u"\u00e9t\u00e9"_qs, u"2024"_qs}},
        {u"e\u0301te\u03012024"_qs, {u"e\u0301te\u0301"_qs, u"2024"_qs}},
        {u"\u0663\u0663abc"_qs, {u"\u0663\u0663"_qs, u"abc"_qs}},
        {u""_qs, {u""_qs}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(splitLettersAndDigits(c.in), c.out) << c.in.toStdString();
}

TEST(NameWords, Capitalised)
{
    expectEach({
        {u"invoice"_qs, u"Invoice"_qs}, {u"ACME"_qs, u"ACME"_qs},   {u"myData"_qs, u"myData"_qs},
        {u"2024"_qs, u"2024"_qs},       {u""_qs, u""_qs},           {u"\u00dfig"_qs, u"SSig"_qs},
        {u"e\u0301t\u00e9"_qs, u"E\u0301t\u00e9"_qs},              {u"\u01c6emal"_qs, u"\u01c4emal"_qs},
    }, capitalised);
}

TEST(NameWords, LowerCase)
{
    const std::initializer_list<TextCase> cases = {
        {u"2024-03-15_Scan.PDF"_qs, u"2024-03-15_scan.pdf"_qs},
        {u"already lower"_qs, u"already lower"_qs},
        {u"\u00c4RGER \u0130"_qs, u"\u00e4rger i\u0307"_qs},
        {u"CAF\u00c9 \u00dfE \u00dd\u00ff \u00b5"_qs, u"caf\u00e9 \u00dfe \u00fd\u00ff \u00b5"_qs},
        {u"@[`{"_qs, u"@[`{"_qs},
        {u""_qs, u""_qs},
    };
    expectEach(cases, lowered);
    // The same as the full Unicode mapping, only faster.
    for (const TextCase &c : cases)
        EXPECT_EQ(lowered(c.in), c.in.toLower()) << c.in.toStdString();
    EXPECT_TRUE(isLowerCaseOf(u"RECHNUNG", QLatin1StringView("rechnung")));
    EXPECT_TRUE(isLowerCaseOf(u"Bill", QLatin1StringView("bill")));
    EXPECT_FALSE(isLowerCaseOf(u"Bills", QLatin1StringView("bill")));
    EXPECT_FALSE(isLowerCaseOf(u"B\u00efll", QLatin1StringView("bill")));
    EXPECT_TRUE(isLowerCaseOf(u"\u212Aopie", QLatin1StringView("kopie"))); // Kelvin sign lowers to k
}

} // namespace
