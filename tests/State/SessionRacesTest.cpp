/*
 * Runs one job against whatever replaces it and checks both orders in which the two can finish.
 * World supplies a folder in which reading, photos and the search for copies each have something
 * to find. Each entry of raceCases starts a job, supersedes it and states what must hold during
 * and after; the single test body drives every entry through the executor by job id. The outdated
 * job stays in the executor's queue after being superseded, so the test can choose when it
 * finishes.
 */
#include "SessionFixtures.h"
#include "SessionSignalLog.h"

#include <QDir>

#include <gtest/gtest.h>

#include <functional>

// Every cancellable or replaceable run against whatever supersedes it, with
// the superseded run finishing first or last. The superseded run must change
// nothing and emit nothing when it finishes, whenever that is.

namespace {

// The numbers in the final checks come from these files: two PDFs give two reads, two JPGs give
// two photo records, and the two notes with equal content give one group of copies. Adding a file
// here can change them.
struct World : SessionWorld
{
    QString folder = path(QStringLiteral("Inbox"));
    QString other = path(QStringLiteral("Other"));

    World()
    {
        sessionWriteFile(folder + QStringLiteral("/scan-1.pdf"), "%PDF-1.4 not really");
        sessionWriteFile(folder + QStringLiteral("/Invoice_2024.pdf"), "%PDF-1.4 not really either");
        sessionWriteFile(folder + QStringLiteral("/IMG_0001.JPG"), "no exif");
        sessionWriteFile(folder + QStringLiteral("/IMG_0002.JPG"), "no exif either");
        sessionWriteFile(folder + QStringLiteral("/notes.txt"), "same content");
        sessionWriteFile(folder + QStringLiteral("/notes copy.txt"), "same content");
        // Outside the first scan, so that a second scan covering it differs visibly: two folders
        // in the summary instead of one.
        sessionWriteFile(other + QStringLiteral("/todo.txt"), "x");
        startScanned({folder});
    }

    // Opens the preview; returns the ids of the reading, photo and duplicate jobs.
    QList<int> openPreview()
    {
        // Job ids rise by one, so the jobs queued by opening the folder are those after this
        // value. The cases rely on their order: index 0 is the reading, 1 the photos, 2 the
        // copies. A change in the order in which the session starts its jobs would make them pick
        // the wrong run.
        const int before = h.executor->lastId();
        s->selectOrganizeFolder(s->summary()->folders.first());
        QList<int> ids;
        for (int id = before + 1; id <= h.executor->lastId(); ++id)
            ids.append(id);
        return ids;
    }
};

// Whether the superseded job finishes while the newer work is still waiting, or after all of it is
// done.
enum class Order { staleFirst, staleLast };

struct RaceCase
{
    // Becomes part of the generated test name, so it may hold only letters, digits and
    // underscores, and no two entries may share one.
    const char *name;
    // Starts the run that will be superseded; returns its pending job id.
    std::function<int(World &)> start;
    // Must leave the first job in the queue, as the test checks, for otherwise there would be
    // nothing left to finish late.
    std::function<void(World &)> supersede;
    // Checked right after the superseded run finished first.
    std::function<void(World &)> whileNewerRuns;
    // Runs at the end of both orders, so it must state a result that does not depend on which job
    // finished first.
    std::function<void(World &)> finalState;
};

const RaceCase raceCases[] = {
    {"scanBySecondScan",
     [](World &w) {
         w.s->scan({w.folder});
         return w.h.executor->lastId();
     },
     [](World &w) { w.s->scan({w.folder, w.other}); },
     [](World &w) {
         // Finishing the old scan must neither end the scanning state nor publish its one-folder
         // result; the summary seen here is still the one from World's constructor.
         EXPECT_TRUE(w.s->isScanning()) << "the newest scan still runs";
         EXPECT_EQ(w.s->summary()->folders.size(), 1) << "the previous summary stays";
     },
     [](World &w) {
         EXPECT_FALSE(w.s->isScanning());
         ASSERT_EQ(w.s->summary()->folders.size(), 2);
         EXPECT_EQ(w.s->summary()->folders[1].url, w.other);
     }},
    {"readingByNewRun", [](World &w) { return w.openPreview().at(0); },
     [](World &w) { w.s->selectOrganizeFolder(w.s->summary()->folders.first()); },
     [](World &w) {
         EXPECT_TRUE(w.s->isReadingText());
         // The outdated read must not count towards the new run, which has its own total of two.
         EXPECT_EQ(w.s->readsDone(), 0);
     },
     [](World &w) {
         EXPECT_FALSE(w.s->isReadingText());
         EXPECT_EQ(w.s->readsTotal(), 2);
         EXPECT_EQ(w.s->readsDone(), 2);
     }},
    {"readingByOptionOff", [](World &w) { return w.openPreview().at(0); },
     [](World &w) {
         PlanOptions off = w.s->planOptions();
         off.readText = false;
         w.s->setPlanOptions(off);
     },
     [](World &w) { EXPECT_FALSE(w.s->isReadingText()); },
     [](World &w) {
         EXPECT_FALSE(w.s->isReadingText());
         EXPECT_EQ(w.s->readsDone(), 0);
         // Nothing was attempted, so switching back on queues both again.
         PlanOptions on = w.s->planOptions();
         // Had the dropped read been marked as attempted, the total here would be 1 instead of 2.
         on.readText = true;
         w.s->setPlanOptions(on);
         EXPECT_TRUE(w.s->isReadingText());
         EXPECT_EQ(w.s->readsTotal(), 2);
     }},
    {"readingByScan", [](World &w) { return w.openPreview().at(0); }, [](World &w) { w.s->scan({w.folder}); },
     [](World &w) { EXPECT_FALSE(w.s->isReadingText()); },
     [](World &w) {
         EXPECT_FALSE(w.s->isReadingText());
         EXPECT_TRUE(w.s->documentReads().isEmpty());
     }},
    {"photosByNewRun", [](World &w) { return w.openPreview().at(1); },
     [](World &w) { w.s->selectOrganizeFolder(w.s->summary()->folders.first()); },
     [](World &w) { EXPECT_TRUE(w.s->photoInfo().isEmpty()) << "a cancelled batch records nothing"; },
     [](World &w) { EXPECT_EQ(w.s->photoInfo().size(), 2); }},
    {"photosByScan", [](World &w) { return w.openPreview().at(1); }, [](World &w) { w.s->scan({w.folder}); },
     [](World &w) { EXPECT_TRUE(w.s->photoInfo().isEmpty()); },
     [](World &w) {
         // The scan also clears what the photos lead to, so there are no trips left either.
         EXPECT_TRUE(w.s->photoInfo().isEmpty());
         EXPECT_TRUE(w.s->trips().empty());
     }},
    {"duplicatesByNewSearch", [](World &w) { return w.openPreview().at(2); },
     [](World &w) { w.s->selectOrganizeFolder(w.s->summary()->folders.first()); },
     [](World &w) {
         // Two searches are under way, and the end of the old one must not switch off the flag
         // that belongs to the new one.
         EXPECT_TRUE(w.s->isFindingDuplicates()) << "true until the newest search publishes";
         EXPECT_TRUE(w.s->duplicates().isEmpty());
     },
     [](World &w) {
         EXPECT_FALSE(w.s->isFindingDuplicates());
         EXPECT_EQ(w.s->duplicates().size(), 1);
     }},
    {"duplicatesByScan", [](World &w) { return w.openPreview().at(2); }, [](World &w) { w.s->scan({w.folder}); },
     [](World &w) { EXPECT_FALSE(w.s->isFindingDuplicates()); },
     [](World &w) {
         EXPECT_FALSE(w.s->isFindingDuplicates());
         EXPECT_TRUE(w.s->duplicates().isEmpty());
     }},
    {"historyBySecondLoad",
     [](World &w) {
         // Nothing has been applied in this world, so the history is empty in any case. What this
         // entry really tests is the silence of the outdated load, checked in the test body.
         w.s->reloadHistory();
         return w.h.executor->lastId();
     },
     [](World &w) { w.s->reloadHistory(); }, [](World &) {}, [](World &w) { EXPECT_TRUE(w.s->history().isEmpty()); }},
};

class SessionRaces : public ::testing::TestWithParam<std::tuple<RaceCase, Order>>
{
};

} // namespace

// The world is built anew for each entry and order, so no case sees what another left behind.
TEST_P(SessionRaces, supersededRunChangesNothingAndEmitsNothing)
{
    const auto &[race, order] = GetParam();
    World w;
    const int stale = race.start(w);
    ASSERT_TRUE(w.h.executor->isPending(stale));
    race.supersede(w);
    ASSERT_TRUE(w.h.executor->isPending(stale));

    // Attached after superseding, because that step may rightly emit signals of its own. From here
    // on, finishing the outdated job has to leave the log empty.
    SessionSignalLog log(w.s);
    if (order == Order::staleFirst) {
        const QList<NameProposal> proposalsBefore = w.s->proposals();
        w.h.executor->finishId(stale);
        EXPECT_EQ(log.names(), QStringList()) << "the stale run emitted";
        EXPECT_EQ(w.s->proposals(), proposalsBefore);
        race.whileNewerRuns(w);
        w.h.executor->drain();
    } else {
        w.h.executor->drainExcept({stale});
        // The newer runs have just published their results, and those signals are expected. They
        // are dropped so that only what the outdated job emits is left to check.
        log.clear();
        const QList<NameProposal> proposalsBefore = w.s->proposals();
        w.h.executor->finishId(stale);
        EXPECT_EQ(log.names(), QStringList()) << "the stale run emitted";
        EXPECT_EQ(w.s->proposals(), proposalsBefore);
    }
    race.finalState(w);
}

// Nine entries in two orders give eighteen tests, with names such as scanBySecondScan_staleFirst.
// A new entry in raceCases is run in both orders without further changes here.
INSTANTIATE_TEST_SUITE_P(Runs, SessionRaces,
                         ::testing::Combine(::testing::ValuesIn(raceCases),
                                            ::testing::Values(Order::staleFirst, Order::staleLast)),
                         [](const auto &info) {
                             return std::string(std::get<0>(info.param).name)
                                 + (std::get<1>(info.param) == Order::staleFirst ? "_staleFirst" : "_staleLast");
                         });
