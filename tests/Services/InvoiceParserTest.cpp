/*
 * Checks how InvoiceParser turns plain document text into a type, a date, a sender, a confidence
 * grade and a one-line summary. Tables of small texts run through parse, or through findDate where
 * the labelled and ambiguous flags matter. Both get one pinned clock, because the accepted years
 * depend on the current one. The row's text or name goes on the trace, so a failure inside a loop
 * says which row broke.
 */
#include "Services/InvoiceParser.h"

#include <gtest/gtest.h>

namespace {

// Pinned clock: the last hour of 2024 in a zone one hour east of UTC.
const FixedClock context(QDateTime(QDate(2024, 12, 31), QTime(22, 30), Qt::UTC), QTimeZone(3600));

// Expected dates stand at 12:00 in the clock's zone, one hour east of UTC. QDateTime equality
// compares instants, so a find at midnight or at noon UTC would not match.
QDateTime noon(int year, int month, int day)
{
    return QDateTime(QDate(year, month, day), QTime(12, 0), QTimeZone(3600));
}

struct TypeCase {
    const char *text;
    std::optional<DocType> type;
};

// The rows also fix where a word counts: "Zahlungsbeleg" is a receipt but "Belegnummer" has no
// type, and "Rechnungsnummer" is an invoice but the plural "invoices" is not. "Vereinbarung and
// invoice" is a contract because that word comes first.
TEST(InvoiceParser, DocumentTypeIsTheEarliestTypeWord)
{
    // Quittung starts at offset 10 and Rechnung at 18 + 190 = 208, so the receipt word must win
    // although an invoice word follows far behind.
    const QString receiptFirst = QStringLiteral("Nr. 12345 Quittung") + QString(190, QLatin1Char(' ')) + QStringLiteral("Rechnung");
    const TypeCase cases[] = {
        {"", std::nullopt},
        {"Rechnungsnummer 4711", DocType::invoice},
        {"INVOICE", DocType::invoice},
        {"Faktura", DocType::invoice},
        {"Belegnummer 5", std::nullopt},
        {"Zahlungsbeleg", DocType::receipt},
        {"Kassenbon", DocType::receipt},
        {"Vertragsbedingungen", DocType::contract},
        {"Service Agreement", DocType::contract},
        {"Vereinbarung and invoice", DocType::contract},
        {"invoices", std::nullopt},
    };
    for (const TypeCase &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(InvoiceParser::parse(QString::fromUtf8(c.text), TextSource::textLayer, std::nullopt, context).docType, c.type);
    }
    EXPECT_EQ(InvoiceParser::parse(receiptFirst, TextSource::textLayer, std::nullopt, context).docType, DocType::receipt);
}

// The two flags are compared only when a date is expected, so rows with std::nullopt leave them at
// false without claiming anything about them.
struct DateCase {
    const char *text;
    std::optional<QDate> date;
    bool labelled = false;
    bool ambiguous = false;
};

TEST(InvoiceParser, FindsTheDocumentDate)
{
    // A labelled date beats an earlier unlabelled one, and a due word rules out the date on its
    // line even when it comes after it, as in "Rechnungsdatum 12.03.2024, fällig sofort". So CR,
    // CRLF and U+2028 must each end a line, or "Fällig" would rule out the Datum date too. Slashed
    // numbers are read day first: 03/04/2024 is 3 April and ambiguous, 04/04/2024 is the same
    // either way, and 12/25/2024 is possible only month first. The U+2028 literal is split because
    // its hex escape would otherwise run on into the "Da" of Datum.
    const DateCase cases[] = {
        {"Rechnungsdatum: 12.03.2024\nFällig am: 26.03.2024", QDate(2024, 3, 12), true, false},
        {"Zahlbar bis zum 01.04.2024", std::nullopt},
        {"Berlin 05.06.2024", QDate(2024, 6, 5), false, false},
        {"Berlin 01.02.2024\nInvoice date: 03.02.2024", QDate(2024, 2, 3), true, false},
        {"Datum: 09.06.2024 oder 01.06.2024", QDate(2024, 6, 9), true, false},
        {"Rechnungsdatum 12.03.2024, fällig sofort", std::nullopt},
        {"Lieferdatum: 02.03.2024\nBerlin 04.03.2024", QDate(2024, 3, 4), false, false},
        {"Overdue since 01.02.2024", std::nullopt},
        {"Fällig: 01.04.2024\rDatum: 12.03.2024", QDate(2024, 3, 12), true, false},
        {"Fällig: 01.04.2024\r\nDatum: 12.03.2024", QDate(2024, 3, 12), true, false},
        {"Fällig: 01.04.2024\xe2\x80\xa8" "Datum: 12.03.2024", QDate(2024, 3, 12), true, false},
        // Month names, English and German.
        {"1st March 2024", std::nullopt},
        {"March 1st, 2024", QDate(2024, 3, 1)},
        {"1 March 2024", QDate(2024, 3, 1)},
        {"1. März 2024", QDate(2024, 3, 1)},
        {"1 Mar, 2024", QDate(2024, 3, 1)},
        {"03 Okt. 2024", QDate(2024, 10, 3)},
        {"Dezember 24 2023", QDate(2023, 12, 24)},
        {"Sept. 9th 2024", QDate(2024, 9, 9)},
        {"5 Maerz 2024", QDate(2024, 3, 5)},
        // Numbers: dotted, ISO and slashed.
        {"2024-02-29", QDate(2024, 2, 29)},
        {"03/04/2024", QDate(2024, 4, 3), false, true},
        {"04/04/2024", QDate(2024, 4, 4), false, false},
        {"12/25/2024", QDate(2024, 12, 25)},
        {"25/12/2024", QDate(2024, 12, 25)},
        {"13/13/2024", std::nullopt},
        {"0/5/2024", std::nullopt},
        {"32/01/2024", std::nullopt},
        {"31.02.2024", std::nullopt},
        {"2024-02-30", std::nullopt},
        {"2023-02-29", std::nullopt},
        {"00.01.2024", std::nullopt},
        {"123.01.2024", std::nullopt},
        {"01.01.20245", std::nullopt},
        // Years from 2000 to the year after the current one.
        {"01.01.1999", std::nullopt},
        {"01.01.2000", QDate(2000, 1, 1)},
        {"31.12.2025", QDate(2025, 12, 31)},
        {"01.01.2026", std::nullopt},
        {"no date at all", std::nullopt},
    };
    for (const DateCase &c : cases) {
        SCOPED_TRACE(c.text);
        const auto found = InvoiceParser::findDate(QString::fromUtf8(c.text), context);
        if (!c.date) {
            // gtest evaluates the streamed part only when the check fails, which means found holds
            // a date, so an empty optional is never dereferenced here.
            EXPECT_FALSE(found.has_value()) << found->date.toString(Qt::ISODate).toStdString();
            continue;
        }
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(found->date, noon(c.date->year(), c.date->month(), c.date->day()));
        EXPECT_EQ(found->isLabelled, c.labelled);
        EXPECT_EQ(found->isAmbiguous, c.ambiguous);
    }
}

struct ParseCase {
    const char *name;
    QString text;
    TextSource source;
    std::optional<double> ocrConfidence;
    Confidence confidence;
    std::optional<QString> vendor;
    QString summary;
};

TEST(InvoiceParser, GradesFindingsAndWritesTheSummary)
{
    const QString telekomInvoice = QStringLiteral("Telekom\nRechnung\nRechnungsdatum: 03.03.2024");
    // In these rows high takes a sender, a labelled date and a type, and for scans a recognition
    // confidence of 0.8: with 0.79 the same text gives medium. The low rows expect no vendor even
    // where the text holds one, as with "Telekom" alone, while a date or type stays in the
    // summary. In the decomposed umlaut row, "a" plus U+0308 must match as "ä", or the due date
    // would appear as the document date.
    const ParseCase cases[] = {
        {"everything, text layer", telekomInvoice, TextSource::textLayer, std::nullopt, Confidence::high,
         QStringLiteral("Telekom"), QStringLiteral("text layer · Telekom · 3 Mar 2024 · invoice")},
        {"everything, sure recognition", telekomInvoice, TextSource::ocr, 0.8, Confidence::high,
         QStringLiteral("Telekom"), QStringLiteral("scanned text (OCR) · Telekom · 3 Mar 2024 · invoice")},
        {"everything, unsure recognition", telekomInvoice, TextSource::ocr, 0.79, Confidence::medium,
         QStringLiteral("Telekom"), QStringLiteral("scanned text (OCR) · Telekom · 3 Mar 2024 · invoice")},
        {"known sender, clean date, no type", QStringLiteral("Telekom\nDatum: 03.03.2024"), TextSource::textLayer,
         std::nullopt, Confidence::medium, QStringLiteral("Telekom"), QStringLiteral("text layer · Telekom · 3 Mar 2024")},
        {"letterhead, clean date", QStringLiteral("Muster GmbH\nDatum: 03.03.2024"), TextSource::textLayer,
         std::nullopt, Confidence::medium, QStringLiteral("Muster"), QStringLiteral("text layer · Muster · 3 Mar 2024")},
        {"no sender, clean date, type", QStringLiteral("Datum: 03.03.2024 Quittung"), TextSource::textLayer,
         std::nullopt, Confidence::medium, std::nullopt, QStringLiteral("text layer · 3 Mar 2024 · receipt")},
        {"clean date alone", QStringLiteral("Datum: 03.03.2024"), TextSource::textLayer, std::nullopt,
         Confidence::low, std::nullopt, QStringLiteral("text layer · 3 Mar 2024")},
        {"ambiguous date, known sender", QStringLiteral("Vodafone 03/04/2024"), TextSource::textLayer, std::nullopt,
         Confidence::medium, QStringLiteral("Vodafone"), QStringLiteral("text layer · Vodafone · 3 Apr 2024")},
        {"unlabelled date, no sender", QStringLiteral("Vertrag 05.03.2024"), TextSource::textLayer, std::nullopt,
         Confidence::low, std::nullopt, QStringLiteral("text layer · 5 Mar 2024 · contract")},
        {"known sender and type, no date", QStringLiteral("Telekom Rechnung"), TextSource::textLayer, std::nullopt,
         Confidence::medium, QStringLiteral("Telekom"), QStringLiteral("text layer · Telekom · invoice")},
        {"known sender alone", QStringLiteral("Telekom"), TextSource::textLayer, std::nullopt, Confidence::low,
         std::nullopt, QStringLiteral("text layer")},
        {"letterhead and type, no date", QStringLiteral("Muster GmbH\nRechnung"), TextSource::textLayer,
         std::nullopt, Confidence::low, std::nullopt, QStringLiteral("text layer · invoice")},
        {"letterhead in CRLF text", QStringLiteral("Muster GmbH\r\nRechnung\r\nDatum: 03.03.2024\r\n"),
         TextSource::textLayer, std::nullopt, Confidence::medium, QStringLiteral("Muster"),
         QStringLiteral("text layer · Muster · 3 Mar 2024 · invoice")},
        {"decomposed umlaut in an exclusion word", QStringLiteral("Telekom Rechnung\nfa\u0308llig am 03.03.2024"),
         TextSource::textLayer, std::nullopt, Confidence::medium, QStringLiteral("Telekom"),
         QStringLiteral("text layer · Telekom · invoice")},
        {"empty text", QString(), TextSource::textLayer, std::nullopt, Confidence::low, std::nullopt,
         QStringLiteral("text layer")},
        {"empty recognised text", QString(), TextSource::ocr, 0.9, Confidence::low, std::nullopt,
         QStringLiteral("scanned text (OCR)")},
    };
    for (const ParseCase &c : cases) {
        SCOPED_TRACE(c.name);
        const DocumentRead read = InvoiceParser::parse(c.text, c.source, c.ocrConfidence, context);
        EXPECT_EQ(read.source, c.source);
        EXPECT_EQ(read.confidence, c.confidence);
        EXPECT_EQ(read.vendor, c.vendor);
        // The date and the type are not compared on their own here, so the summary is what pins
        // them, along with the order of its parts and the leaving out of missing ones.
        EXPECT_EQ(read.summary, c.summary);
    }
}

TEST(InvoiceParser, LooksOnlyAtTheFirst4000Characters)
{
    // The leading space keeps the label apart from the filler. The text is 18 characters long, so
    // after 3900 fillers it ends at 3918, and after 4000 it starts just past the limit.
    const QString date = QStringLiteral(" Datum: 01.02.2024");
    // Characters, not code units: 3000 accented letters are 6000 code units.
    const QString accented = QString(QStringLiteral("e\u0301")).repeated(3000);
    const struct {
        const char *name;
        QString text;
        bool seen;
    } cases[] = {
        {"date inside the head", QString(3900, QLatin1Char('x')) + date, true},
        {"date after the head", QString(4000, QLatin1Char('x')) + date, false},
        {"combining letters count once", accented + date, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(InvoiceParser::parse(c.text, TextSource::textLayer, std::nullopt, context).date.has_value(), c.seen);
    }
    // The input has 6003 code units, but head counts each e with its combining accent as one, and
    // its result holds 3003 code units, as composed letters do.
    EXPECT_EQ(InvoiceParser::head(accented + QStringLiteral("abc")).size(), 3003);
}

}
