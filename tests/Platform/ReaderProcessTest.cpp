#include "Platform/ReaderProcess.h"

#include "DocumentFixtures.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <optional>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <thread>
#include <vector>

namespace {

const QString invoiceText = QStringLiteral("Vodafone GmbH\nRechnung Nr. 4711\nRechnungsdatum: 12.03.2024");

// The memory caps a running process lives under, in bytes: the kernel's
// address-space limit, and the resident limit its sanitizer was started with.
struct MemoryCaps
{
    std::optional<qint64> addressSpace;
    std::optional<qint64> resident;
};

MemoryCaps memoryCaps(pid_t pid)
{
    MemoryCaps caps;
    rlimit limit{};
    if (prlimit(pid, RLIMIT_AS, nullptr, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        caps.addressSpace = qint64(limit.rlim_cur);
    QFile environment(QStringLiteral("/proc/%1/environ").arg(pid));
    if (!environment.open(QIODevice::ReadOnly))
        return caps;
    for (const QByteArray &entry : environment.readAll().split('\0')) {
        if (!entry.startsWith("ASAN_OPTIONS="))
            continue;
        // The last setting of a flag is the one the sanitizer keeps; 0 is none.
        for (const QByteArray &flag : entry.mid(13).replace(',', ':').replace(' ', ':').split(':')) {
            if (flag.startsWith("hard_rss_limit_mb=")) {
                const qint64 mb = flag.mid(18).toLongLong();
                caps.resident = mb > 0 ? std::optional(mb << 20) : std::nullopt;
            }
        }
    }
    return caps;
}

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

// The helpers read behind the window's thread, as the background threads do.
TEST_F(ReaderProcessTest, TheHelperGivesWayToTheWindow)
{
    ReaderProcess reader;
    expectGoodText(reader.read(good));
    errno = 0;
    const int ours = getpriority(PRIO_PROCESS, static_cast<id_t>(getpid()));
    const int helper = getpriority(PRIO_PROCESS, static_cast<id_t>(reader.helperPid()));
    ASSERT_EQ(errno, 0);
    EXPECT_EQ(helper, std::min(ours + 10, 19));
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

// On a busy machine a document can take longer than the time limit while the
// helper works on it all along: only a helper that sits idle counts as hung.
TEST_F(ReaderProcessTest, AHelperStillWorkingPastTheTimeLimitIsLeftToFinish)
{
    ReaderProcess::Options options;
    options.timeLimit = std::chrono::seconds(2);
    options.environment = {QStringLiteral("NIMBREL_READER_FAULT=busy:slow")};
    ReaderProcess reader(options);
    expectGoodText(reader.read(copyAs(QStringLiteral("slow.pdf"))));
}

// A helper below other programs can wait for a core past the time limit
// while it works; waiting to run is not hanging. Here it shares one core
// with three threads of normal priority that spin for a few time limits.
TEST_F(ReaderProcessTest, AHelperWaitingForACoreIsLeftToFinish)
{
    cpu_set_t mine;
    ASSERT_EQ(sched_getaffinity(0, sizeof mine, &mine), 0);
    int core = 0;
    while (core < CPU_SETSIZE && !CPU_ISSET(core, &mine))
        ++core;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(core, &one);

    std::vector<std::thread> spinners;
    for (int i = 0; i < 3; ++i) {
        spinners.emplace_back([&] {
            sched_setaffinity(0, sizeof one, &one);
            const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(2500);
            while (std::chrono::steady_clock::now() < end) {
            }
        });
    }
    std::optional<ExtractedText> text;
    std::thread reading([&] {
        // The helper starts on this thread's core.
        sched_setaffinity(0, sizeof one, &one);
        ReaderProcess::Options options;
        options.timeLimit = std::chrono::seconds(1);
        options.environment = {QStringLiteral("NIMBREL_READER_FAULT=busy:slow")};
        ReaderProcess reader(options);
        text = reader.read(copyAs(QStringLiteral("slow.pdf")));
    });
    reading.join();
    for (std::thread &spinner : spinners)
        spinner.join();
    expectGoodText(text);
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

TEST_F(ReaderProcessTest, PoolReadsSideBySideAndACrashCostsOnlyItsFile)
{
    ReaderPool::Options options;
    options.capacity = 3;
    options.reader.environment = {QStringLiteral("NIMBREL_READER_FAULT=crash:poison")};
    ReaderPool pool(options);

    QStringList paths;
    for (int i = 0; i < 8; ++i)
        paths << copyAs(i == 5 ? QStringLiteral("poison.pdf") : QStringLiteral("doc%1.pdf").arg(i));
    std::vector<std::optional<ExtractedText>> results(std::size_t(paths.size()));
    std::atomic<int> mostHelpers = 0;
    std::vector<std::thread> threads;
    for (qsizetype i = 0; i < paths.size(); ++i) {
        threads.emplace_back([&, i] {
            results[std::size_t(i)] = pool.read(paths[i]);
            int seen = mostHelpers;
            while (seen < pool.helperCount() && !mostHelpers.compare_exchange_weak(seen, pool.helperCount())) {
            }
        });
    }
    for (std::thread &t : threads)
        t.join();

    for (qsizetype i = 0; i < paths.size(); ++i) {
        SCOPED_TRACE(paths[i].toStdString());
        if (i == 5)
            EXPECT_FALSE(results[std::size_t(i)].has_value());
        else
            expectGoodText(results[std::size_t(i)]);
    }
    EXPECT_GE(mostHelpers, 1);
    EXPECT_LE(mostHelpers, 3) << "never more helpers than the capacity";
    expectGoodText(pool.read(good));
}

// Reads queue for the helpers; one whose caller gives up while it waits
// (its run was cancelled or replaced) leaves without reading, while another
// waiting beside it reads once the helper is free.
TEST_F(ReaderProcessTest, AReadGivenUpWhileWaitingForAHelperReadsNothing)
{
    ReaderPool::Options options;
    options.capacity = 1;
    options.reader.timeLimit = std::chrono::milliseconds(1500);
    options.reader.environment = {QStringLiteral("NIMBREL_READER_FAULT=hang:stuck")};
    ReaderPool pool(options);

    std::optional<ExtractedText> stuck, givenUp, kept;
    std::thread first([&] { stuck = pool.read(copyAs(QStringLiteral("stuck.pdf"))); });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (pool.helperCount() == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    ASSERT_EQ(pool.helperCount(), 1) << "the only helper is taken";

    std::atomic<bool> cancelled = false;
    std::thread second([&] { givenUp = pool.read(good, [&] { return cancelled.load(); }); });
    std::thread third([&] { kept = pool.read(copyAs(QStringLiteral("kept.pdf")), [] { return false; }); });
    cancelled = true;
    first.join();
    second.join();
    third.join();

    EXPECT_FALSE(stuck.has_value()) << "the hung helper ran out of time";
    EXPECT_FALSE(givenUp.has_value()) << "a read given up on reads nothing";
    expectGoodText(kept);
}

TEST_F(ReaderProcessTest, IdleHelpersLeave)
{
    ReaderPool::Options options;
    options.capacity = 2;
    options.idleLimit = std::chrono::milliseconds(300);
    ReaderPool pool(options);
    expectGoodText(pool.read(good));
    EXPECT_EQ(pool.helperCount(), 1) << "kept for the next document";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (pool.helperCount() > 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(pool.helperCount(), 0);
    expectGoodText(pool.read(good)); // a new helper starts when needed
}

TEST_F(ReaderProcessTest, TheHelperRunsUnderItsMemoryLimit)
{
    // A few hundred MB by default: enough for a page, far from the machine's memory.
    EXPECT_GE(ReaderProcess::defaultMemoryLimit(), qint64(256) << 20);
    EXPECT_LE(ReaderProcess::defaultMemoryLimit(), qint64(1) << 30);

    for (const qint64 limit : {ReaderProcess::defaultMemoryLimit(), qint64(400) << 20}) {
        SCOPED_TRACE(limit);
        ReaderProcess::Options options;
        options.memoryLimit = limit;
        ReaderProcess reader(options);
        expectGoodText(reader.read(good));
        const MemoryCaps caps = memoryCaps(reader.helperPid());
        // Whichever cap applies in this build, none lets the helper grow past
        // the limit, and none is so tight that an ordinary read could fail.
        ASSERT_TRUE(caps.addressSpace || caps.resident) << "the helper runs without a memory cap";
        for (const std::optional<qint64> &cap : {caps.addressSpace, caps.resident}) {
            if (!cap)
                continue;
            EXPECT_LE(*cap, limit);
            EXPECT_GE(*cap, limit / 2);
        }
    }
}

TEST(ReaderPoolCapacity, FollowsCoresAndMemory)
{
    constexpr qint64 helper = ReaderPool::memoryPerHelper;
    const struct {
        int cores;
        qint64 available;
        int capacity;
    } cases[] = {
        {8, -1, 8},             // memory unknown: one per core
        {8, 64 * helper, 8},    // plenty of memory
        {8, 3 * helper + 1, 3}, // memory for three
        {8, helper / 2, 1},     // short of memory: still one
        {0, -1, 1},             // no core count
        {1, 0, 1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ReaderPool::capacityFor(c.cores, c.available), c.capacity) << c.cores << " " << c.available;
    EXPECT_GT(ReaderPool::availableMemory(), 0) << "read from /proc/meminfo";
    EXPECT_GE(ReaderPool::shared().capacity(), 1);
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
