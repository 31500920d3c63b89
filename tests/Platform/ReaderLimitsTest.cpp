// A document may ask the reader for gigabytes or for minutes of work: the
// helper's own limits end such a read as "no result", and the next document
// reads normally in a fresh helper.
#include "Platform/ReaderProcess.h"

#include "DocumentFixtures.h"
#include "HostilePdfs.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/resource.h>

namespace {

const QString invoiceText = QStringLiteral("Vodafone GmbH\nRechnung Nr. 4711\nRechnungsdatum: 12.03.2024");

void expectGoodText(const std::optional<ExtractedText> &text)
{
    ASSERT_TRUE(text.has_value());
    EXPECT_TRUE(text->text.contains(QStringLiteral("Rechnungsdatum"))) << text->text.toStdString();
}

// The CPU time a running process may still reach, in seconds.
std::optional<qint64> cpuSoftLimit(pid_t pid)
{
    rlimit limit{};
    if (prlimit(pid, RLIMIT_CPU, nullptr, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return std::nullopt;
    return qint64(limit.rlim_cur);
}

TEST(ReaderLimits, HostileDocumentsEndAsNoResultAndTheNextOneReads)
{
#ifdef NIMBREL_PLAIN_READER_HELPER_PATH
    // The app's own helper, held by an address-space limit: the peak checked
    // below is then a hard bound, not the polled one of a sanitized helper.
    qputenv("NIMBREL_READER_HELPER", NIMBREL_PLAIN_READER_HELPER_PATH);
    const bool sanitizedHelper = false;
#else
    DocumentFixtures::useBuiltReaderHelper();
    const bool sanitizedHelper = ReaderProcess::helperIsSanitized;
#endif
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString good = dir.filePath(QStringLiteral("good.pdf"));
    DocumentFixtures::writeTextPdf(good, {invoiceText});
    const QString nested = dir.filePath(QStringLiteral("nested-states.pdf"));
    HostilePdfs::writeNestedStates(nested);
    const QString bomb = dir.filePath(QStringLiteral("inflation-bomb.pdf"));
    HostilePdfs::writeInflationBomb(bomb);
    EXPECT_LT(QFile(nested).size(), 4096);
    EXPECT_LT(QFile(bomb).size(), 2 << 20);

    ReaderProcess::Options options;
    // Far beyond what the helper's limits allow: only they can end these reads.
    options.timeLimit = std::chrono::minutes(10);
    // Room for an ordinary read, reached sooner by the hostile ones.
    options.memoryLimit = qint64(512) << 20;
    options.sanitizedHelper = sanitizedHelper;
    ReaderProcess reader(options);
    expectGoodText(reader.read(good));
    const pid_t first = reader.helperPid();
    ASSERT_GT(first, 0);
    const auto cpu = cpuSoftLimit(first);
    ASSERT_TRUE(cpu);
    EXPECT_LE(*cpu, options.cpuLimit.count() + 2) << "a fresh helper gets one document's CPU time";

    for (const QString &hostile : {nested, bomb}) {
        SCOPED_TRACE(hostile.toStdString());
        const pid_t before = reader.helperPid();
        EXPECT_FALSE(reader.read(hostile).has_value());
        EXPECT_EQ(reader.helperPid(), 0) << "the helper that ran out was ended";
        EXPECT_NE(kill(before, 0), 0) << "and reaped";
        expectGoodText(reader.read(good));
    }

    // Every helper this test started has been reaped: none grew past its limit.
    rusage children{};
    ASSERT_EQ(getrusage(RUSAGE_CHILDREN, &children), 0);
    EXPECT_LE(qint64(children.ru_maxrss) * 1024, options.memoryLimit);
}

}
