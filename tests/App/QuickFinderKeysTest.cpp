#include "App/Common/QuickFinderKeys.h"

#include <gtest/gtest.h>

#include <QCollator>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

namespace {

// The file manager's order as QCollator itself gives it.
QCollator fileManagerCollator(const QLocale &locale)
{
    QCollator collator(locale);
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setIgnorePunctuation(false);
    return collator;
}

int sign(int value)
{
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

// Every name made of up to four of these pieces: case, digit runs with and
// without leading zeros, spaces and the punctuation of everyday file names.
QStringList generatedNames()
{
    const QStringList pieces = {"a", "B", "b", "z", "Z", "0", "00", "1", "01", "2", "9", "10", "010", "99",
                                " ", ".", "-", "_", "(", ")", "'", ",", "~", "#", "+"};
    QStringList names = {QString()};
    QStringList last = names;
    for (int length = 1; length <= 3; ++length) {
        QStringList next;
        for (const QString &prefix : std::as_const(last)) {
            for (const QString &piece : pieces)
                next << prefix + piece;
        }
        names << next;
        last = next;
    }
    return names;
}

}

// Quick keys sort exactly as the collator does, for every generated name
// and for a table of awkward ones. Sorting by key and checking neighbours
// proves it for every pair: both orders are total.
TEST(QuickFinderKeysTest, OrderIsTheCollatorsOwn)
{
    QStringList names = generatedNames();
    names << "IMG_0001.JPG" << "img_1.jpg" << "IMG_10.JPG" << "Screenshot 2024-05-01 at 10.05.12.png"
          << "Screenshot 2024-5-1 at 9.5.png" << "report final (1).docx" << "report final (10).docx"
          << "report final(2).docx" << "report-final.docx" << "report_final.docx" << "report.final.docx"
          << "Report Final.docx" << "0" << "000" << "0.5" << "1.5" << "1,5" << "v1.2.10" << "v1.2.9" << "v1.10"
          << "x" + QString(64, u'9') << "x" + QString(63, u'9') + "8" << "x1" + QString(63, u'0')
          << "!important" << "@home" << "$5" << "%20" << "&co" << "*star" << "/slash" << ":colon" << ";semi"
          << "<lt" << "=eq" << ">gt" << "?q" << "[b]" << "\\back" << "]x" << "^up" << "`tick" << "{c}" << "|pipe"
          << "\"quoted\"" << "  two spaces" << "trailing " << "a b" << "ab" << "a  b";
    for (const char *localeName : {"en_US", "C", "de_DE", "fr_FR", "es_ES", "sv_SE", "tr_TR"}) {
        SCOPED_TRACE(localeName);
        const QLocale locale(QString::fromLatin1(localeName));
        const QuickFinderKeys keys(locale);
        // The C locale stands for the root order, as the file manager's order does.
        const QCollator collator = fileManagerCollator(locale.language() == QLocale::C ? QLocale(QStringLiteral("en_US")) : locale);
        ASSERT_TRUE(keys.usable());

        std::vector<std::string> quick(size_t(names.size()));
        for (qsizetype i = 0; i < names.size(); ++i)
            ASSERT_TRUE(keys.append(names.at(i), quick[size_t(i)])) << names.at(i).toStdString();
        std::vector<qsizetype> order(size_t(names.size()));
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
            return QuickFinderKeys::compare(quick[size_t(a)], quick[size_t(b)]) < 0;
        });
        int wrong = 0;
        for (size_t i = 1; i < order.size() && wrong < 5; ++i) {
            const QString &a = names.at(order[i - 1]);
            const QString &b = names.at(order[i]);
            const int byKey = QuickFinderKeys::compare(quick[size_t(order[i - 1])], quick[size_t(order[i])]);
            const int byCollator = sign(collator.compare(a, b));
            if (byKey != byCollator) {
                ++wrong;
                ADD_FAILURE() << '"' << a.toStdString() << "\" vs \"" << b.toStdString() << "\": key " << byKey
                              << ", collator " << byCollator;
            }
        }
    }
}

// What the quick keys leave to the collator, and locales whose letters join
// (Danish "aa" sorts as "å", Hungarian "cs" after "cz"), which get none.
TEST(QuickFinderKeysTest, LeavesTheRestToTheCollator)
{
    const QuickFinderKeys keys(QLocale(QStringLiteral("en_US")));
    struct Case {
        QString name;
        bool quick;
    };
    const Case cases[] = {
        {QStringLiteral("notes.txt"), true},
        {QString(), true},
        {QStringLiteral("résumé.pdf"), false},
        {QStringLiteral("日本.txt"), false},
        {QStringLiteral("tab\there"), false},
        {QStringLiteral("del\x7f"), false},
        {QStringLiteral("x") + QString(64, u'1'), true},
        {QStringLiteral("x") + QString(65, u'1'), false},
    };
    for (const Case &c : cases) {
        std::string out = "kept";
        EXPECT_EQ(keys.append(c.name, out), c.quick) << c.name.toStdString();
        if (!c.quick)
            EXPECT_EQ(out, "kept") << c.name.toStdString();
        else
            EXPECT_EQ(out.substr(0, 4), "kept") << c.name.toStdString();
    }

    for (const char *localeName : {"da_DK", "hu_HU", "cs_CZ"}) {
        const QuickFinderKeys joined{QLocale(QString::fromLatin1(localeName))};
        EXPECT_FALSE(joined.usable()) << localeName;
        std::string out;
        EXPECT_FALSE(joined.append(QStringLiteral("notes.txt"), out)) << localeName;
        EXPECT_TRUE(out.empty());
    }
}
