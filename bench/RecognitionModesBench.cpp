// Which page segmentation mode reads scanned invoices best: generated letters
// (letterhead, address window, a column of details beside it, item table,
// footer columns), each once as plain text, whose parse is the truth, and once
// as a slightly skewed, noisy scan. For every mode the table gives how often
// the parse of the recognised text finds the truth's date, sender and type,
// and the recognition time per page.
#include "Platform/TextRecognizer.h"
#include "Services/InvoiceParser.h"

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTransform>

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <map>
#include <thread>
#include <vector>

namespace {

// Makes synthetic letters and scores how well each layout mode lets the parser recover their
// fields. makeLetters chooses the contents; letters() adds the drawn scan and the parse of the
// clean text, once for all modes. recogniseAll shares the finished letters among worker threads,
// which only read them, and stores one Score per mode for main to print at the end. letterText and
// letterScan must carry the same words for the same seed, or a difference between them would count
// as a recognition error.
struct Letter
{
    QString letterhead, senderLine, kind, date, number;
    QStringList details; // right of the address window
    QImage scan;
    DocumentRead truth;
};

struct Firm
{
    const char *name;
    const char *address;
};

// The order matters: makeLetters writes entries 4 and 5 in English and the others in German. The
// strings hold UTF-8 and are decoded with fromUtf8.
const Firm firms[] = {
    {"Vodafone GmbH", "Ferdinand-Braun-Platz 1 · 40549 Düsseldorf"},
    {"Telekom Deutschland GmbH", "Landgrabenweg 151 · 53227 Bonn"},
    {"Muster Software GmbH", "Hauptstraße 12 · 10115 Berlin"},
    {"Stadtwerke Lindenau AG", "Am Kraftwerk 3 · 04177 Leipzig"},
    {"Amazon EU S.à r.l.", "38 avenue John F. Kennedy · L-1855 Luxembourg"},
    {"Northwind Traders Ltd", "12 Harbour Road · Bristol BS1 5TT"},
    {"Allianz Versicherungs-AG", "Königinstraße 28 · 80802 München"},
    {"Bäckerei Schulze KG", "Marktplatz 4 · 79098 Freiburg"},
};

// Both lists share one order, since a single kindIndex picks from either.
const char *const germanKinds[] = {"Rechnung", "Quittung", "Vertrag"};
const char *const englishKinds[] = {"Invoice", "Receipt", "Contract"};
const char *const months[] = {"January", "February", "March", "April", "May", "June",
                              "July", "August", "September", "October", "November", "December"};

constexpr int pageWidth = 1785; // A4 at three times its size in points, as pages are rendered
// A4 is 595.28 by 841.89 points; three times that is 1785.84 by 2525.67, cut to whole pixels.
constexpr int pageHeight = 2525;

std::vector<Letter> makeLetters(int count)
{
    // A fixed seed gives the same letters in every run, so results can be compared between runs.
    QRandomGenerator rng(20241216);
    std::vector<Letter> letters;
    for (int i = 0; i < count; ++i) {
        const Firm &firm = firms[i % std::size(firms)];
        // With eight firms and 16 letters, numbers 4, 5, 12 and 13 are English.
        const bool english = i % std::size(firms) >= 4 && i % std::size(firms) <= 5;
        // Of every five letters three are invoices, then one receipt and one contract; 16 letters
        // give 10, 3 and 3.
        const int kindIndex = i % 5 == 4 ? 2 : (i % 5 == 3 ? 1 : 0);
        // Stops at 28, so the day exists in whichever month is drawn.
        const int day = 1 + int(rng.bounded(28));
        const int month = 1 + int(rng.bounded(12));
        Letter l;
        l.letterhead = QString::fromUtf8(firm.name);
        l.senderLine = QString::fromUtf8(firm.name) + QStringLiteral(" · ") + QString::fromUtf8(firm.address);
        l.kind = QString::fromUtf8(english ? englishKinds[kindIndex] : germanKinds[kindIndex]);
        l.number = QStringLiteral("%1-%2").arg(2024).arg(10000 + int(rng.bounded(89999)));
        // The 7th of March becomes "March 7, 2024" or "07.03.2024".
        l.date = english ? QStringLiteral("%1 %2, 2024").arg(QString::fromUtf8(months[month - 1])).arg(day)
                         : QStringLiteral("%1.%2.2024").arg(day, 2, 10, QLatin1Char('0')).arg(month, 2, 10, QLatin1Char('0'));
        // The German labels join the kind with an "s", as in "Rechnungsnummer" and
        // "Vertragsdatum"; a new kind has to fit that pattern.
        l.details = english ? QStringList{QStringLiteral("%1 no.: %2").arg(l.kind, l.number),
                                          QStringLiteral("Customer no.: %1").arg(4000 + i),
                                          QStringLiteral("Date: %1").arg(l.date)}
                            : QStringList{QStringLiteral("%1snummer: %2").arg(l.kind, l.number),
                                          QStringLiteral("Kundennummer: %1").arg(4000 + i),
                                          QStringLiteral("%1sdatum: %2").arg(l.kind, l.date)};
        letters.push_back(std::move(l));
    }
    return letters;
}

QStringList items(int seed)
{
    // Depends on the seed alone, so text and scan get equal rows. Seed 0 gives "2   Leistung B,
    // Position 101   23,17 EUR" as its second row.
    QStringList out;
    for (int i = 0; i < 8; ++i)
        out << QStringLiteral("%1   Leistung %2, Position %3   %4,%5 EUR")
                   .arg(i + 1)
                   .arg(QChar(u'A' + (seed + i) % 26))
                   .arg(100 + i)
                   .arg(10 + (seed * 7 + i * 13) % 90)
                   .arg((i * 17) % 100, 2, 10, QLatin1Char('0'));
    return out;
}

// The letter as a text layer would give it, in reading order.
QString letterText(const Letter &l, int seed)
{
    QStringList lines{l.letterhead, l.senderLine, QStringLiteral("Erika Mustermann"),
                      QStringLiteral("Lindenweg 7"), QStringLiteral("50667 Köln")};
    // The details precede the kind because they also stand higher on the drawn page. The total is
    // 100 plus the seed, not the sum of the rows, and is not scored.
    lines << l.details << l.kind << items(seed)
          << QStringLiteral("Gesamtbetrag   %1,00 EUR").arg(100 + seed)
          << QStringLiteral("Sitz der Gesellschaft: Berlin   IBAN DE02 1203 0000 0000 2020 51   USt-IdNr. DE123456789");
    return lines.join(QLatin1Char('\n'));
}

QImage letterScan(const Letter &l, int seed)
{
    QImage page(pageWidth, pageHeight, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        // The block ends the painter before the finished page is drawn into the scan below.
        QPainter p(&page);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::black);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(64);
        font.setBold(true);
        p.setFont(font);
        p.drawText(150, 220, l.letterhead);
        font.setBold(false);
        font.setPixelSize(22);
        p.setFont(font);
        p.drawText(150, 420, l.senderLine);
        font.setPixelSize(34);
        p.setFont(font);
        int y = 480;
        for (const char *line : {"Erika Mustermann", "Lindenweg 7", "50667 Köln"}) {
            p.drawText(150, y, QString::fromUtf8(line));
            y += 48;
        }
        // Back up to the sender line's baseline: the details at 420, 462 and 504 stand beside the
        // address at 480, 528 and 576. Text side by side is where the reading order can differ
        // between modes.
        y = 420;
        font.setPixelSize(28);
        p.setFont(font);
        for (const QString &line : l.details) {
            p.drawText(1080, y, line);
            y += 42;
        }
        font.setPixelSize(48);
        font.setBold(true);
        p.setFont(font);
        p.drawText(150, 820, l.kind);
        font.setBold(false);
        font.setPixelSize(30);
        p.setFont(font);
        y = 920;
        for (const QString &line : items(seed)) {
            p.drawText(150, y, line);
            y += 52;
        }
        // Eight rows of 52 from 920 put the rule at 1336 and the total's baseline at 1396.
        p.drawLine(150, y, 1635, y);
        p.drawText(1100, y + 60, QStringLiteral("Gesamtbetrag   %1,00 EUR").arg(100 + seed));
        font.setPixelSize(20);
        p.setFont(font);
        p.drawText(150, 2380, QStringLiteral("Sitz der Gesellschaft: Berlin"));
        p.drawText(700, 2380, QStringLiteral("IBAN DE02 1203 0000 0000 2020 51"));
        p.drawText(1250, 2380, QStringLiteral("USt-IdNr. DE123456789"));
    }
    // A scanner: a little skew, a grey cast and specks.
    QTransform skew;
    // Turns about the top left corner, so the shift grows across the page: 0.4 degrees lowers the
    // right edge by about 12 pixels.
    skew.rotate(seed % 2 ? 0.4 : -0.3);
    QImage scanned(pageWidth, pageHeight, QImage::Format_RGB32);
    scanned.fill(QColor(242, 242, 238));
    {
        QPainter p(&scanned);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // Multiplying turns white into the grey cast and leaves black black, so the page has no
        // visible edge against the background.
        p.setCompositionMode(QPainter::CompositionMode_Multiply);
        p.setTransform(skew);
        p.drawImage(0, 0, page);
    }
    // Seeded per letter, so every mode reads the same specks. They touch at most 6,000 of some 4.5
    // million pixels.
    QRandomGenerator rng{quint32(seed)};
    for (int i = 0; i < 6000; ++i)
        scanned.setPixel(int(rng.bounded(pageWidth)), int(rng.bounded(pageHeight)), qRgb(90, 90, 90));
    // Three pixels per point are 3 x 72 = 216 per inch, and 216 / 0.0254 gives 8504 per metre.
    scanned.setDotsPerMeterX(8504); // 216 dpi
    scanned.setDotsPerMeterY(8504);
    return scanned;
}

std::vector<Letter> &letters()
{
    // Built on the first call, which must come after the application object exists because drawing
    // text needs its fonts.
    static std::vector<Letter> all = [] {
        std::vector<Letter> made = makeLetters(16);
        for (std::size_t i = 0; i < made.size(); ++i) {
            made[i].scan = letterScan(made[i], int(i));
            // The truth is what the parser finds in clean text, not what was put in, so a field
            // the parser misses even there is not held against recognition.
            made[i].truth = InvoiceParser::parse(letterText(made[i], int(i)), TextSource::textLayer, std::nullopt);
        }
        return made;
    }();
    return all;
}

struct Score
{
    int dates = 0, senders = 0, types = 0;
    // How many letters have the field in their truth; the hits above are out of these.
    int dateTruths = 0, senderTruths = 0, typeTruths = 0;
    double msPerPage = 0;
};
// Keyed by mode number, which also sets the order of the printed rows. Running a mode again
// replaces its score.
std::map<int, Score> scores;

void recogniseAll(benchmark::State &state)
{
    const auto layout = static_cast<TextRecognizer::Layout>(state.range(0));
    // Fetched before the loop, so drawing the letters is not part of the first mode's time.
    std::vector<Letter> &all = letters();
    for (auto _ : state) {
        // Sized up front so that each worker writes only to the slots of the letters it took,
        // without a lock.
        std::vector<DocumentRead> reads(all.size());
        std::vector<double> ms(all.size());
        std::atomic<std::size_t> next = 0;
        std::vector<std::thread> workers;
        // hardware_concurrency may return 0 when the count is unknown; one worker is then used.
        const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
        for (unsigned t = 0; t < threads; ++t) {
            workers.emplace_back([&] {
                TextRecognizer recognizer(QStringLiteral("deu+eng"), layout);
                // Called before the page clock starts, so whatever it sets up is not charged to a
                // page.
                recognizer.isAvailable();
                // The atomic increment hands each index to one worker only. A worker stops at its
                // first index of 16 or more.
                for (std::size_t i = next++; i < all.size(); i = next++) {
                    const auto start = std::chrono::steady_clock::now();
                    const TextRecognizer::Result r = recognizer.recognise(all[i].scan);
                    // Read before parsing, so it covers recognition alone. Pages run side by side,
                    // so this is the time of one page under full load, not the elapsed time
                    // divided by pages.
                    ms[i] = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
                    reads[i] = InvoiceParser::parse(r.text, TextSource::ocr, r.confidence);
                }
            });
        }
        // The results may be read only after every worker has ended.
        for (std::thread &w : workers)
            w.join();

        Score s;
        for (std::size_t i = 0; i < all.size(); ++i) {
            const DocumentRead &truth = all[i].truth;
            if (truth.date) {
                ++s.dateTruths;
                // Compares the day itself and nothing else the read date carries; no date found
                // counts as a miss.
                s.dates += reads[i].date && reads[i].date->date() == truth.date->date() ? 1 : 0;
            }
            if (truth.vendor) {
                ++s.senderTruths;
                s.senders += reads[i].vendor == truth.vendor ? 1 : 0;
            }
            if (truth.docType) {
                ++s.typeTruths;
                s.types += reads[i].docType == truth.docType ? 1 : 0;
            }
            s.msPerPage += ms[i] / double(all.size());
        }
        scores[int(state.range(0))] = s;
        state.counters["dates"] = s.dates;
        state.counters["senders"] = s.senders;
        state.counters["types"] = s.types;
        state.counters["ms_per_page"] = s.msPerPage;
    }
}

// One iteration already reads every letter. Real time is used because the work happens in the
// workers, which the main thread's CPU time would not show.
BENCHMARK(recogniseAll)
    ->Arg(int(TextRecognizer::Layout::automatic))
    ->Arg(int(TextRecognizer::Layout::singleColumn))
    ->Arg(int(TextRecognizer::Layout::singleBlock))
    ->Arg(int(TextRecognizer::Layout::sparseText))
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    // Tesseract's OpenMP reads its thread limit at load time; the app's
    // helpers run with 1, and so must this program.
    if (qgetenv("OMP_THREAD_LIMIT") != "1") {
        // The program replaces itself with the variable set; the second start finds "1" and goes
        // on, so this happens once. execv returns only if it failed.
        setenv("OMP_THREAD_LIMIT", "1", 1);
        execv("/proc/self/exe", argv);
    }
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv); // fonts for drawing the letters
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const int pages = int(letters().size());
    std::printf("\nscanned invoices, %d pages; found as in the text layer (of the fields the text layer gives)\n", pages);
    std::printf("| mode | date | sender | type | ms per page |\n|---|---|---|---|---|\n");
    // A mode left out by a benchmark filter has no score and so no row.
    for (const auto &[mode, s] : scores) {
        std::printf("| %d%s | %d/%d | %d/%d | %d/%d | %.0f |\n", mode,
                    mode == int(TextRecognizer::defaultLayout) ? " (used)" : "", s.dates, s.dateTruths, s.senders,
                    s.senderTruths, s.types, s.typeTruths, s.msPerPage);
    }
    return 0;
}
