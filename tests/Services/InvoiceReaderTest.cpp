/*
 * Reads PDF files made on the spot and checks what InvoiceReader finds in them, so the way from
 * file to text to findings is covered as one. The suite calls useBuiltReaderHelper once, then each
 * fixture test writes its files into a temporary directory of its own before reading them back.
 * The last test has no files and hands text straight to InvoiceReader::parse.
 */
#include "Services/InvoiceReader.h"

#include "DocumentFixtures.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class InvoiceReaderTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { DocumentFixtures::useBuiltReaderHelper(); }
    // A fatal failure here makes gtest skip the test body, so no file is written without a valid
    // directory.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString path(const char *name) const { return dir.filePath(QString::fromUtf8(name)); }

    QTemporaryDir dir;
};

struct ReadCase {
    const char *name;
    bool scanned;
    QStringList lines;
    TextSource source;
    DocType type;
    QString vendor;
    QDate date;
};

TEST_F(InvoiceReaderTest, FindsTypeDateAndSenderInTextLayersAndScans)
{
    // Each row has a due date 14 days after the document date, which must not be taken instead.
    const ReadCase cases[] = {
        {"text layer", false,
         {QStringLiteral("Vodafone GmbH"), QStringLiteral("Rechnung Nr. 4711"), QStringLiteral("Rechnungsdatum: 12.03.2024"),
          QStringLiteral("Fällig am: 26.03.2024")},
         TextSource::textLayer, DocType::invoice, QStringLiteral("Vodafone"), QDate(2024, 3, 12)},
        {"English scan", true,
         {QStringLiteral("Spotify AB"), QStringLiteral("Receipt"), QStringLiteral("Date of issue: 3 March 2024"),
          QStringLiteral("Payment due: 17 March 2024")},
         TextSource::ocr, DocType::receipt, QStringLiteral("Spotify"), QDate(2024, 3, 3)},
        {"German scan with umlauts", true,
         {QStringLiteral("Deutsche Telekom AG"), QStringLiteral("Rechnung für Jürgen Müller"),
          QStringLiteral("Rechnungsdatum: 12. März 2024"), QStringLiteral("Fällig am: 26. März 2024")},
         TextSource::ocr, DocType::invoice, QStringLiteral("Telekom"), QDate(2024, 3, 12)},
    };
    for (const ReadCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = path(c.name) + QStringLiteral(".pdf");
        if (c.scanned)
            DocumentFixtures::writeImagePdf(file, c.lines);
        else
            DocumentFixtures::writeTextPdf(file, {c.lines.join(QLatin1Char('\n'))});

        const std::optional<DocumentRead> read = InvoiceReader::read(file);
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->source, c.source);
        EXPECT_EQ(read->docType, c.type);
        // Only low is ruled out, since the recognition confidence of a scan can decide between
        // high and medium.
        EXPECT_NE(read->confidence, Confidence::low) << read->summary.toStdString();
        EXPECT_EQ(read->vendor, c.vendor) << read->summary.toStdString();
        ASSERT_TRUE(read->date.has_value()) << read->summary.toStdString();
        EXPECT_EQ(read->date->date(), c.date);
        EXPECT_TRUE(read->summary.startsWith(rawValue(c.source)));
    }
}

TEST_F(InvoiceReaderTest, UnreadableFilesGiveNoRead)
{
    DocumentFixtures::writeEncryptedPdf(path("locked.pdf"));
    EXPECT_FALSE(InvoiceReader::read(path("locked.pdf")).has_value());
    // Nothing creates missing.pdf: path only joins names, so this is a file that does not exist.
    EXPECT_FALSE(InvoiceReader::read(path("missing.pdf")).has_value());
}

// A suite name of its own is needed, because gtest does not allow TEST and TEST_F in one suite.
// The text has a sender, a labelled date and a type, so the grade falls to medium only through the
// 0.5.
TEST(InvoiceReaderParse, TextSourceFollowsTheRecognitionConfidence)
{
    const QString text = QStringLiteral("Telekom Rechnung\nDatum: 03.03.2024");
    const DocumentRead layer = InvoiceReader::parse({text, std::nullopt});
    EXPECT_EQ(layer.source, TextSource::textLayer);
    EXPECT_EQ(layer.confidence, Confidence::high);
    const DocumentRead unsure = InvoiceReader::parse({text, 0.5});
    EXPECT_EQ(unsure.source, TextSource::ocr);
    EXPECT_EQ(unsure.confidence, Confidence::medium);
}

}
