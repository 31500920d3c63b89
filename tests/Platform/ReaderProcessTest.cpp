#include "Platform/ReaderProcess.h"

#include "DocumentFixtures.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <thread>

namespace {

const QString invoiceText = QStringLiteral("Vodafone GmbH\nRechnung Nr. 4711\nRechnungsdatum: 12.03.2024");

class ReaderProcessTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { DocumentFixtures::useBuiltReaderHelper(); }

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        good = dir.filePath(QStringLiteral("good.pdf"));
        DocumentFixtures::writeTextPdf(good, {invoiceText});
    }

    // A readable copy of the good document under another name.
    QString copyAs(const QString &name)
    {
        const QString path = dir.filePath(name);
        QFile::copy(good, path);
        return path;
    }

    static void expectGoodText(const std::optional<ExtractedText> &text)
    {
        ASSERT_TRUE(text.has_value());
        EXPECT_TRUE(text->text.contains(QStringLiteral("Rechnungsdatum"))) << text->text.toStdString();
        EXPECT_FALSE(text->ocrConfidence.has_value());
    }

    QTemporaryDir dir;
    QString good;
};

TEST_F(ReaderProcessTest, ReadsOneDocumentAfterAnother)
{
    ReaderProcess reader;
    expectGoodText(reader.read(good));
    const pid_t pid = reader.helperPid();
    EXPECT_GT(pid, 0);
    expectGoodText(reader.read(copyAs(QStringLiteral("second.pdf"))));
    EXPECT_EQ(reader.helperPid(), pid) << "one helper serves many documents";
    EXPECT_FALSE(reader.read(dir.filePath(QStringLiteral("missing.pdf"))).has_value());
}

TEST_F(ReaderProcessTest, ACrashOrHangCostsOnlyThatDocument)
{
    const struct {
        const char *fault;
        std::chrono::milliseconds timeLimit;
    } cases[] = {
        {"crash:poison", std::chrono::seconds(30)},
        {"hang:poison", std::chrono::seconds(5)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fault);
        ReaderProcess::Options options;
        options.timeLimit = c.timeLimit;
        options.environment = {QStringLiteral("NIMBREL_READER_FAULT=") + QString::fromUtf8(c.fault)};
        ReaderProcess reader(options);
        expectGoodText(reader.read(good));
        const pid_t before = reader.helperPid();
        ASSERT_GT(before, 0);

        EXPECT_FALSE(reader.read(copyAs(QStringLiteral("poison.pdf"))).has_value());
        EXPECT_EQ(reader.helperPid(), 0) << "the failed helper is gone";
        EXPECT_NE(kill(before, 0), 0) << "and reaped";

        expectGoodText(reader.read(copyAs(QStringLiteral("after.pdf"))));
        EXPECT_GT(reader.helperPid(), 0);
        QFile::remove(dir.filePath(QStringLiteral("poison.pdf")));
        QFile::remove(dir.filePath(QStringLiteral("after.pdf")));
    }
}

TEST_F(ReaderProcessTest, AHelperKilledBetweenDocumentsIsReplaced)
{
    ReaderProcess reader;
    expectGoodText(reader.read(good));
    const pid_t pid = reader.helperPid();
    ASSERT_GT(pid, 0);
    kill(pid, SIGKILL);
    // Wait until it is dead, leaving it for the reader to find and reap.
    siginfo_t info{};
    ASSERT_EQ(waitid(P_PID, id_t(pid), &info, WEXITED | WNOWAIT), 0);
    expectGoodText(reader.read(good));
    EXPECT_NE(reader.helperPid(), pid);
}

TEST_F(ReaderProcessTest, TheHelperOutlivesTheThreadThatStartedIt)
{
    // Reads run on pooled threads that come and go; the helper must stay.
    ReaderProcess reader;
    std::thread([&] { expectGoodText(reader.read(good)); }).join();
    const pid_t pid = reader.helperPid();
    expectGoodText(reader.read(good));
    EXPECT_EQ(reader.helperPid(), pid);
}

TEST_F(ReaderProcessTest, AMissingHelperGivesNoResult)
{
    ReaderProcess::Options options;
    options.helperPath = dir.filePath(QStringLiteral("no-such-helper"));
    ReaderProcess reader(options);
    EXPECT_FALSE(reader.read(good).has_value());
    EXPECT_EQ(reader.helperPid(), 0);
}

TEST(ReaderProtocol, RepliesSurviveTheRoundTrip)
{
    const std::optional<ExtractedText> replies[] = {
        std::nullopt,
        ExtractedText{QStringLiteral("text layer\n"), std::nullopt},
        ExtractedText{QStringLiteral("Rechnung über 12 € für Jürgen 🧾\n"), std::nullopt},
        ExtractedText{QStringLiteral("recognised"), 0.7},
        ExtractedText{QString(), 0.0},
    };
    for (const auto &reply : replies)
        EXPECT_EQ(ReaderProcess::decodeReply(ReaderProcess::encodeReply(reply)), reply);

    const QByteArray malformed[] = {QByteArray(), QByteArray("\x07", 1), QByteArray("\x02short", 6)};
    for (const QByteArray &payload : malformed)
        EXPECT_FALSE(ReaderProcess::decodeReply(payload).has_value());
}

}
