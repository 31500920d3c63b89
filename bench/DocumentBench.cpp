// Document text: the text layer of generated 3-page PDFs against pdftotext,
// and recognition of a scanned first page against the tesseract command on
// the same rendered image. Each reference runs in this program on the same
// files; the ratios are printed at the end.
#include "Platform/PdfText.h"
#include "Platform/TextRecognizer.h"
#include "Platform/DocumentText.h"
#include "Services/InvoiceReader.h"

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>

#include "BenchTree.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <unistd.h>

namespace {

// Also the divisor for the per-item times: record() gets this count for the three text layer runs,
// so it must stay the number of PDFs in `pdfs`.
constexpr int documentCount = 100;
// Goes to the in-process recognizer and to tesseract's -l alike, so both sides load the same
// languages.
const QString languages = QStringLiteral("deu+eng");

// Input shared by all runs. `dir` owns every file on disk and deletes them when it is destroyed,
// so the paths are good only as long as this object lives.
struct Data {
    QTemporaryDir dir;
    QStringList pdfs;
    QString scanPng;
    QImage scan;
};

// Benchmark functions receive nothing but their State, so they reach the files through this
// pointer. main() sets it before the runs start and clears it before the object goes away.
Data *data = nullptr;
// Filled by record(), read by printRatio(). Keys have the form "task, tool"; printRatio() cuts the
// tool's name out after the comma.
std::map<std::string, double> secondsPerItem;

// Four heading lines and 40 positions, the same text for the same arguments. Document 1, page 0
// gives number 1-0 and the date 2.03.2024; the remainder by 28 keeps the day within 1 to 28.
// Position 9 (i = 8) has 8 % 7 + 1 = 2 hours and so 190,00 €.
QString invoicePage(int document, int page)
{
    QStringList lines = {
        QStringLiteral("Muster Software GmbH · Hauptstraße %1 · 10115 Berlin").arg(document),
        QStringLiteral("Rechnung Nr. %1-%2").arg(document).arg(page),
        QStringLiteral("Rechnungsdatum: %1.03.2024").arg(1 + document % 28),
        QStringLiteral("Fällig am: 30.03.2024"),
    };
    for (int i = 0; i < 40; ++i)
        lines << QStringLiteral("Position %1: Beratung und Entwicklung, %2 Stunden à 95,00 € = %3,00 €")
                     .arg(i + 1).arg(i % 7 + 1).arg((i % 7 + 1) * 95);
    return lines.join(QLatin1Char('\n'));
}

void writeDocuments(Data &d)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(30);
    for (int n = 0; n < documentCount; ++n) {
        const QString path = d.dir.filePath(QStringLiteral("invoice-%1.pdf").arg(n));
        QPdfWriter writer(path);
        writer.setPageSize(QPageSize(QPageSize::A4));
        // Set before the painter starts, so one unit is 1/300 inch: the 30-pixel font is about 7
        // points high, and the last of 44 lines sits at 150 + 43 * 50 = 2300, still on the A4
        // page.
        writer.setResolution(300);
        // Declared after the writer, so it is destroyed first and ends the document before the
        // writer goes.
        QPainter painter(&writer);
        painter.setFont(font);
        for (int page = 0; page < 3; ++page) {
            if (page > 0)
                writer.newPage();
            int y = 150;
            for (const QString &line : invoicePage(n, page).split(QLatin1Char('\n'))) {
                painter.drawText(100, y, line);
                y += 50;
            }
        }
        d.pdfs << path;
    }

    // A scanned letter: an A4 page that is only a picture of text.
    const QString scanPdf = d.dir.filePath(QStringLiteral("scan.pdf"));
    // The heading and the first 20 positions. The heading holds the word "Rechnung", which
    // recognitionNimbrel() looks for.
    BenchTree::writeScanPdf(scanPdf, invoicePage(1, 0).split(QLatin1Char('\n')).mid(0, 24));
    const PdfText pdf(scanPdf);
    // Rendered once: the recognizer gets this image from memory, tesseract the same pixels as a
    // PNG.
    d.scan = pdf.renderPage(0);
    d.scanPng = d.dir.filePath(QStringLiteral("scan.png"));
    d.scan.save(d.scanPng);
}

double elapsedSeconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// `seconds` is the sum over all iterations, `items` the count in one of them. With 2.5 s for 5
// iterations of 100 documents the counter shows 5 ms and the map holds 0.005. Call it after the
// loop, when iterations() is the finished count.
void record(benchmark::State &state, const std::string &name, double seconds, int items)
{
    state.counters["ms_per_item"] = benchmark::Counter(seconds * 1000.0 / items / double(state.iterations()));
    secondsPerItem[name] = seconds / items / double(state.iterations());
}

void runTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("OMP_THREAD_LIMIT"), QStringLiteral("1"));
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    // No time limit. The output is buffered while waiting, so a tool that prints a lot doesn't
    // block on a full pipe.
    process.waitForFinished(-1);
    benchmark::DoNotOptimize(process.readAllStandardOutput());
}

// Through the reader helper, as the app reads: text layer plus parsing.
void textLayerNimbrel(benchmark::State &state)
{
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (const QString &pdf : data->pdfs) {
            const auto read = InvoiceReader::read(pdf);
            // A document that fell back to recognition would time something else under the text
            // layer's name.
            if (!read || read->source != TextSource::textLayer)
                state.SkipWithError("a document was not read from its text layer");
            benchmark::DoNotOptimize(read);
        }
        seconds += elapsedSeconds(start);
    }
    record(state, "text layer, Nimbrel", seconds, documentCount);
}

// The same extraction without the helper, to show what isolation costs.
void textLayerInProcess(benchmark::State &state)
{
    TextRecognizer recognizer(languages);
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (const QString &pdf : data->pdfs)
            benchmark::DoNotOptimize(DocumentText::extract(pdf, recognizer));
        seconds += elapsedSeconds(start);
    }
    record(state, "text layer, in process", seconds, documentCount);
}

void textLayerPdftotext(benchmark::State &state)
{
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // All three pages, written to standard output. The time includes starting one process per
        // document.
        for (const QString &pdf : data->pdfs)
            runTool(QStringLiteral("pdftotext"), {QStringLiteral("-q"), QStringLiteral("-l"), QStringLiteral("3"), pdf, QStringLiteral("-")});
        seconds += elapsedSeconds(start);
    }
    record(state, "text layer, pdftotext", seconds, documentCount);
}

// One engine, created once and warmed up, as each reader helper keeps it.
void recognitionNimbrel(benchmark::State &state)
{
    TextRecognizer recognizer(languages);
    if (!recognizer.isAvailable()) {
        state.SkipWithError("no Tesseract language data");
        return;
    }
    benchmark::DoNotOptimize(recognizer.recognise(data->scan));
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const TextRecognizer::Result result = recognizer.recognise(data->scan);
        // Taken before the text is checked, so the check isn't timed.
        seconds += elapsedSeconds(start);
        if (!result.text.contains(QStringLiteral("Rechnung")))
            state.SkipWithError("the scan was not recognised");
    }
    record(state, "recognition, Nimbrel", seconds, 1);
}

void recognitionTesseract(benchmark::State &state)
{
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // Each iteration starts the program anew, so loading the language data counts here, while
        // recognitionNimbrel() leaves it out.
        runTool(QStringLiteral("tesseract"), {data->scanPng, QStringLiteral("-"), QStringLiteral("-l"), languages});
        seconds += elapsedSeconds(start);
    }
    record(state, "recognition, tesseract", seconds, 1);
}

// Prints nothing unless both sides were recorded, as when a filter left one out; looking up a
// missing key would also insert a zero and divide by it. "text layer, pdftotext" is cut to
// "pdftotext". A ratio below 1 means Nimbrel was faster: 4 ms against 8 ms gives 0.50.
void printRatio(const char *row, const std::string &ours, const std::string &reference)
{
    if (!secondsPerItem.count(ours) || !secondsPerItem.count(reference))
        return;
    std::printf("%-36s Nimbrel %8.2f ms   %-10s %8.2f ms   ratio %.2f\n", row, secondsPerItem[ours] * 1000,
                reference.substr(reference.find(", ") + 2).c_str(), secondsPerItem[reference] * 1000,
                secondsPerItem[ours] / secondsPerItem[reference]);
}

}

BENCHMARK(textLayerNimbrel)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(textLayerInProcess)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(textLayerPdftotext)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(recognitionNimbrel)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(recognitionTesseract)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char **argv)
{
    // Tesseract's OpenMP reads its thread limit at load time; the app's
    // helpers run with 1, and so must this program.
    if (qgetenv("OMP_THREAD_LIMIT") != "1") {
        setenv("OMP_THREAD_LIMIT", "1", 1);
        // Restarts this program with the same arguments. The variable is 1 the second time, so it
        // happens once; execv returns only if it fails, and the run then goes on in this process.
        execv("/proc/self/exe", argv);
    }
    // Must precede the application object, which picks its platform when constructed. Offscreen
    // needs no display; a value already set wins.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!qEnvironmentVariableIsSet("NIMBREL_READER_HELPER"))
        qputenv("NIMBREL_READER_HELPER", NIMBREL_READER_HELPER_PATH);
    // Before the documents are written, since drawing text with fonts needs the application
    // object.
    QGuiApplication app(argc, argv);
    Data d;
    writeDocuments(d);
    data = &d;

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("\nper item, mean of the runs above:\n");
    // The names must match those given to record() letter for letter, or the row is silently left
    // out.
    printRatio("text layer of a PDF", "text layer, Nimbrel", "text layer, pdftotext");
    printRatio("  (same, without the helper)", "text layer, in process", "text layer, pdftotext");
    printRatio("text recognition of a first page", "recognition, Nimbrel", "recognition, tesseract");
    data = nullptr;
    return 0;
}
