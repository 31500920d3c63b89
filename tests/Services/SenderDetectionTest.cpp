/*
 * Checks which sender is read from the text of a document and how its name is written. A known
 * firm is looked for in the whole text first; failing that, a company name at the start of one of
 * the first lines counts as a letterhead, but only when the text comes from a text layer. One
 * table covers the choice and the clean-up of names, and a second test goes through the known
 * firms one by one.
 */
#include "Services/SenderDetection.h"

#include <gtest/gtest.h>

namespace {

struct VendorCase {
    const char *text;
    // Decides whether a letterhead may count: the same "Muster Software GmbH" line gives a sender
    // from a text layer and none from recognised text.
    TextSource source;
    const char *name; // nullptr: no sender
    // Not looked at in rows without a name.
    bool isKnown;
};

// Among known firms the earliest in the text wins: in the row with the digits, the one at offset
// 11 beats the one at offset 43. A firm must stand as a whole word. A letterhead needs its legal
// form in the exact case, followed by a separator or the end of the line. In the name, spaces and
// inner dots become hyphens and hyphens already there are dropped, so "A.B.C. Consulting" gives
// "A-B-C-Consulting". Only the last legal form is cut off, which leaves "Muster-GmbH-&-Co".
const VendorCase vendorCases[] = {
    // Known firms, anywhere in the text, case ignored.
    {"Rechnung\nDeutsche Telekom AG\nBonn", TextSource::textLayer, "Telekom", true},
    {"IHRE RECHNUNG VON TELEKOM", TextSource::textLayer, "Telekom", true},
    {"DB Fernverkehr AG", TextSource::textLayer, "Deutsche-Bahn", true},
    {"Telefónica Germany", TextSource::textLayer, "O2", true},
    {"Ihr O2 Vertrag", TextSource::textLayer, "O2", true},
    {"Bezahlt mit www.booking.com", TextSource::textLayer, "Booking", true},
    {"Energie von E.ON", TextSource::textLayer, "E.ON", true},
    {"Apple was first, then Vodafone", TextSource::textLayer, "Apple", true},
    {"0123456789 Vodafone, 0123456789 0123456789 Apple", TextSource::textLayer, "Vodafone", true},
    {"Paid with Apple Pay", TextSource::textLayer, "Apple", true},
    {"Paid with Applepay", TextSource::textLayer, nullptr, false},
    // A known firm in recognised text still counts; a letterhead does not.
    {"scan of an invoice\nPayPal", TextSource::ocr, "PayPal", true},
    {"Muster Software GmbH\nRechnung", TextSource::ocr, nullptr, false},
    // A known firm wins over a letterhead.
    {"Muster GmbH\nvia PayPal", TextSource::textLayer, "PayPal", true},
    // Letterheads.
    {"Muster Software GmbH\nRechnung", TextSource::textLayer, "Muster-Software", false},
    {"Muster GmbH · Hauptstraße 1 · 12345 Berlin", TextSource::textLayer, "Muster", false},
    {"Muster GmbH, Hauptstraße 1", TextSource::textLayer, "Muster", false},
    {"Muster GmbH Hauptstraße 1", TextSource::textLayer, nullptr, false},
    {"Müller & Söhne KG", TextSource::textLayer, "Müller-&-Söhne", false},
    {"A.B.C. Consulting GmbH", TextSource::textLayer, "A-B-C-Consulting", false},
    {"Müller-Lüdenscheidt Consulting GmbH", TextSource::textLayer, "MüllerLüdenscheidt-Consulting", false},
    {"Muster GmbH & Co. KG", TextSource::textLayer, "Muster-GmbH-&-Co", false},
    {"Acme Widgets Ltd.", TextSource::textLayer, "Acme-Widgets", false},
    {"   Muster GmbH", TextSource::textLayer, "Muster", false},
    {"\tMuster GmbH\t", TextSource::textLayer, "Muster", false},
    {"Rechnung Muster GmbH", TextSource::textLayer, nullptr, false},
    {"From Muster GmbH", TextSource::textLayer, nullptr, false},
    {"muster gmbh", TextSource::textLayer, nullptr, false},
    {"Muster GMBH", TextSource::textLayer, nullptr, false},
    // Only the first six non-empty lines are letterhead candidates; empty
    // lines are skipped, lines of spaces count.
    {"1\n2\n3\n4\n5\n6\nMuster GmbH", TextSource::textLayer, nullptr, false},
    {"1\n2\n3\n4\n5\nMuster GmbH", TextSource::textLayer, "Muster", false},
    {"\n\n\n1\n\n2\n3\n\n4\n5\nMuster GmbH", TextSource::textLayer, "Muster", false},
    {"1\n \n3\n4\n5\n \nMuster GmbH", TextSource::textLayer, nullptr, false},
    // Every kind of line break ends a line.
    {"Muster GmbH\r\nRechnung\r\n", TextSource::textLayer, "Muster", false},
    {"Rechnung\r\nMuster GmbH\r\n", TextSource::textLayer, "Muster", false},
    {"Rechnung\rMuster GmbH\rBerlin", TextSource::textLayer, "Muster", false},
    {"", TextSource::textLayer, nullptr, false},
};

TEST(SenderDetection, FindsKnownFirmsAndLetterheads)
{
    for (const VendorCase &c : vendorCases) {
        // Names the row in a failure message, as every row shares the same checks.
        SCOPED_TRACE(c.text);
        const auto vendor = InvoiceParser::findVendor(QString::fromUtf8(c.text), c.source);
        if (!c.name) {
            // The message is only built when the check fails, so an empty result is not read here.
            EXPECT_FALSE(vendor.has_value()) << vendor->name.toStdString();
            continue;
        }
        // Ends the whole test on failure, because the lines below read the value.
        ASSERT_TRUE(vendor.has_value());
        EXPECT_EQ(vendor->name, QString::fromUtf8(c.name));
        EXPECT_EQ(vendor->isKnown, c.isKnown);
    }
}

TEST(SenderDetection, EveryKnownFirmIsFoundUnderItsDisplayName)
{
    // Left is the spelling in the text, right the name to expect. Most are given in lower case, so
    // the capitals and hyphens on the right must come from the parser's own list.
    const std::pair<const char *, const char *> firms[] = {
        {"deutsche telekom", "Telekom"}, {"T-Mobile", "T-Mobile"}, {"vodafone", "Vodafone"}, {"o2", "O2"},
        {"amazon", "Amazon"}, {"apple", "Apple"}, {"google", "Google"}, {"microsoft", "Microsoft"},
        {"adobe", "Adobe"}, {"dropbox", "Dropbox"}, {"netflix", "Netflix"}, {"spotify", "Spotify"},
        {"paypal", "PayPal"}, {"allianz", "Allianz"}, {"deutsche bahn", "Deutsche-Bahn"},
        {"lufthansa", "Lufthansa"}, {"ryanair", "Ryanair"}, {"airbnb", "Airbnb"}, {"booking.com", "Booking"},
        {"ikea", "IKEA"}, {"uber", "Uber"}, {"vattenfall", "Vattenfall"}, {"enbw", "EnBW"}, {"e.on", "E.ON"},
        {"check24", "Check24"}, {"lieferando", "Lieferando"},
    };
    for (const auto &[text, name] : firms) {
        // Recognised text rules out letterheads, so a hit can only come from the known firms. The
        // words in front keep the name away from the start of the text.
        const auto vendor = InvoiceParser::findVendor(QStringLiteral("Kunde von ") + QString::fromUtf8(text),
                                                      TextSource::ocr);
        ASSERT_TRUE(vendor.has_value()) << text;
        EXPECT_EQ(vendor->name, QString::fromUtf8(name));
        EXPECT_TRUE(vendor->isKnown);
    }
    // The dot in a firm's name stands for a real dot, not for any character.
    EXPECT_FALSE(InvoiceParser::findVendor(QStringLiteral("bookingXcom"), TextSource::ocr).has_value());
}

}
