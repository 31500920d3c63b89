// `./dev screens`: the Tidy space's states, rendered from a real session fed
// by a generated folder.
#include "App/Shell/AppModels.h"
#include "ComponentStage.h"
#include "DemoFolder.h"
#include "Platform/FolderPicker.h"
#include "ScreenShots.h"
#include "State/Session.h"

#include <QDir>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <functional>

namespace {

// Holds the scan until the picture of the counting state is taken.
class HeldExecutor final : public Executor
{
public:
    // Only queues: the lane is ignored and nothing runs until runAll.
    void submit(Lane, QObject *context, Job job) override { m_jobs.append({context, std::move(job)}); }
    void runAll()
    {
        // Emptiness is checked again on every round, so a job submitted by a job or its
        // continuation still runs within this call.
        while (!m_jobs.isEmpty()) {
            auto [context, job] = m_jobs.takeFirst();
            // The job runs even if its context is gone; only the continuation, which may touch
            // that context, is skipped.
            Continuation next = job();
            if (context)
                next();
        }
    }

private:
    // QPointer turns null when the context object is destroyed while its job waits here.
    QList<std::pair<QPointer<QObject>, Job>> m_jobs;
};

class FixedPicker final : public FolderPicker
{
public:
    explicit FixedPicker(QStringList folders) : m_folders(std::move(folders)) {}
    QStringList choose(const Request &) override { return m_folders; }

private:
    QStringList m_folders;
};

// Scrolls the screen on show down to the item of that name.
void scrollTo(ComponentStage &stage, const char *name)
{
    // Items made by a view are in the item tree, not always among the
    // window's object children.
    QQuickItem *target = findNamedItem(stage.window()->contentItem(), QString::fromLatin1(name));
    if (!target)
        std::fprintf(stderr, "%s: not on screen, the picture shows the top\n", name);
    // Climbs to the nearest flickable ancestor and moves only that one. With no target the loop
    // never starts.
    for (QQuickItem *up = target ? target->parentItem() : nullptr; up; up = up->parentItem()) {
        // Matching by class name also accepts subclasses such as ListView.
        if (!up->inherits("QQuickFlickable"))
            continue;
        auto *content = up->property("contentItem").value<QQuickItem *>();
        // Content shorter than the view would give a negative limit, and std::clamp needs its
        // upper bound to be no less than 0.
        const qreal most = std::max(0.0, up->property("contentHeight").toReal() - up->height());
        // Leaves 60 pixels above the item where the range allows. With a limit of 800, an item at
        // 500 scrolls to 440, one at 900 stops at 800, and one at 30 stays at 0.
        up->setProperty("contentY", std::clamp(target->mapToItem(content, QPointF()).y() - 60, 0.0, most));
        stage.settle(100);
        return;
    }
}

}

// Returns 1 if the demo folder can't be written, otherwise the number of failed shots. The shots
// share one session and build on each other, so their order matters.
int renderTidyScreens(const QDir &out, AppModels &models)
{
    // Declared first and so destroyed last, after the session whose stores live inside it.
    QTemporaryDir data;
    const QString folder = data.filePath(QStringLiteral("Downloads"));
    if (!DemoFolder::write(folder, 240))
        return 1;
    const QString undoDir = data.filePath(QStringLiteral("Undo"));
    auto executor = std::make_shared<HeldExecutor>();
    Session session(UndoStore(undoDir), CustomStructureStore(data.filePath(QStringLiteral("custom.json"))),
                    CleanupDefaultsStore(data.filePath(QStringLiteral("defaults.json"))), executor);
    session.setFolderPicker(std::make_shared<FixedPicker>(QStringList{folder}));
    models.setSession(&session);
    models.setOnboardingDone(true);
    models.chooseSpace(QStringLiteral("cleanup"));

    int failures = 0;
    auto shot = [&](const char *name, const std::function<void(ComponentStage &)> &act) {
        // Jobs left over from the shot before run first, then act. Whatever act submits stays held
        // while the picture is taken.
        failures += !shootMainWindow(out, name, {1080, 720}, 300, [&](ComponentStage &stage) {
            executor->runAll();
            act(stage);
            stage.settle(500);
        });
    };

    shot("tidy-welcome", [&](ComponentStage &) {});
    shot("tidy-welcome-privacy", [&](ComponentStage &stage) {
        if (QObject *popover = stage.window()->findChild<QObject *>(QStringLiteral("privacyPopover")))
            QMetaObject::invokeMethod(popover, "open");
        stage.settle(300);
    });
    shot("tidy-counting", [&](ComponentStage &stage) {
        // The scan queued here waits until the next shot's runAll, which is why tidy-scan-result
        // needs no action of its own.
        session.chooseFolders();
        stage.settle(300);
    });
    shot("tidy-scan-result", [&](ComponentStage &) {});
    shot("tidy-scan-factors", [&](ComponentStage &stage) { scrollTo(stage, "factorCard_names"); });
    shot("tidy-scan-folder-card", [&](ComponentStage &stage) { scrollTo(stage, "folderCard"); });
    shot("tidy-file-list", [&](ComponentStage &stage) {
        session.setListedFilter(PreviewFilter::unhelpfulNames());
        stage.settle(300);
    });

    // A cleanup in the journal: the welcome step shows it.
    session.closeFileList();
    UndoBatch batch;
    batch.id = QUuid::createUuid();
    batch.createdAt = QDateTime(QDate(2026, 5, 2), QTime(10, 4), Qt::UTC);
    batch.sourceFolderPath = folder;
    batch.tidyBefore = 38;
    batch.tidyAfter = 86;
    QList<UndoFileRecord> files;
    // Records renames from a0 to b0 up to a11 to b11; no such files are created here.
    for (int i = 0; i < 12; ++i)
        files.append({folder + QStringLiteral("/a%1").arg(i), folder + QStringLiteral("/b%1").arg(i)});
    batch.files = files;
    // Writes through a second store on the directory the session's own store was given, before the
    // session returns to Welcome.
    UndoStore(undoDir).save(batch);
    session.setStep(Session::Step::Welcome);
    shot("tidy-welcome-last-cleanup", [&](ComponentStage &stage) {
        // Lets the event loop turn, so that work submitted after the wrapper's runAll is queued
        // before the second one.
        QTest::qWait(200);
        executor->runAll();
        stage.settle(300);
    });
    // The session is a local, so the models must let go of it before it is destroyed.
    models.setSession(nullptr);
    return failures;
}
