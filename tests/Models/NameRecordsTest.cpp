/*
 * Checks the fixed texts behind several enums, the way a NamePattern turns name parts into a file
 * name, and the pattern's JSON form. The round trip walks each enum's own table to show that both
 * directions agree, while separate checks pin chosen spellings. Rendering runs through a table of
 * patterns and parts, where the pattern decides which parts appear and in what order. Reading JSON
 * is all or nothing: an unknown part gives no pattern at all.
 */
#include "Models/DocumentRead.h"
#include "Models/NamePattern.h"
#include "Models/NameProposal.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

#include <gtest/gtest.h>

namespace {

// Entries added to the table are covered without a change here. Two values sharing one text would
// fail, because reading that text back can give just one of them.
template <typename E>
void expectRoundTrip()
{
    for (const auto &[value, raw] : RawValues<E>::table) {
        EXPECT_EQ(rawValue(value), QString::fromUtf8(raw));
        EXPECT_EQ(fromRawValue<E>(QString::fromUtf8(raw)), value) << raw;
    }
}

TEST(NameRecords, RawValuesRoundTripAndAreExact)
{
    expectRoundTrip<Confidence>();
    expectRoundTrip<TextSource>();
    expectRoundTrip<DocType>();
    expectRoundTrip<NamePart>();
    expectRoundTrip<DetectionTag>();
    expectRoundTrip<DateSource>();

    // Building from a raw value is case- and spelling-exact.
    EXPECT_EQ(fromRawValue<DocType>(u"invoice"), std::nullopt);
    EXPECT_EQ(fromRawValue<DocType>(u"Invoice"), DocType::invoice);
    EXPECT_EQ(fromRawValue<TextSource>(u"scanned text (OCR)"), TextSource::ocr);
    EXPECT_EQ(fromRawValue<TextSource>(u"ocr"), std::nullopt);
    EXPECT_EQ(fromRawValue<Confidence>(u"High"), std::nullopt);
    // The preview shows these after "from ", with a typographic apostrophe.
    EXPECT_EQ(rawValue(DateSource::fileDate), QStringLiteral("the file\u2019s own date"));
    EXPECT_EQ(rawValue(DateSource::photoMetadata), QStringLiteral("the photo\u2019s own date"));
    EXPECT_EQ(fromRawValue<DateSource>(u"the file's own date"), std::nullopt);

    // The parts an own structure keeps are a set of NamePart.
    const QSet<NamePart> kept = {NamePart::what, NamePart::date, NamePart::what};
    // Three entries are listed but what appears twice, so two remain.
    EXPECT_EQ(kept.size(), 2);
}

// A part can be absent (nullopt) or present but empty, and the render cases use both. The number
// part is a list, since a name may carry several.
NameParts parts(std::optional<QString> date, std::optional<QString> who, std::optional<QString> what,
                QStringList number, QString ext)
{
    return NameParts{std::move(date), std::move(who), std::move(what), std::move(number), std::move(ext)};
}

TEST(NamePattern, Render)
{
    const NamePattern standard = NamePattern::standard();
    const NamePattern whatDate{{NamePart::what, NamePart::date}};
    const NamePattern whoOnly{{NamePart::who}};
    // Empty parts leave no doubled underscore and an empty extension leaves no dot: date, empty
    // who, "Scan" and numbers "" and "2" give 2024-03-15_Scan_2. A part outside the pattern is
    // left out, as the 3 is for whatDate. In the fallback an empty what still counts as present,
    // so whoOnly gives ".txt" even though a date exists.
    struct Case
    {
        NamePattern pattern;
        NameParts parts;
        QString expected;
    } cases[] = {
        {standard, parts(u"2024-03-15"_qs, u"ACME"_qs, u"Invoice"_qs, {u"v2"_qs}, u"pdf"_qs), u"2024-03-15_ACME_Invoice_v2.pdf"_qs},
        {standard, parts({}, {}, {}, {u"7"_qs, u"v2"_qs}, u"pdf"_qs), u"7_v2.pdf"_qs},
        {standard, parts(u"2024-03-15"_qs, u""_qs, u"Scan"_qs, {u""_qs, u"2"_qs}, u""_qs), u"2024-03-15_Scan_2"_qs},
        {whatDate, parts(u"2024-03-15"_qs, u"ACME"_qs, u"Contract"_qs, {u"3"_qs}, u"pdf"_qs), u"Contract_2024-03-15.pdf"_qs},
        // Nothing taken: the first present field of what, who, date.
        {whatDate, parts(u"2024-03-15"_qs, {}, {}, {}, u"txt"_qs), u"2024-03-15.txt"_qs},
        {whoOnly, parts(u"2024-03-15"_qs, {}, u""_qs, {}, u"txt"_qs), u".txt"_qs},
        {whoOnly, parts({}, {}, {}, {}, u""_qs), u""_qs},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.pattern.render(c.parts), c.expected);
}

TEST(NamePattern, Json)
{
    const QJsonObject json = NamePattern::standard().toJson();
    // Comparing the text also pins the order of the array, which is the order of the parts in the
    // name.
    EXPECT_EQ(QJsonDocument(json).toJson(QJsonDocument::Compact), R"({"parts":["date","who","what","number"]})");
    EXPECT_EQ(NamePattern::fromJson(json), NamePattern::standard());

    const auto custom = NamePattern::fromJson(QJsonDocument::fromJson(R"({"parts":["what","date"]})").object());
    ASSERT_TRUE(custom);
    EXPECT_EQ(custom->parts, (QList<NamePart>{NamePart::what, NamePart::date}));

    // One bad entry rejects the whole pattern: ["date","when"] is not cut down to date. Wrong
    // letter case and a number in the list are refused as well.
    const char *broken[] = {
        R"({})",
        R"({"parts":"date"})",
        R"({"parts":["date","when"]})",
        R"({"parts":["Date"]})",
        R"({"parts":[1]})",
        R"({"order":["date"]})",
    };
    for (const char *text : broken)
        EXPECT_EQ(NamePattern::fromJson(QJsonDocument::fromJson(text).object()), std::nullopt) << text;
    // A bare array of parts is refused too; the object around it is required.
    EXPECT_EQ(NamePattern::fromJson(QJsonValue(QJsonArray{u"date"_qs})), std::nullopt);
}

} // namespace
