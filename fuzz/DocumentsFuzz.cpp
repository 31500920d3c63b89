// A document's text, as the reader helper hands it over: the parser's type,
// date and sender, the name built from them and where the file is sorted.
// Input: the text (UTF-8), read once as a text layer and once as recognised.

#include "FuzzSupport.h"

#include "Services/InvoiceParser.h"
#include "Services/NamingEngine.h"
#include "Services/SenderDetection.h"
#include "Services/TypeSorter.h"

namespace {

// Every input sees the same moment, 09:00 UTC on 1 December 2026 (10:00 in Berlin), so an input
// that stops the run does so again whenever it is replayed.
const FixedClock &fixedClock()
{
    static const FixedClock fixed(QDateTime(QDate(2026, 12, 1), QTime(9, 0), QTimeZone::utc()), Fuzz::zone());
    return fixed;
}

// The promises DocumentRead makes to every reader of it.
void checkRead(const DocumentRead &read, TextSource source)
{
    // The empty test stands on its own because startsWith alone would accept an empty summary if
    // the source's raw value were empty.
    Fuzz::expect(!read.summary.isEmpty() && read.summary.startsWith(rawValue(source)),
                 "a summary begins with where the text came from", read.summary);
    // Read this as an implication: if there is a sender, the confidence must be above low. A read
    // without a sender passes at any confidence.
    Fuzz::expect(!read.vendor || read.confidence != Confidence::low, "a low read names no sender");
    // The time is compared in the fuzz zone. Noon lies well away from the night hours in which
    // summer time starts and ends, so a wrong offset shows up as 11:00 or 13:00.
    if (read.date)
        Fuzz::expect(read.date->isValid() && read.date->toTimeZone(Fuzz::zone()).time() == QTime(12, 0),
                     "a document's date is noon of a real day", read.date->toString(Qt::ISODate));
}

void checkNaming(const DocumentRead &read, const ZoneDays &days, const TypeSortContext &context)
{
    ScannedFile file;
    file.url = QStringLiteral("/home/ana/Downloads/scan_0012.pdf");
    file.name = QStringLiteral("scan_0012.pdf");
    file.kind = FileKind::pdf;
    file.hasDefaultName = true;
    // A day in May has summer time (+02:00) while the fixed clock stands in winter (+01:00), so
    // both offsets take part in one run.
    file.created = QDateTime(QDate(2024, 5, 3), QTime(10, 0), Fuzz::zone());
    file.modified = file.created;
    // The first proposal comes from the file alone; the document's read is then applied to it.
    // That second step may yield nothing, and then there is no name or folder to check.
    const NameProposal proposal = NamingEngine::proposal(file, false, std::nullopt, days);
    if (const auto named = NamingEngine::applying(read, proposal, days)) {
        Fuzz::expect(NamingEngine::isUsableName(named->proposedName), "a name read from text is usable",
                     named->proposedName);
        // The same file is sorted with both settings, since each may lead to a different folder.
        for (bool projectsFirst : {false, true}) {
            const SortDestination sorted =
                TypeSorter::destination(named->file, read.docType, std::nullopt, context, projectsFirst);
            // The folder is a relative path and each part is checked alone: "A/2026" gives "A" and
            // "2026". An empty folder has no parts and passes.
            for (const QString &part : sorted.folder.split(QLatin1Char('/'), Qt::SkipEmptyParts))
                Fuzz::expect(NameSafety::isSafeComponent(part), "a sorted folder is safe", sorted.folder);
        }
    }
}

}

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    Fuzz::startApp(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const std::shared_ptr<const ZoneDays> days = fixedClock().days();
    static const TypeSortContext context = TypeSortContext::empty();

    // Bytes that aren't valid UTF-8 become U+FFFD, so any input is a text and none is turned away.
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    // A text layer comes without a recognition confidence, recognised text with a fixed 71.5, so
    // the parser sees both an empty and a filled value.
    for (const auto &[source, confidence] : {std::pair{TextSource::textLayer, std::optional<double>()},
                                             std::pair{TextSource::ocr, std::optional<double>(71.5)}}) {
        const DocumentRead read = InvoiceParser::parse(text, source, confidence, fixedClock());
        checkRead(read, source);
        checkNaming(read, *days, context);
        // Called directly and its result dropped, to see that it copes with any text; the same
        // holds for the three calls after the loop.
        InvoiceParser::findVendor(text, source);
    }
    InvoiceParser::findDate(text, fixedClock());
    TypeSorter::topic(text);
    TypeSorter::words(text, true);
    return 0;
}
