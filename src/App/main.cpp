#include "App/AppModels.h"
#include "App/Symbols.h"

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

    // The models live as long as the process; the window reaches them as App.
    AppModels models(nullptr);
    // The cleanup session is created here once it exists and followed by
    // models.setCleanupInProgress(step != welcome); the onboarding model
    // likewise drives setOnboardingDone, setShowSpaceIntro and setReplayAvailable.

    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QObject::connect(&engine, &QQmlApplicationEngine::objectCreationFailed, &app,
                     [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Nimbrel/Main.qml")));
    return app.exec();
}
