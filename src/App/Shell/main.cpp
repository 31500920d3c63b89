#include "App/Shell/AppModels.h"
#include "App/Shell/SceneGraphBackend.h"
#include "App/Common/FrameIncubator.h"
#include "App/Learn/HabitModels.h"
#include "App/Common/Symbols.h"
#include "State/Session.h"
#include "Platform/AppIdentity.h"
#include "Platform/DataPaths.h"
#include "Platform/FileRevealer.h"
#include "Platform/GeocodePlaceNameProvider.h"
#include "Platform/Gui/QtFolderPicker.h"
#include "Platform/HeapRelease.h"
#include "Platform/PhotoMetadata.h"
#include "Platform/SingleInstance.h"

#include <QApplication>
#include <QFont>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

#include <chrono>
#include <cstdio>
#include <mutex>

int main(int argc, char *argv[])
{
    HeapRelease::returnLargeBlocksWhenFreed();
    // Widgets for the folder picker; the window itself is Qt Quick.
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Nimbrel"));
    QCoreApplication::setApplicationName(QStringLiteral("Nimbrel"));
    // One app per session: a second start brings the first forward.
    const bool reminderOpened = QCoreApplication::arguments().contains(QStringLiteral("--reminder-opened"));
    SingleInstance instance(QDBusConnection::sessionBus(), AppIdentity::id());
    if (instance.claim() == SingleInstance::Claim::elsewhere) {
        instance.activateRunning(reminderOpened ? AppIdentity::reminderAction() : QString(),
                                 qEnvironmentVariable("XDG_ACTIVATION_TOKEN"));
        return 0;
    }
    SceneGraphBackend::chooseForThisMachine();
    SceneGraphBackend::startFramesAtOnce();
    Symbols::registerFonts();
    QApplication::setFont(QFont(QStringLiteral("Inter")));

    // Exiv2's XMP parser must be set up before any reading thread starts.
    PhotoMetadata::initialize();

    // Nimbrel's own folder is the user's alone, and holds no temporary journal a kill left behind.
    DataPaths::tighten();
    UndoStore(DataPaths::undoDir()).removeStaleTemporaries();

    // The models live as long as the process; the window reaches them as the
    // singletons App, AppShell and Session. The platform pieces are made here.
    AppModels models(nullptr);
    Session session(UndoStore(DataPaths::undoDir()), CustomStructureStore{}, CleanupDefaultsStore{});
    session.setFolderPicker(std::make_shared<QtFolderPicker>());
    session.setPlaceProvider(std::make_shared<GeocodePlaceNameProvider>());
    models.setSession(&session);
    models.setFileRevealer(std::make_shared<DesktopFileRevealer>());

    HabitModels habits(nullptr);
    habits.follow(models);
    habits.setFolderPicker(std::make_shared<QtFolderPicker>());

    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QObject::connect(&engine, &QQmlApplicationEngine::objectCreationFailed, &app,
                     [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Nimbrel/Main.qml")));
    if (auto *window = engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(engine.rootObjects().first()))
        FrameIncubator::install(&engine, window);

    // For the start-up benchmark: with NIMBREL_FIRST_FRAME_EXIT set, print the
    // monotonic clock (ns) at the first frame on screen and quit.
    if (qEnvironmentVariableIsSet("NIMBREL_FIRST_FRAME_EXIT") && !engine.rootObjects().isEmpty()) {
        if (auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().first())) {
            QObject::connect(window, &QQuickWindow::frameSwapped, window, [] {
                static std::once_flag first;
                std::call_once(first, [] {
                    std::printf("%lld\n", static_cast<long long>(std::chrono::steady_clock::now().time_since_epoch().count()));
                    std::fflush(stdout);
                    QMetaObject::invokeMethod(qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
                });
            }, Qt::DirectConnection);
        }
    }

    const auto bringForward = [&engine](const QString &token) {
        auto *window = engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(engine.rootObjects().first());
        if (!window)
            return;
        if (!token.isEmpty())
            qputenv("XDG_ACTIVATION_TOKEN", token.toUtf8());
        window->show();
        window->raise();
        window->requestActivate();
    };
    QObject::connect(&instance, &SingleInstance::activated, &app, bringForward);
    QObject::connect(&instance, &SingleInstance::actionActivated, &app,
                     [&](const QString &action, const QString &token) {
                         bringForward(token);
                         if (action == AppIdentity::reminderAction())
                             models.reminderOpened();
                     });
    if (reminderOpened)
        models.reminderOpened();
    return app.exec();
}
