/*
 * Checks the path from a scanned file to its proposed name. A first proposal comes from the file
 * alone; a document read or a trip may then replace it, and last the names within a folder are
 * made unique with counters. A proposal built from a date carries its parts, which must render to
 * exactly the proposed name, while other proposals carry none. Further tests cover the 255-byte
 * limit, the example lists, a cache that must never change a result, and the helper that spreads
 * index ranges over threads.
 */
#include "NamingFiles.h"
#include "Services/NamingEngine.h"

#include <QSet>

#include <algorithm>
#include <atomic>
#include <future>
#include <vector>

#include <gtest/gtest.h>

using namespace NamingEngine;

namespace {

// Used both to build the dates and to read them back. Auckland is 12 or 13 hours ahead of UTC, so
// march10, at 9:00 there, is still 9 March in UTC.
const QTimeZone tz("Pacific/Auckland");
const ZoneDays zone(tz);

QDateTime day(int y, int m, int d, int h = 12)
{
    return QDateTime(QDate(y, m, d), QTime(h, 0), tz);
}

// The two dates most files here carry. jan2 is the earlier, so a name that falls back on the
// file's date begins with 2024-01-02.
const QDateTime march10 = day(2024, 3, 10, 9);
const QDateTime jan2 = day(2024, 1, 2, 23);

// The first three fields go into proposal(); the rest is what must come out.
struct ProposalCase
{
    NamingFile file;
    // True when the file's own dates may not be used. Dates in the name or in the photo are still
    // accepted.
    bool untrusted;
    std::optional<QDateTime> photoDate;
    QString name;
    DetectionTag tag;
    // Empty when no dated name was built: the name is tidy already, stays as it is, or is merely
    // freed of copy marks.
    std::optional<DateSource> source;
    Confidence confidence;
    // The day in tz. It can be set without a source: a tidy "2024-03_notes.txt" names no day, so
    // its date comes from the photo or the file.
    std::optional<QDate> date;
};

TEST(NamingEngine, ProposalFromTheFileAlone)
{
    using K = FileKind;
    using T = DetectionTag;
    using S = DateSource;
    using C = Confidence;
    // A date in the name wins, then the photo's own date, then the earlier file date. The first
    // two give high confidence and the last medium, but an invoice known from its name stays at
    // medium even with a date in it. For "scan 15.03.2024 ACME.pdf" the date is taken out, the
    // words Scan and ACME are left and joined by a hyphen, and the result is
    // "2024-03-15_Scan-ACME.pdf". Where the dates are untrusted only copy marks go, and the
    // extension keeps its case, as in "Rechnung.PDF".
    const ProposalCase cases[] = {
        {{u"/f/Setup.dmg"_qs, K::installer, march10, jan2}, false, {}, u"Setup.dmg"_qs, T::leftAsIs, {}, C::high, {}},
        {{u"/f/IMG_1.zzz"_qs, K::other, march10, jan2, true}, false, day(2024, 5, 3), u"IMG_1.zzz"_qs, T::leftAsIs, {}, C::high, {}},
        {{u"/f/2024-03-15 Offer.docx"_qs, K::document, march10, jan2}, false, {}, u"2024-03-15 Offer.docx"_qs, T::alreadyTidy, {}, C::high, QDate(2024, 3, 15)},
        {{u"/f/2024-03_notes.txt"_qs, K::document, march10, jan2}, false, {}, u"2024-03_notes.txt"_qs, T::alreadyTidy, {}, C::high, QDate(2024, 1, 2)},
        {{u"/f/2024-03_notes.txt"_qs, K::document, march10, jan2}, false, day(2023, 7, 14), u"2024-03_notes.txt"_qs, T::alreadyTidy, {}, C::high, QDate(2023, 7, 14)},
        {{u"/f/2024-03_notes.txt"_qs, K::document, march10, jan2}, true, {}, u"2024-03_notes.txt"_qs, T::alreadyTidy, {}, C::high, {}},
        {{u"/f/20240315_offer.docx"_qs, K::document, march10, jan2}, false, {}, u"2024-03-15_Offer.docx"_qs, T::document, S::fileName, C::high, QDate(2024, 3, 15)},
        {{u"/f/scan 15.03.2024 ACME.pdf"_qs, K::pdf, march10, jan2}, false, {}, u"2024-03-15_Scan-ACME.pdf"_qs, T::pdf, S::fileName, C::high, QDate(2024, 3, 15)},
        {{u"/f/IMG_0042.HEIC"_qs, K::photo, march10, jan2, true}, false, day(2024, 5, 3), u"2024-05-03_Photo_0042.heic"_qs, T::photo, S::photoMetadata, C::high, QDate(2024, 5, 3)},
        {{u"/f/IMG_0042.HEIC"_qs, K::photo, march10, jan2, true}, false, {}, u"2024-01-02_Photo_0042.heic"_qs, T::photo, S::fileDate, C::medium, QDate(2024, 1, 2)},
        // A date written in the name wins over the photo's own date.
        {{u"/f/IMG_20240315_101500.jpg"_qs, K::photo, march10, jan2, true}, false, day(2024, 5, 3), u"2024-03-15_Photo_101500.jpg"_qs, T::photo, S::fileName, C::high, QDate(2024, 3, 15)},
        {{u"/f/Paris 2024-03-15.jpg"_qs, K::photo, march10, jan2}, false, day(2024, 5, 3), u"2024-03-15_Paris.jpg"_qs, T::photo, S::fileName, C::high, QDate(2024, 3, 15)},
        {{u"/f/2024-03-15 Beach.jpg"_qs, K::photo, march10, jan2}, false, day(2024, 5, 3), u"2024-03-15 Beach.jpg"_qs, T::alreadyTidy, {}, C::high, QDate(2024, 3, 15)},
        {{u"/f/IMG_0042.PNG"_qs, K::photo, march10, jan2, true}, false, {}, u"2024-01-02_Screenshot_0042.png"_qs, T::photo, S::fileDate, C::medium, QDate(2024, 1, 2)},
        {{u"/f/beach at dusk (1).jpg"_qs, K::photo, march10, jan2}, false, {}, u"2024-01-02_Beach-At-Dusk.jpg"_qs, T::photo, S::fileDate, C::medium, QDate(2024, 1, 2)},
        {{u"/f/Screenshot 2024-01-31 at 10.15.02.png"_qs, K::screenshot, march10, jan2, true}, false, {}, u"2024-01-31_Screenshot.png"_qs, T::screenshot, S::fileName, C::high, QDate(2024, 1, 31)},
        {{u"/f/Screenshot at noon.png"_qs, K::screenshot, march10, jan2, true}, true, {}, u"Screenshot at noon.png"_qs, T::leftAsIs, {}, C::high, {}},
        {{u"/f/IMG_7.jpg"_qs, K::photo, march10, jan2, true}, true, {}, u"IMG_7.jpg"_qs, T::leftAsIs, {}, C::high, {}},
        {{u"/f/Report copy 2.docx"_qs, K::document, march10, jan2, false, true}, true, {}, u"Report.docx"_qs, T::document, {}, C::high, {}},
        {{u"/f/Copy of Rechnung.PDF"_qs, K::invoice, march10, jan2, false, true}, true, {}, u"Rechnung.PDF"_qs, T::invoiceFromName, {}, C::high, {}},
        {{u"/f/Report.docx"_qs, K::document, march10, jan2}, true, {}, u"Report.docx"_qs, T::leftAsIs, {}, C::high, {}},
        {{u"/f/notes.txt"_qs, K::document}, false, {}, u"notes.txt"_qs, T::leftAsIs, {}, C::low, {}},
        {{u"/f/rechnung_acme_gmbh_v2.pdf"_qs, K::invoice, march10, jan2}, false, {}, u"2024-01-02_Acme-Gmbh_Rechnung_v2.pdf"_qs, T::invoiceFromName, S::fileDate, C::medium, QDate(2024, 1, 2)},
        {{u"/f/Invoice 2024-03-15.pdf"_qs, K::invoice, march10, jan2}, false, {}, u"2024-03-15_Invoice.pdf"_qs, T::invoiceFromName, S::fileName, C::medium, QDate(2024, 3, 15)},
        {{u"/f/billing summary.docx"_qs, K::invoice, march10, jan2}, false, {}, u"2024-01-02_Billing-Summary_Invoice.docx"_qs, T::invoiceFromName, S::fileDate, C::medium, QDate(2024, 1, 2)},
        // Impossible dates in a name fall back to the file's own date.
        {{u"/f/Scan 31.02.2024.pdf"_qs, K::pdf, march10, jan2}, false, {}, u"2024-01-02_Scan-31022024.pdf"_qs, T::pdf, S::fileDate, C::medium, QDate(2024, 1, 2)},
        {{u"/f/plan 2101-01-01.docx"_qs, K::document, march10, jan2}, false, {}, u"2024-01-02_Plan-2101-01-01.docx"_qs, T::document, S::fileDate, C::medium, QDate(2024, 1, 2)},
        // Odd shapes of names: no extension, a leading or trailing dot, dots only.
        {{u"/f/notes"_qs, K::document, march10, jan2}, false, {}, u"2024-01-02_Notes"_qs, T::document, S::fileDate, C::medium, QDate(2024, 1, 2)},
        {{u"/f/.pdf"_qs, K::pdf, march10, jan2}, false, {}, u"2024-01-02_Pdf"_qs, T::pdf, S::fileDate, C::medium, QDate(2024, 1, 2)},
        {{u"/f/draft."_qs, K::document, march10, jan2}, false, {}, u"2024-01-02_Draft"_qs, T::document, S::fileDate, C::medium, QDate(2024, 1, 2)},
        {{u"/f/..."_qs, K::document, march10, jan2}, false, {}, u"2024-01-02_Document"_qs, T::document, S::fileDate, C::medium, QDate(2024, 1, 2)},
        // Emoji go, accents stay, composed.
        {{u"/f/\U0001F389 cafe\u0301 party.docx"_qs, K::document, march10, jan2}, false, {}, u"2024-01-02_Caf\u00e9-Party.docx"_qs, T::document, S::fileDate, C::medium, QDate(2024, 1, 2)},
        // Control characters never reach a new name.
        {{u"/f/Re\u0001port copy 2.docx"_qs, K::document, march10, jan2}, true, {}, u"Re\u0001port copy 2.docx"_qs, T::leftAsIs, {}, C::low, {}},
        {{u"/f/notes.t\u0007t"_qs, K::document, march10, jan2}, false, {}, u"notes.t\u0007t"_qs, T::leftAsIs, {}, C::low, {}},
    };
    for (const auto &c : cases) {
        const ScannedFile file = c.file;
        const NameProposal p = proposal(file, c.untrusted, c.photoDate, zone);
        SCOPED_TRACE(file.name.toStdString());
        EXPECT_EQ(p.file, file);
        EXPECT_EQ(p.proposedName, c.name);
        EXPECT_EQ(p.tag, c.tag);
        EXPECT_EQ(p.dateSource, c.source);
        EXPECT_EQ(p.confidence, c.confidence);
        // A proposal holds a moment, the table a day. The zone has to be changed first, or the day
        // could be that of another zone.
        EXPECT_EQ(p.date ? std::optional(p.date->toTimeZone(tz).date()) : std::nullopt, c.date);
        // Names built from parts render back to themselves; others have none.
        if (p.parts) {
            EXPECT_EQ(NamePattern::standard().render(*p.parts), p.proposedName);
        }
        // Parts and a date source come together or not at all, so code that wants to change a part
        // can't count on having them.
        EXPECT_EQ(p.parts.has_value(), c.source.has_value());
        // These are filled in when a document read or a trip is applied, not by the file alone.
        EXPECT_FALSE(p.detail || p.kindOverride || p.tripFolder);
    }
}

TEST(NamingEngine, NameThatStaysKeepsTheExactNameAndNoParts)
{
    ScannedFile odd = NamingFile{u"/f/x.pdf"_qs, FileKind::pdf, march10, jan2};
    // The dates are usable and the name isn't tidy, so this flag alone is what keeps the name.
    odd.exactPath = false;
    const NameProposal p = proposal(odd, false, {}, zone);
    EXPECT_EQ(p.proposedName, u"x.pdf"_qs);
    EXPECT_EQ(p.tag, DetectionTag::leftAsIs);
    EXPECT_FALSE(p.parts);
}

TEST(NamingEngine, NamesNeverExceed255Bytes)
{
    // One character of two code points that has no composed form: six bytes.
    const QString grapheme = u"\u0915\u093F"_qs;
    // Each stem is chosen for its length. 240 letters, the 11 bytes of "2024-01-02_" and ".docx"
    // make 256, one too many. Forty graphemes with ".txt" make exactly 255, so the first file fits
    // and the rest have to give up a character for their counter. In the invoice the type and
    // version come after the long middle. The emoji are dropped, which leaves a short name from a
    // long one.
    struct Case
    {
        QString stem, ext;
        FileKind kind;
    } cases[] = {
        {QString(240, u'a'), u"docx"_qs, FileKind::document},
        {grapheme.repeated(40), u"txt"_qs, FileKind::document},
        {u"rechnung "_qs + QString(225, u'b') + u" v2"_qs, u"pdf"_qs, FileKind::invoice},
        {u"\U0001F600"_qs.repeated(58) + u" "_qs + QString(10, u'c'), u"PDF"_qs, FileKind::pdf},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stem.toStdString());
        QList<ScannedFile> files;
        for (int i = 1; i <= 12; ++i) {
            // All twelve want the same name; the counter in the old name goes.
            files.append(NamingFile{u"/f/%1 (%2).%3"_qs.arg(c.stem).arg(i).arg(c.ext), c.kind, march10, jan2});
            // The old names have to be possible themselves, or the test would start from files
            // that can't exist.
            ASSERT_LE(files.last().name.toUtf8().size(), 255);
        }
        // The empty arguments are, in order, document reads, trips, untrusted files and photo
        // dates. The day in each name is that of the clock's zone.
        const auto all = proposals(files, {}, {}, {}, {}, FixedClock({}, tz));
        QSet<QString> names;
        for (const NameProposal &p : all) {
            EXPECT_NE(p.proposedName, p.file.name);
            EXPECT_TRUE(isUsableName(p.proposedName)) << p.proposedName.toStdString();
            EXPECT_LE(p.proposedName.toUtf8().size(), 255);
            ASSERT_TRUE(p.parts);
            EXPECT_EQ(NamePattern::standard().render(*p.parts), p.proposedName);
            EXPECT_TRUE(p.proposedName.startsWith(u"2024-01-02_"_qs));
            // Compared in lower case, because two names that differ in case alone count as the
            // same name.
            names.insert(p.proposedName.toLower());
        }
        EXPECT_EQ(names.size(), files.size());
        // The first file gets no counter and the second gets _2, so the twelfth ends in _12. The
        // stem is cut further to make room; the counter and extension are kept whole.
        EXPECT_TRUE(all[11].proposedName.endsWith(u"_12."_qs + c.ext.toLower())) << all[11].proposedName.toStdString();
    }

    // The character cut at the end is cut whole.
    const auto p = proposal(NamingFile{u"/f/"_qs + grapheme.repeated(41) + u".txt"_qs, FileKind::document, march10, jan2},
                            false, {}, zone);
    // 41 graphemes make 11 + 246 + 4 = 261 bytes. Dropping one whole grapheme gives 255; cutting
    // by code points would leave a letter without its vowel sign.
    EXPECT_TRUE(p.proposedName.endsWith(grapheme + u".txt"_qs)) << p.proposedName.toStdString();

    // An extension that leaves no room at all: the name stays.
    const auto noRoom = proposal(NamingFile{u"/f/a."_qs + QString(250, u'x'), FileKind::document, march10, jan2}, false, {}, zone);
    // The date, the dot and 250 letters already make 262 bytes before any word is added.
    EXPECT_EQ(noRoom.tag, DetectionTag::leftAsIs);
    EXPECT_EQ(noRoom.confidence, Confidence::low);
}

// Builds a read with a fixed source and summary, so that a test states just what matters to the
// name. An empty type, vendor or date means that the text gave none.
DocumentRead read(std::optional<DocType> type, std::optional<QString> vendor, std::optional<QDateTime> date,
                  Confidence confidence)
{
    return DocumentRead{TextSource::textLayer, type, std::move(vendor), date, confidence, u"text layer \u00b7 ACME"_qs};
}

TEST(NamingEngine, ApplyingADocumentRead)
{
    // The starting point for a read: a PDF with both file dates, so its proposal has a date unless
    // the path is tidy.
    const auto pdf = [](const QString &path) {
        return proposal(NamingFile{path, FileKind::pdf, march10, jan2}, false, {}, zone);
    };
    const auto contract = read(DocType::contract, u"ACME"_qs, day(2024, 4, 9), Confidence::high);

    auto p = applying(contract, pdf(u"/f/scan.pdf"_qs), zone);
    ASSERT_TRUE(p);
    // The read's day replaces 2 January, and sender and type replace the word from the old name.
    EXPECT_EQ(p->proposedName, u"2024-04-09_ACME_Contract.pdf"_qs);
    EXPECT_EQ(p->tag, DetectionTag::readFromText);
    EXPECT_EQ(p->dateSource, DateSource::documentText);
    EXPECT_EQ(p->confidence, Confidence::high);
    EXPECT_EQ(p->detail, contract.summary);
    // The type read decides the kind: a contract counts as a document, while a receipt counts as
    // an invoice below.
    EXPECT_EQ(p->kindOverride, FileKind::document);
    EXPECT_EQ(p->parts->what, u"Contract"_qs);

    // No date in the read: the proposal's date and source stay, high drops to medium.
    p = applying(read(DocType::receipt, std::nullopt, std::nullopt, Confidence::high), pdf(u"/f/Scan 15.03.2024.pdf"_qs), zone);
    ASSERT_TRUE(p);
    // The name is built anew from the read, so "Scan" is gone; the day in the old name is all that
    // is kept of it.
    EXPECT_EQ(p->proposedName, u"2024-03-15_Receipt.pdf"_qs);
    EXPECT_EQ(p->dateSource, DateSource::fileName);
    EXPECT_EQ(p->confidence, Confidence::medium);
    EXPECT_EQ(p->kindOverride, FileKind::invoice);
    p = applying(read(DocType::invoice, std::nullopt, std::nullopt, Confidence::low), pdf(u"/f/Scan.pdf"_qs), zone);
    ASSERT_TRUE(p);
    // Without a date in the read, high is capped at medium, but low isn't raised to it.
    EXPECT_EQ(p->confidence, Confidence::low);
    EXPECT_EQ(p->dateSource, DateSource::fileDate);

    // The extension test ignores case; other files, untyped reads, tidy names
    // and files without any date are not touched.
    EXPECT_TRUE(applying(contract, pdf(u"/f/Offer.PDF"_qs), zone));
    EXPECT_FALSE(applying(contract, proposal(NamingFile{u"/f/offer.docx"_qs, FileKind::document, march10, jan2}, false, {}, zone), zone));
    // Sender and date aren't enough: without a type there is nothing to call the document.
    EXPECT_FALSE(applying(read(std::nullopt, u"ACME"_qs, day(2024, 4, 9), Confidence::high), pdf(u"/f/scan.pdf"_qs), zone));
    EXPECT_FALSE(applying(contract, pdf(u"/f/2024-04-01_scan.pdf"_qs), zone));
    // Neither the read nor the file has a date, and a name from a read needs one.
    EXPECT_FALSE(applying(read(DocType::invoice, {}, {}, Confidence::medium),
                          proposal(NamingFile{u"/f/scan.pdf"_qs, FileKind::pdf}, false, {}, zone), zone));

    // A sender's name never turns the name into a path.
    p = applying(read(DocType::invoice, u"A/S Nord\nSyd"_qs, day(2024, 4, 9), Confidence::medium), pdf(u"/f/scan.pdf"_qs), zone);
    ASSERT_TRUE(p);
    // The slash and the line feed each become a hyphen, while the space inside the sender's name
    // stays.
    EXPECT_EQ(p->proposedName, u"2024-04-09_A-S Nord-Syd_Invoice.pdf"_qs);
    EXPECT_TRUE(isUsableName(p->proposedName));
}

TEST(NamingEngine, ApplyingATrip)
{
    const NameProposal photo = proposal(NamingFile{u"/f/IMG_0001.JPG"_qs, FileKind::photo, march10, jan2, true}, false, {}, zone);
    // The 7 becomes the number in the name, the 12 the count of photos in the detail line, and the
    // last flag adds "and GPS" to it.
    const TripAssignment paris{u"1714700000"_qs, u"2024-05-PARIS"_qs, 7, day(2024, 5, 3), 12, true};

    auto p = applying(paris, photo);
    ASSERT_TRUE(p);
    // The number is padded to three digits. It may grow beyond them: 1234 is written in full
    // below.
    EXPECT_EQ(p->proposedName, u"2024-05-PARIS_007.jpg"_qs);
    EXPECT_EQ(p->tag, DetectionTag::photo);
    EXPECT_EQ(p->dateSource, DateSource::photoMetadata);
    // The photo's proposal had the file date and medium confidence; the trip replaces both.
    EXPECT_EQ(p->confidence, Confidence::high);
    EXPECT_EQ(p->date, paris.date);
    EXPECT_EQ(p->tripFolder, u"2024-05-PARIS"_qs);
    EXPECT_EQ(p->detail, u"photo date and GPS \u00b7 trip of 12 photos"_qs);
    // A trip name isn't made of parts, so a counter has to be added to the finished name instead.
    EXPECT_FALSE(p->parts);

    const TripAssignment alone{u"1"_qs, u"2024-05-Trip"_qs, 1234, day(2024, 5, 3), 1, false};
    p = applying(alone, photo);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->proposedName, u"2024-05-Trip_1234.jpg"_qs);
    EXPECT_EQ(p->detail, u"photo date \u00b7 trip of 1 photo"_qs);

    // A folder name too long for a file name is cut, and so is the name that
    // takes a counter.
    const TripAssignment longTrip{u"2"_qs, u"2024-05-"_qs + QString(250, u'X'), 1, day(2024, 5, 3), 1, false};
    const ScannedFile second = NamingFile{u"/f/IMG_0002.JPG"_qs, FileKind::photo, march10, jan2, true};
    // Both photos get the same assignment, number included, so they want one name and the second
    // needs a counter.
    const auto both = proposals({photo.file, second}, {}, {{photo.file.url, longTrip}, {second.url, longTrip}}, {}, {},
                                FixedClock({}, tz));
    for (const NameProposal &q : both) {
        EXPECT_TRUE(isUsableName(q.proposedName)) << q.proposedName.toStdString();
        // Exactly 255, since in plain ASCII a cut can use up every byte.
        EXPECT_EQ(q.proposedName.toUtf8().size(), 255);
        EXPECT_TRUE(q.proposedName.startsWith(u"2024-05-XXX"_qs));
    }
    EXPECT_TRUE(both[1].proposedName.endsWith(u"_2.jpg"_qs));

    // A trip is applied to neither a PDF nor a photo with a tidy name.
    EXPECT_FALSE(applying(paris, proposal(NamingFile{u"/f/scan.pdf"_qs, FileKind::pdf, march10, jan2}, false, {}, zone)));
    EXPECT_FALSE(applying(paris, proposal(NamingFile{u"/f/2024-05-03 beach.jpg"_qs, FileKind::photo}, false, {}, zone)));
}

TEST(NamingEngine, ProposalsAreUniqueWithinAFolder)
{
    // Each folder is a case of its own; the same name in /a and /b is no clash. In /n the third
    // file already bears "2024-03-15_über_2.PDF", which blocks number 2 although it comes later in
    // the list: the second file goes on to 3 and the fourth to 4.
    const QList<ScannedFile> files = {
        NamingFile{u"/a/Scan 15.03.2024.pdf"_qs, FileKind::pdf},
        NamingFile{u"/a/scan_15.03.2024.pdf"_qs, FileKind::pdf},
        NamingFile{u"/a/SCAN-15.03.2024.pdf"_qs, FileKind::pdf},
        NamingFile{u"/b/Scan 15.03.2024.pdf"_qs, FileKind::pdf},
        // Already bears the name the next file wants, in another case.
        NamingFile{u"/c/2024-03-15_SCAN.pdf"_qs, FileKind::pdf},
        NamingFile{u"/c/Scan 15.03.2024.pdf"_qs, FileKind::pdf},
        // Letter case beyond ASCII counts too.
        NamingFile{u"/n/\u00dcber 15.03.2024.pdf"_qs, FileKind::pdf},
        NamingFile{u"/n/\u00fcber 15.03.2024.pdf"_qs, FileKind::pdf},
        NamingFile{u"/n/2024-03-15_\u00fcber_2.PDF"_qs, FileKind::pdf},
        NamingFile{u"/n/\u00fcber 15.03.2024 (2).pdf"_qs, FileKind::pdf},
    };
    const auto all = proposals(files, {}, {}, {}, {}, FixedClock({}, tz));
    ASSERT_EQ(all.size(), files.size());
    // A counter follows the name as that file would have it, so the third keeps its capitals in
    // "SCAN_3" although the clash was found without regard to case.
    const QString expected[] = {
        u"2024-03-15_Scan.pdf"_qs, u"2024-03-15_Scan_2.pdf"_qs, u"2024-03-15_SCAN_3.pdf"_qs,
        u"2024-03-15_Scan.pdf"_qs, u"2024-03-15_SCAN.pdf"_qs,     u"2024-03-15_Scan_2.pdf"_qs,
        u"2024-03-15_\u00dcber.pdf"_qs, u"2024-03-15_\u00dcber_3.pdf"_qs, u"2024-03-15_\u00fcber_2.PDF"_qs,
        u"2024-03-15_\u00dcber_4.pdf"_qs,
    };
    for (qsizetype i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i].file, files[i]);
        EXPECT_EQ(all[i].proposedName, expected[i]) << i;
        if (all[i].parts) {
            EXPECT_EQ(NamePattern::standard().render(*all[i].parts), all[i].proposedName) << i;
        }
    }
    // The counter is stored in the parts too; otherwise rendering them again would lose it and
    // bring back the clash.
    EXPECT_EQ(all[1].parts->number, QStringList{u"2"_qs});
    EXPECT_EQ(all[2].parts->number, QStringList{u"3"_qs});

    // Names without parts get their counter before the extension as written;
    // a name is taken while a file bears it, even one that is renamed itself.
    const QList<ScannedFile> copies = {
        NamingFile{u"/e/Report copy.DOCX"_qs, FileKind::document},
        NamingFile{u"/e/Report (2).DOCX"_qs, FileKind::document},
        NamingFile{u"/e/report.docx"_qs, FileKind::document, march10, jan2},
    };
    const QSet<QString> untrusted = {copies[0].url, copies[1].url};
    const auto cleaned = proposals(copies, {}, {}, untrusted, {}, FixedClock({}, tz));
    // "report.docx" blocks "Report.DOCX" for both copies, although it is given a dated name in the
    // same run. Counting therefore begins at 2 even for the first.
    EXPECT_EQ(cleaned[0].proposedName, u"Report_2.DOCX"_qs);
    EXPECT_EQ(cleaned[1].proposedName, u"Report_3.DOCX"_qs);
    EXPECT_EQ(cleaned[2].proposedName, u"2024-01-02_Report.docx"_qs);
    EXPECT_FALSE(cleaned[0].parts);
}

TEST(NamingEngine, ThousandsOfFilesWantingOneName)
{
    QList<ScannedFile> files;
    // The numbers in parentheses are copy marks and are dropped, so all 3000 want
    // "2024-03-15_Scan.pdf". Starting again at 2 for each file would take some 4.5 million tries.
    for (int i = 0; i < 3000; ++i)
        files.append(NamingFile{u"/a/Scan 15.03.2024 (%1).pdf"_qs.arg(i), FileKind::pdf});
    // One of the counters is already some file's name.
    files.append(NamingFile{u"/a/2024-03-15_scan_7.pdf"_qs, FileKind::pdf});
    const auto all = proposals(files, {}, {}, {}, {}, FixedClock({}, tz));
    QSet<QString> names;
    for (const NameProposal &p : all)
        names.insert(p.proposedName.toLower());
    EXPECT_EQ(names.size(), all.size());
    EXPECT_EQ(all[0].proposedName, u"2024-03-15_Scan.pdf"_qs);
    EXPECT_EQ(all[5].proposedName, u"2024-03-15_Scan_6.pdf"_qs);
    // Number 7 is taken, so from here on the counter is the index plus 2 instead of plus 1: 5
    // gives 6, 6 gives 8 and 2999 gives 3001.
    EXPECT_EQ(all[6].proposedName, u"2024-03-15_Scan_8.pdf"_qs);
    EXPECT_EQ(all[2999].proposedName, u"2024-03-15_Scan_3001.pdf"_qs);
}

TEST(NamingEngine, ReadsAndTripsAreAppliedInTurn)
{
    const ScannedFile pdf = NamingFile{u"/a/scan.pdf"_qs, FileKind::pdf, march10, jan2};
    const ScannedFile photo = NamingFile{u"/a/IMG_0001.jpg"_qs, FileKind::photo, march10, jan2, true};
    const ScannedFile other = NamingFile{u"/a/IMG_0002.jpg"_qs, FileKind::photo, march10, jan2, true};
    // Reads, trips and photo dates are looked up by the file's url. Each file here has an entry in
    // just one of the three, so a mix-up would show in its name.
    const QHash<QString, DocumentRead> reads = {{pdf.url, read(DocType::invoice, u"ACME"_qs, day(2024, 4, 9), Confidence::high)}};
    const QHash<QString, TripAssignment> trips = {{photo.url, TripAssignment{u"1"_qs, u"2024-05-Trip"_qs, 2, day(2024, 5, 3), 2, false}}};
    const QHash<QString, QDateTime> photoDates = {{other.url, day(2024, 5, 4)}};
    const auto all = proposals({pdf, photo, other}, reads, trips, {}, photoDates, FixedClock({}, tz));
    EXPECT_EQ(all[0].proposedName, u"2024-04-09_ACME_Invoice.pdf"_qs);
    EXPECT_EQ(all[1].proposedName, u"2024-05-Trip_002.jpg"_qs);
    // Not on the trip, so it gets an ordinary photo name with its own date.
    EXPECT_EQ(all[2].proposedName, u"2024-05-04_Photo_0002.jpg"_qs);
}

TEST(NamingEngine, Examples)
{
    // Five files of one kind come first, so taking the first four would show nothing but
    // screenshots.
    QList<ScannedFile> files;
    for (int i = 0; i < 5; ++i)
        files.append(NamingFile{u"/a/Screenshot 2024-01-0%1 at 10.00.00.png"_qs.arg(i + 1), FileKind::screenshot, march10, jan2, true});
    files.append(NamingFile{u"/a/2024-01-01 tidy.pdf"_qs, FileKind::pdf, march10, jan2});
    files.append(NamingFile{u"/a/offer.docx"_qs, FileKind::document, march10, jan2});
    files.append(NamingFile{u"/a/memo.docx"_qs, FileKind::document, march10, jan2});
    files.append(NamingFile{u"/a/IMG_0001.jpg"_qs, FileKind::photo, march10, jan2, true});
    const FixedClock clock({}, tz);

    auto some = examples(files, 4, clock);
    // One example for each tag, in the order of the list. Four are allowed, but only screenshot,
    // document and photo remain: a tidy name has no change to show.
    ASSERT_EQ(some.size(), 3);
    EXPECT_EQ(some[0].proposedName, u"2024-01-01_Screenshot.png"_qs);
    EXPECT_EQ(some[1].proposedName, u"2024-01-02_Offer.docx"_qs);
    EXPECT_EQ(some[2].tag, DetectionTag::photo);
    EXPECT_EQ(examples(files, 1, clock).size(), 1);
    EXPECT_TRUE(examples(files, 0, clock).isEmpty());
    // This is the tidy file, so on its own it yields no example.
    EXPECT_TRUE(examples({files[5]}, 4, clock).isEmpty());
    EXPECT_TRUE(examples({}, 4, clock).isEmpty());
}

TEST(NamingEngine, FallbackExamplesAreTheSameInEveryZone)
{
    // In November Auckland is a full day ahead of Pago Pago. A date fixed as one moment for both
    // would be written as two different days.
    for (const char *z : {"Pacific/Auckland", "Pacific/Pago_Pago", "UTC"}) {
        const auto all = fallbackExamples(FixedClock({}, QTimeZone(z)));
        // Stops on a wrong size, since the loop below reads four entries by index.
        ASSERT_EQ(all.size(), 4) << z;
        const struct
        {
            QString name;
            DetectionTag tag;
            Confidence confidence;
            DateSource source;
        } expected[] = {
            {u"2026-11-12_Invoice.pdf"_qs, DetectionTag::invoiceFromName, Confidence::medium, DateSource::fileDate},
            {u"2026-11-08_Offer_v2.docx"_qs, DetectionTag::document, Confidence::medium, DateSource::fileDate},
            {u"2026-11-04_Screenshot.png"_qs, DetectionTag::screenshot, Confidence::high, DateSource::fileName},
            {u"2026-11-08_Photo_4821.jpg"_qs, DetectionTag::photo, Confidence::medium, DateSource::fileDate},
        };
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(all[i].proposedName, expected[i].name) << z;
            EXPECT_EQ(all[i].tag, expected[i].tag) << z;
            EXPECT_EQ(all[i].confidence, expected[i].confidence) << z;
            EXPECT_EQ(all[i].dateSource, expected[i].source) << z;
        }
        EXPECT_EQ(all[0].file.url, u"/example/invoice_final_FINAL.pdf"_qs);
    }
}

TEST(NamingEngine, CacheReusesPerFileWorkOnlyWhileInputsStay)
{
    QList<ScannedFile> files;
    // Forty files share ten names, four to each, so the counters depend on the other files in the
    // list.
    for (int i = 0; i < 40; ++i)
        files.append(NamingFile{u"/a/scan %1.pdf"_qs.arg(i % 10), FileKind::pdf, march10, jan2});
    files.append(NamingFile{u"/a/IMG_0001.jpg"_qs, FileKind::photo, march10, jan2, true});
    // Gives each file a url of its own, such as "/a/13-scan 3.pdf", while its name stays "scan
    // 3.pdf". Reads and untrusted files are keyed by url, so an entry then concerns exactly one
    // file.
    for (qsizetype i = 0; i < 40; ++i)
        files[i].url = u"/a/%1/../scan %2.pdf"_qs.arg(i).arg(i % 10).replace(u"/../"_qs, u"-"_qs);
    QHash<QString, DocumentRead> reads;
    QHash<QString, TripAssignment> trips;
    QSet<QString> untrusted;
    QHash<QString, QDateTime> photoDates;
    FixedClock clock({}, tz);
    NameProposalCache cache;

    // Runs the same input with and without the cache; the results must be equal. computedNow is
    // the running total of files worked out since the cache was made, not the number for this
    // call.
    auto check = [&](qint64 computedNow) {
        const auto cached = proposals(files, reads, trips, untrusted, photoDates, clock, &cache);
        EXPECT_EQ(cached, proposals(files, reads, trips, untrusted, photoDates, clock));
        EXPECT_EQ(cache.computed(), computedNow);
    };
    check(41);
    // Nothing has changed, so the total stays at 41.
    check(41);
    // A new name for one file can shift the counters of those that shared the old one, yet just
    // this file is counted as worked out again.
    reads.insert(files[3].url, read(DocType::invoice, u"ACME"_qs, day(2024, 4, 9), Confidence::high));
    check(42);
    // The entry was there before; a changed value inside it has to be noticed as well.
    reads[files[3].url].vendor = u"Other"_qs;
    check(43);
    untrusted.insert(files[4].url);
    check(44);
    photoDates.insert(files[40].url, day(2024, 5, 1));
    check(45);
    // The photo is worked out a second time, since its trip is an input apart from its photo date.
    trips.insert(files[40].url, TripAssignment{u"1"_qs, u"2024-05-Trip"_qs, 1, day(2024, 5, 1), 1, false});
    check(46);
    files[5].modified = day(2020, 1, 1);
    check(47);
    // The files behind it move up one place and are still reused, so an entry can't depend on the
    // position in the list.
    files.removeAt(6);
    check(47);
    // Another zone writes other days: nothing is reused.
    clock.setTimeZone(QTimeZone("Pacific/Pago_Pago"));
    // 40 files are left and each is worked out again, which makes 87.
    check(47 + files.size());
}

} // namespace

// Every index is worked on exactly once, whatever the size, also while other
// threads spread their own lists at the same time (the sorting context is
// worked out beside the names).
TEST(NamingEngineRanges, CoverEveryIndexOnce)
{
    const auto check = [](qsizetype n) {
        // One counter per index, atomic because ranges may be worked on by several threads. A
        // count shows an index done twice, which a flag would hide.
        std::vector<std::atomic<int>> seen(static_cast<size_t>(n));
        // A range includes from but not to. The counters are read right after this call, so it may
        // not return before all ranges are done.
        forEachRange(n, [&](qsizetype from, qsizetype to) {
            for (qsizetype i = from; i < to; ++i)
                seen[size_t(i)].fetch_add(1);
        });
        return std::all_of(seen.begin(), seen.end(), [](const std::atomic<int> &v) { return v.load() == 1; });
    };
    // With 0 there are no counters and the check holds by itself; that case only shows that the
    // call returns.
    for (const qsizetype n : {qsizetype(0), qsizetype(1), qsizetype(256), qsizetype(257), qsizetype(5000), qsizetype(20001)}) {
        SCOPED_TRACE(n);
        EXPECT_TRUE(check(n));
    }
    std::vector<std::future<bool>> side;
    for (int t = 0; t < 4; ++t)
        side.push_back(std::async(std::launch::async, [&check, t] { return check(10000 + t); }));
    for (std::future<bool> &done : side)
        EXPECT_TRUE(done.get());
}
