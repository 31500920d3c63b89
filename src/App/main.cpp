#include "App/AppModels.h"
#include "App/Symbols.h"
#include "State/Session.h"
#include "Platform/DataPaths.h"
#include "Platform/FileRevealer.h"
#include "Platform/GeocodePlaceNameProvider.h"
#include "Platform/Gui/QtFolderPicker.h"
#include "Platform/PhotoMetadata.h"

#include <QApplication>
#include <QFont>
#include <QQmlApplicationEngine>

int main(int argc, char *argv[])
{
    // Widgets for the folder picker; the window itself is Qt Quick.
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Nimbrel"));
    QCoreApplication::setApplicationName(QStringLiteral("Nimbrel"));
    Symbols::registerFonts();
    QApplication::setFont(QFont(QStringLiteral("Inter")));

    // Exiv2's XMP parser must be set up before any reading thread starts.
    PhotoMetadata::initialize();

    // The models live as long as the process; the window reaches them as the
    // singletons App, AppShell and Session. The platform pieces are made here.
    AppModels models(nullptr);
    Session session(UndoStore(DataPaths::undoDir()), CustomStructureStore{}, CleanupDefaultsStore{});
    session.setFolderPicker(std::make_shared<QtFolderPicker>());
    session.setPlaceProvider(std::make_shared<GeocodePlaceNameProvider>());
    models.setSession(&session);
    models.setFileRevealer(std::make_shared<DesktopFileRevealer>());

    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QObject::connect(&engine, &QQmlApplicationEngine::objectCreationFailed, &app,
                     [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Nimbrel/Main.qml")));
    return app.exec();
}
