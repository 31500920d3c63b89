// One edit in the preview: 5,000 and 20,000 loose files, a row excluded or a
// name typed, timed until the new plan is published. The plan must be built
// once per burst of changes, never once per read.
#include "BenchTree.h"
#include "State/Session.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTimeZone>

#include <benchmark/benchmark.h>

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// The background runs are not what is measured: their jobs are dropped.
class IdleExecutor final : public Executor
{
public:
    // Drops the job without running or storing it, so nothing handed to this executor reports
    // back. The plan that editUntilPublished waits for therefore has to be built without it, or
    // that wait would not end.
    void submit(Lane, QObject *, Job) override {}
};

// The session is declared last and so destroyed first, while both temporary folders still exist.
struct Preview
{
    QTemporaryDir data;
    QTemporaryDir root;
    std::unique_ptr<Session> session;

    Preview(FolderSystemKind system, int files)
    {
        session = std::make_unique<Session>(UndoStore(data.filePath(QStringLiteral("Undo"))),
                                            CustomStructureStore{data.filePath(QStringLiteral("c.json"))},
                                            CleanupDefaultsStore{data.filePath(QStringLiteral("d.json"))},
                                            std::make_shared<IdleExecutor>());
        StyleAnswers answers;
        answers.purpose = Purpose::Both;
        answers.thinking = Thinking::Dates;
        answers.finding = Finding::Browse;
        session->setAnswers(answers);
        session->setChosenSystem(system);
        session->selectOrganizeFolder(BenchTree::looseFolder(root.path(), files));
        // One pass over the pending events, so that whatever the calls above posted is not charged
        // to the first edit.
        QCoreApplication::processEvents();
    }
};

// Milliseconds per edit, by case and size, for the lines printed at the end.
std::map<std::string, std::vector<double>> editTimes;

// The clock runs from the edit through the wait for planChanged and ten reads of the count.
// Building the preview happens before the loop and is not timed.
void editUntilPublished(benchmark::State &state, const char *name, FolderSystemKind system, bool rename)
{
    const int size = int(state.range(0));
    Preview preview(system, size);
    Session &s = *preview.session;
    bool published = false;
    QObject::connect(&s, &Session::planChanged, [&] { published = true; });
    const QList<ScannedFile> files = s.looseFiles();
    // Taken after the preview is set up, so builds made for the setup don't count as builds of an
    // edit.
    const quint64 buildsBefore = s.planBuildCount();
    // The benchmark library calls this function more than once per case, so the times of all those
    // calls gather under one key. The reference stays valid because a std::map doesn't move its
    // entries.
    std::vector<double> &times = editTimes[std::string(name) + ", " + std::to_string(size) + " loose files"];
    qint64 edits = 0;
    for (auto _ : state) {
        const QString url = files.at(edits % files.size()).url;
        // Cleared before the edit, not after it: if planChanged came during the call itself,
        // clearing later would lose it and the wait below would hang.
        published = false;
        QElapsedTimer timer;
        timer.start();
        if (rename)
            s.setName(url, QStringLiteral("Edited name %1.txt").arg(edits));
        else
            s.setIncluded(url, edits % 2 == 1);
        // The screens read the plan and its count many times per redraw.
        while (!published)
            QCoreApplication::processEvents();
        // Inside the clock on purpose: a plan rebuilt at every read would show up here and in
        // builds_per_edit.
        for (int read = 0; read < 10; ++read)
            benchmark::DoNotOptimize(s.plannedCount());
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
        ++edits;
    }
    // 40 edits with 40 builds give 1.0. This is worked out before plan() is read for the row
    // count, so that read can't add to it.
    state.counters["builds_per_edit"] = double(s.planBuildCount() - buildsBefore) / double(edits);
    state.counters["rows"] = double(s.plan().size());
}

void BM_ExcludeRow_FileType(benchmark::State &state)
{
    editUntilPublished(state, "exclude a row, file types", FolderSystemKind::FileType, false);
}
void BM_ExcludeRow_DateBased(benchmark::State &state)
{
    editUntilPublished(state, "exclude a row, by date", FolderSystemKind::DateBased, false);
}
void BM_EditName_FileType(benchmark::State &state)
{
    editUntilPublished(state, "edit a name, file types", FolderSystemKind::FileType, true);
}

} // namespace

BENCHMARK(BM_ExcludeRow_FileType)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ExcludeRow_DateBased)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_EditName_FileType)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (auto &[name, times] : editTimes) {
        if (times.empty())
            continue;
        // Sorting makes back() the slowest edit and the middle entry the median; with an even
        // count it is the upper of the two, index 2 of 4.
        std::sort(times.begin(), times.end());
        std::printf("one edit, %s: median %.2f ms, slowest %.2f ms (target <= 16 ms)\n", name.c_str(),
                    times[times.size() / 2], times.back());
    }
    return 0;
}
