/*
 * Checks the Unicode helpers in Text against what a reader sees as characters instead of UTF-16
 * units: counting and cutting, letter tests, ordering and patterns. The inputs are chosen so that
 * an answer based on single units or on ASCII would mostly differ from the expected one. The tests
 * share no state and work on literals, so they can run in any order.
 */
#include "Platform/Text.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(Text, CharactersAreGraphemeClusters)
{
    const QString family = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467"); // one emoji of 8 units
    const QString accented = QStringLiteral("e\u0301");                                    // é in NFD
    // The parts take 1 + 8 + 2 + 4 + 1 = 16 UTF-16 units but make 5 characters; the flag is a pair
    // of regional indicators. Cutting after 3 characters therefore keeps 11 units.
    const QString text = QStringLiteral("a") + family + accented + QStringLiteral("\U0001F1E9\U0001F1EA") + QStringLiteral("z");
    EXPECT_EQ(Text::graphemeCount(text), 5);
    EXPECT_EQ(Text::graphemes(text),
              (QStringList{QStringLiteral("a"), family, accented, QStringLiteral("\U0001F1E9\U0001F1EA"), QStringLiteral("z")}));
    EXPECT_EQ(Text::leftGraphemes(text, 3), QStringLiteral("a") + family + accented);
    EXPECT_EQ(Text::leftGraphemes(text, 0), QString());
    EXPECT_EQ(Text::leftGraphemes(text, 99), text);
    EXPECT_EQ(Text::graphemeCount(QString()), 0);
}

TEST(Text, LetterTestLooksAtTheWholeCharacter)
{
    EXPECT_TRUE(Text::isLetter(u"\u00e9"));
    // The accent is a combining mark, not a letter, so the base character has to decide.
    EXPECT_TRUE(Text::isLetter(u"e\u0301"));
    EXPECT_TRUE(Text::isLetter(u"\U0001D49C")); // mathematical script A, outside the BMP
    EXPECT_FALSE(Text::isLetter(u"7"));
    EXPECT_FALSE(Text::isLetter(u"\U0001F600"));
    EXPECT_FALSE(Text::isLetter(u""));
}

TEST(Text, CodePointOrderPutsAstralCharactersLast)
{
    // UTF-16 order would put U+1F600 (a surrogate pair) before U+FF5E.
    EXPECT_LT(Text::compareCodePoints(u"\uFF5E", u"\U0001F600"), 0);
    // Capital Z (U+005A) comes before small a (U+0061): this order folds no case, unlike
    // FinderOrder below.
    EXPECT_LT(Text::compareCodePoints(u"Zeta", u"alpha"), 0);
    EXPECT_LT(Text::compareCodePoints(u"ab", u"abc"), 0);
    EXPECT_EQ(Text::compareCodePoints(u"abc", u"abc"), 0);
    // Five code points against four: they are equal only once both sides are normalized.
    EXPECT_EQ(Text::compareNormalized(QStringLiteral("Cafe\u0301"), QStringLiteral("Caf\u00e9")), 0);
    EXPECT_EQ(Text::nfc(QStringLiteral("Cafe\u0301")), QStringLiteral("Caf\u00e9"));
}

TEST(Text, FinderOrderIsNumericCaseInsensitiveAndDeterministic)
{
    const Text::FinderOrder order(QLocale(QLocale::English, QLocale::UnitedStates));
    const QStringList expected = {QStringLiteral("A.txt"),    QStringLiteral("a.txt"),     QStringLiteral("b2.txt"),
                                  QStringLiteral("B10.txt"),  QStringLiteral("\u00e9t\u00e9.txt"), QStringLiteral("file 9"),
                                  QStringLiteral("file 10"), QStringLiteral("Zeta")};
    for (int shift = 0; shift < expected.size(); ++shift) {
        std::vector<QString> items;
        for (int i = 0; i < expected.size(); ++i)
            items.push_back(expected[(i + shift) % expected.size()]);
        // Rotation alone would keep most neighbours in order. Reversing the tail as well gives
        // less regular input; with shift 0 the whole list is backwards.
        std::reverse(items.begin() + shift / 2, items.end());
        // The explicit return type makes the key a reference to the item; without it the lambda
        // would return a copy.
        order.sort(items, [](const QString &s) -> const QString & { return s; });
        EXPECT_EQ(QStringList(items.begin(), items.end()), expected) << shift;
    }
    EXPECT_LT(order.compare(QStringLiteral("x2"), QStringLiteral("x10")), 0);
    // Names that differ only in case still get a fixed order, so the result can't depend on the
    // input order.
    EXPECT_TRUE(order(QStringLiteral("A"), QStringLiteral("a")));
    // A session in the C locale still sorts digit runs by value.
    const Text::FinderOrder plain(QLocale::c());
    EXPECT_LT(plain.compare(QStringLiteral("x2"), QStringLiteral("x10")), 0);
    // By code point C (U+0043) would come before b (U+0062), so this shows that case is ignored
    // here too.
    EXPECT_LT(plain.compare(QStringLiteral("b"), QStringLiteral("C")), 0);
}

TEST(Text, PatternsKnowUnicodeSpacesDigitsAndWords)
{
    static const QRegularExpression spaceDigit = Text::pattern(QStringLiteral(R"(^a\s\d$)"));
    // A no-break space and an Arabic-Indic three, neither of them ASCII.
    EXPECT_TRUE(spaceDigit.match(QStringLiteral("a\u00a0\u0663")).hasMatch());
    EXPECT_TRUE(spaceDigit.match(QStringLiteral("a\u202f7")).hasMatch());
    static const QRegularExpression word = Text::pattern(QStringLiteral(R"(\bcaf\b)"), true);
    EXPECT_FALSE(word.match(QStringLiteral("CAF\u00c9")).hasMatch()); // É continues the word
    EXPECT_TRUE(word.match(QStringLiteral("caf-au-lait")).hasMatch());
}

} // namespace
