// One edit in the preview: 5,000 loose files, a row excluded or a name typed,
// timed until the new plan is published. The plan must be built once per
// burst of changes, never once per read.
#include "BenchTree.h"
#include "State/Session.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTimeZone>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The background runs are not what is measured: their jobs are dropped.
class IdleExecutor final : public Executor
{
public:
    void submit(Lane, QObject *, Job) override {}
};

struct Preview
{
    QTemporaryDir data;
    QTemporaryDir root;
    std::unique_ptr<Session> session;

    explicit Preview(FolderSystemKind system)
    {
        session = std::make_unique<Session>(UndoStore(data.filePath(QStringLiteral("Undo"))),
                                            CustomStructureStore{data.filePath(QStringLiteral("c.json"))},
                                            CleanupDefaultsStore{data.filePath(QStringLiteral("d.json"))},
                                            std::make_shared<IdleExecutor>());
        StyleAnswers answers;
        answers.purpose = Purpose::both;
        answers.thinking = Thinking::dates;
        answers.finding = Finding::browse;
        session->setAnswers(answers);
        session->setChosenSystem(system);
        session->selectOrganizeFolder(BenchTree::looseFolder(root.path(), 5000));
        QCoreApplication::processEvents();
    }
};

void editUntilPublished(benchmark::State &state, FolderSystemKind system, bool rename)
{
    Preview preview(system);
    Session &s = *preview.session;
    bool published = false;
    QObject::connect(&s, &Session::planChanged, [&] { published = true; });
    const QList<ScannedFile> files = s.looseFiles();
    const quint64 buildsBefore = s.planBuildCount();
    qint64 edits = 0;
    for (auto _ : state) {
        const QString url = files.at(edits % files.size()).url;
        published = false;
        if (rename)
            s.setName(url, QStringLiteral("Edited name %1.txt").arg(edits));
        else
            s.setIncluded(url, edits % 2 == 1);
        // The screens read the plan and its count many times per redraw.
        while (!published)
            QCoreApplication::processEvents();
        for (int read = 0; read < 10; ++read)
            benchmark::DoNotOptimize(s.plannedCount());
        ++edits;
    }
    state.counters["builds_per_edit"] = double(s.planBuildCount() - buildsBefore) / double(edits);
    state.counters["rows"] = double(s.plan().size());
}

void BM_ExcludeRow_FileType(benchmark::State &state) { editUntilPublished(state, FolderSystemKind::fileType, false); }
void BM_ExcludeRow_DateBased(benchmark::State &state) { editUntilPublished(state, FolderSystemKind::dateBased, false); }
void BM_EditName_FileType(benchmark::State &state) { editUntilPublished(state, FolderSystemKind::fileType, true); }

} // namespace

BENCHMARK(BM_ExcludeRow_FileType)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ExcludeRow_DateBased)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_EditName_FileType)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
