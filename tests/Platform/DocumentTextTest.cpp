#include "Platform/DocumentText.h"

#include "Platform/ReaderProcess.h"
#include "Services/InvoiceReader.h"

#include "DocumentFixtures.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(DocumentText, TextLayerNeedsFortyVisibleCharacters)
{
    const QString nineteen = QStringLiteral("abcdefghij klmnopqrs");
    const struct {
        const char *name;
        QString text;
        bool usable;
    } cases[] = {
        {"empty", QString(), false},
        {"39 among spaces and breaks", nineteen + QStringLiteral("\n\t") + nineteen + QStringLiteral("\r\nX\n"), false},
        {"40", nineteen + QStringLiteral("\n") + nineteen + QStringLiteral("XY\n"), true},
        {"no-break spaces are white space", QString(39, QLatin1Char('x')) + QString(20, QChar(0x00A0)), false},
        {"a letter with a combining accent is one character", QString(QStringLiteral("e\u0301")).repeated(39), false},
        {"40 accented letters", QString(QStringLiteral("e\u0301")).repeated(40), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DocumentText::hasUsableTextLayer(c.text), c.usable);
    }
}

class DocumentTextTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { DocumentFixtures::useBuiltReaderHelper(); }
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString path(const char *name) const { return dir.filePath(QString::fromUtf8(name)); }
    // Through the helper, which runs the same extraction with Tesseract
    // limited to one thread, as the app does.
    std::optional<ExtractedText> extract(const QString &file) { return reader.read(file); }

    QTemporaryDir dir;
    ReaderProcess reader;
};

TEST_F(DocumentTextTest, CollectsTheTextLayerOfTheFirstThreePages)
{
    const QString file = path("pages.pdf");
    DocumentFixtures::writeTextPdf(file, {QStringLiteral("Erste Seite der Rechnung"), QStringLiteral("Zweite Seite mit Summe"),
                                          QStringLiteral("Dritte Seite AGB"), QStringLiteral("Vierte Seite Anhang")});
    const auto text = extract(file);
    ASSERT_TRUE(text.has_value());
    EXPECT_FALSE(text->ocrConfidence.has_value());
    const qsizetype first = text->text.indexOf(QStringLiteral("Erste Seite"));
    const qsizetype second = text->text.indexOf(QStringLiteral("Zweite Seite"));
    const qsizetype third = text->text.indexOf(QStringLiteral("Dritte Seite"));
    EXPECT_GE(first, 0);
    EXPECT_GT(second, first);
    EXPECT_GT(third, second);
    EXPECT_FALSE(text->text.contains(QStringLiteral("Vierte")));
    EXPECT_TRUE(text->text.endsWith(QLatin1Char('\n')));
}

TEST_F(DocumentTextTest, FilesThatCannotBeReadGiveNothing)
{
    DocumentFixtures::writeEncryptedPdf(path("locked.pdf"));

    DocumentFixtures::writeTextPdf(path("whole.pdf"), {QStringLiteral("Vodafone GmbH Rechnung vom 12.03.2024 Seite eins")});
    QFile whole(path("whole.pdf"));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    QFile truncated(path("truncated.pdf"));
    ASSERT_TRUE(truncated.open(QIODevice::WriteOnly));
    truncated.write(bytes.left(bytes.size() / 3));
    truncated.close();

    QFile notPdf(path("notes.pdf"));
    ASSERT_TRUE(notPdf.open(QIODevice::WriteOnly));
    notPdf.write("These are plain notes with more than forty characters, not a PDF at all.\n");
    notPdf.close();

    for (const char *name : {"locked.pdf", "truncated.pdf", "notes.pdf", "missing.pdf"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(extract(path(name)).has_value());
    }
    EXPECT_TRUE(extract(path("whole.pdf")).has_value()) << "the untruncated file reads";
}

TEST_F(DocumentTextTest, FilesOverThirtyMillionBytesAreNotOpened)
{
    const QString pdf = path("padded.pdf");
    DocumentFixtures::writeTextPdf(pdf, {QStringLiteral("Telekom Deutschland GmbH Rechnung vom 12.03.2024")});
    const struct {
        qint64 size;
        bool read;
    } cases[] = {{30'000'000, true}, {30'000'001, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.size);
        // Trailing white space after the end of a PDF does not stop it opening.
        QFile file(pdf);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.seek(file.size()));
        file.write(QByteArray(c.size - file.size(), ' '));
        file.close();
        ASSERT_EQ(QFileInfo(pdf).size(), c.size);
        EXPECT_EQ(DocumentText::isSmallEnough(pdf), c.read);
        EXPECT_EQ(extract(pdf).has_value(), c.read);
    }
}

TEST_F(DocumentTextTest, SparseTextLayerFallsBackToTheFirstPage)
{
    // Text only on page 4: the first three pages give nothing, and the
    // blank first page has nothing to recognise.
    DocumentFixtures::writePdfWithTextOnPage(path("late.pdf"), 5, 3,
                                             QStringLiteral("Rechnung der Telekom vom 12.03.2024 mit Nummer 4711"));
    EXPECT_FALSE(extract(path("late.pdf")).has_value());

    DocumentFixtures::writeImagePdf(path("blank.pdf"), {});
    EXPECT_FALSE(extract(path("blank.pdf")).has_value());

    DocumentFixtures::writeImagePdf(path("scan.pdf"), {QStringLiteral("Invoice from Vodafone"), QStringLiteral("Total 42.00 EUR")});
    const auto scanned = extract(path("scan.pdf"));
    ASSERT_TRUE(scanned.has_value());
    ASSERT_TRUE(scanned->ocrConfidence.has_value());
    EXPECT_GT(*scanned->ocrConfidence, 0.0);
    EXPECT_LE(*scanned->ocrConfidence, 1.0);
    const DocumentRead read = InvoiceReader::parse(*scanned);
    EXPECT_EQ(read.docType, DocType::invoice) << scanned->text.toStdString();
    EXPECT_EQ(read.vendor, QStringLiteral("Vodafone")) << scanned->text.toStdString();
}

}
