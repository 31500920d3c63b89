#include "Services/FileScanner.h"

#include <gtest/gtest.h>

namespace {

struct NameCase {
    const char *name;
    bool defaultName;
    bool versionName;
};

// Names as they turn up in Downloads and on Desktops; the flags a user would
// expect for each.
const NameCase nameCases[] = {
    {"IMG_1234.JPG", true, false},
    {"img_0042.heic", true, false},
    {"IMG_1234 (1).JPG", true, true},
    {"PXL_20240131_142501123.jpg", true, false},
    {"DSC-0012~2.jpg", true, false},
    {"IMG_12.jpg", true, false}, // too short for a camera, still a generic word
    {"IMG_1234 beach.jpg", false, false},
    {"20240131_142501.jpg", true, false},
    {"Scan.pdf", true, false},
    {"Scanned Document 3.pdf", true, false},
    {"Scanner manual.pdf", false, false},
    {"Screenshot 2024-01-31 at 10.15.02.png", true, false},
    {"Screen Recording (2).mov", true, true},
    {"Bildschirmfoto.png", true, false},
    {"WhatsApp Image 2024-01-02 at 10.00.00.jpeg", true, false},
    {"WhatsApp Imagery.jpeg", false, false}, // \b needs a word boundary
    {"Untitled.txt", true, false},
    {"Untitledness.txt", false, false},
    {"Sans titre 4.odt", true, false},
    {"download (3).pdf", true, true},
    {"New Document 12.docx", true, false},
    {"document copy.pdf", true, true},
    {"Dokument Kopie 2.pdf", true, true},
    {"3f2504e0-4f89-11d3-9a0c-0305e82c3301.png", true, false},
    {"0123456789abcdef01234567.bin", true, false},
    {"2024 01 31.pdf", true, false},
    {"Budget copy 2.xlsx", false, true},
    {"Copy of budget.xlsx", false, true},
    {"Kopie von Brief.docx", false, true},
    {"Report final final.docx", false, true},
    {"Report_FINAL.docx", false, true},
    {"finalist.docx", false, false},
    {"Plan-neu.pdf", false, true},
    {"newsletter.pdf", false, false},
    {"(1).pdf", false, true}, // removing (1) leaves nothing to match
    {"Notes (12)", false, true},
    {"Holiday.pdf", false, false},
    // A no-break space before the counter is white space too.
    {"IMG_4031\u00a0(2).jpg", true, true},
    // Digits beyond ASCII still count as digits.
    {"IMG_\u0661\u0662\u0663.jpg", true, false},
    // The copy marks of Linux programs: the file manager's and wget's.
    {"notes (copy).txt", false, true},
    {"notes (another copy).txt", false, true},
    {"notes (3rd copy).txt", false, true},
    {"notes (21st copy).txt", false, true},
    {"notes (copy 2).txt", false, true},
    {"IMG_1234 (copy).jpg", true, true},
    {"IMG_1234 (4th copy).jpg", true, true},
    {"report.pdf.1", false, true},
    {"IMG_1234.JPG.2", true, true},
    {"(copy).txt", false, false}, // nothing before the mark
    {"notes (copycat).txt", false, false},
    {"ls.1", false, false},       // a manual page, no copy of anything
    {"tool-1.2.3", false, false}, // version numbers are no copy marks
    {"film.mkv.001", false, false}, // nor the parts of a split archive
};

TEST(FileScannerNames, FlagsFollowTheNameRules)
{
    for (const NameCase &c : nameCases) {
        const QString name = QString::fromUtf8(c.name);
        EXPECT_EQ(FileScanner::hasDefaultName(name), c.defaultName) << c.name;
        EXPECT_EQ(FileScanner::isVersionName(name), c.versionName) << c.name;
    }
}

TEST(FileScannerNames, StemIsNfcWithoutExtensionAndTrimmed)
{
    const struct {
        QString name;
        QString stem;
    } cases[] = {
        {QStringLiteral("Report.pdf"), QStringLiteral("Report")},
        {QStringLiteral("archive.tar.gz"), QStringLiteral("archive.tar")},
        {QStringLiteral("README"), QStringLiteral("README")},
        {QStringLiteral(".pdf"), QStringLiteral(".pdf")},
        {QStringLiteral(" \tnotes \t.txt"), QStringLiteral("notes")},
        {QStringLiteral("line\n.txt"), QStringLiteral("line\n")}, // line breaks are not trimmed
        {QStringLiteral("Cafe\u0301 menu.pdf"), QStringLiteral("Caf\u00e9 menu")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FileScanner::nfcStem(c.name), c.stem) << c.name.toStdString();
    EXPECT_EQ(FileScanner::nfcStem(QStringLiteral("Cafe\u0301.pdf")),
              FileScanner::nfcStem(QStringLiteral("Caf\u00e9.pdf")));
}

TEST(FileScannerNames, BaseStemDropsOneCounterAndOneCopySuffix)
{
    EXPECT_EQ(FileScanner::baseStem(QStringLiteral("IMG_1 copy (2).png")), QStringLiteral("IMG_1"));
    EXPECT_EQ(FileScanner::baseStem(QStringLiteral("Plan Kopie 3.pdf")), QStringLiteral("Plan"));
    EXPECT_EQ(FileScanner::baseStem(QStringLiteral("a (1) (2).pdf")), QStringLiteral("a (1)"));
    EXPECT_EQ(FileScanner::baseStem(QStringLiteral("IMG_1 (another copy).png")), QStringLiteral("IMG_1"));
    EXPECT_EQ(FileScanner::baseStem(QStringLiteral("report.pdf.1")), QStringLiteral("report"));
}

TEST(FileScannerNames, KindFollowsRuleOrder)
{
    const struct {
        const char *name;
        FileKind kind;
    } cases[] = {
        {"Screenshot 2024-01-31 at 10.15.02.png", FileKind::screenshot},
        {"screen shot.JPG", FileKind::screenshot},
        {"Bildschirmfoto 2024.png", FileKind::screenshot},
        {"receipt.jpg", FileKind::photo}, // images are decided before invoice words
        {"IMG_1234 (1).JPG", FileKind::photo},
        {"Setup.PKG", FileKind::installer},
        {"ubuntu.iso", FileKind::installer},
        {"invoice.dmg", FileKind::installer},
        {"Rechnung 2024.pdf", FileKind::invoice},
        {"billing.docx", FileKind::invoice},
        {"notes.bill", FileKind::invoice}, // the extension counts too
        {"manual.pdf", FileKind::pdf},
        {"notes.key", FileKind::document},
        {"Budget copy 2.xlsx", FileKind::document},
        {"data.tsv", FileKind::document}, // a spreadsheet type the list lacks
        {"main.cpp", FileKind::document}, // text by type
        {"song.mp3", FileKind::other},
        {"README", FileKind::other},
        {"blob.zzqq", FileKind::other},
        // A numbered download is of its original's kind.
        {"report.pdf.1", FileKind::pdf},
        {"Rechnung.pdf.12", FileKind::invoice},
        {"photo.jpg.3", FileKind::photo},
        {"setup.deb.1", FileKind::installer},
        {"blob.zzqq.1", FileKind::document}, // no known type before the number: a manual page
    };
    for (const auto &c : cases)
        EXPECT_EQ(FileScanner::kind(QString::fromUtf8(c.name), std::nullopt), c.kind) << c.name;
}

TEST(FileScannerNames, GivenContentTypeWinsOverExtension)
{
    const FileTypes::ContentType image{QStringLiteral("image/png"), FileTypes::image};
    EXPECT_EQ(FileScanner::kind(QStringLiteral("invoice.pdf"), image), FileKind::photo);
}

TEST(FileScannerNames, PhrasesCountWithSingularOnlyForOne)
{
    EXPECT_EQ(phrase(FileKind::invoice, 1), QStringLiteral("1 invoice-like file"));
    EXPECT_EQ(phrase(FileKind::invoice, 0), QStringLiteral("0 invoice-like files"));
    EXPECT_EQ(phrase(FileKind::pdf, 2), QStringLiteral("2 other PDFs"));
    EXPECT_EQ(phrase(FileKind::other, 12000), QStringLiteral("12000 other files"));
    EXPECT_EQ(phrase(FileKind::screenshot, 1), QStringLiteral("1 screenshot"));
}

} // namespace
