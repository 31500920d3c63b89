// One edit in the preview: 5,000 loose files, a row excluded or a name typed,
// timed until the new plan is published. The plan must be built once per
// burst of changes, never once per read.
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

// Realistic names: camera files, screenshots, invoices, version copies, documents.
FolderScan looseFolder(const QString &root, int count)
{
    FolderScan folder;
    folder.url = root;
    const QDateTime base(QDate(2023, 1, 1), QTime(9, 0), Qt::UTC);
    for (int i = 0; i < count; ++i) {
        ScannedFile f;
        switch (i % 6) {
        case 0:
            f.name = QStringLiteral("IMG_%1.JPG").arg(i, 4, 10, QLatin1Char('0'));
            f.kind = FileKind::photo;
            f.hasDefaultName = true;
            break;
        case 1:
            f.name = QStringLiteral("Screenshot 2024-%1-%2 at 10.%3.00.png")
                         .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                         .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                         .arg(i % 60, 2, 10, QLatin1Char('0'));
            f.kind = FileKind::screenshot;
            break;
        case 2:
            f.name = QStringLiteral("Invoice_%1_Telekom.pdf").arg(10000 + i);
            f.kind = FileKind::invoice;
            break;
        case 3:
            f.name = QStringLiteral("Report final (%1).docx").arg(i);
            f.kind = FileKind::document;
            f.hasMessyName = true;
            break;
        case 4:
            f.name = QStringLiteral("scan%1.pdf").arg(i);
            f.kind = FileKind::pdf;
            break;
        default:
            f.name = QStringLiteral("notes %1.txt").arg(i);
            f.kind = FileKind::document;
            break;
        }
        f.url = root + QLatin1Char('/') + f.name;
        f.depth = 1;
        f.modified = base.addSecs(qint64(i) * 3571);
        f.created = f.modified;
        f.size = 1000 + i;
        folder.files.append(f);
    }
    return folder;
}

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
        session->selectOrganizeFolder(looseFolder(root.path(), 5000));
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
