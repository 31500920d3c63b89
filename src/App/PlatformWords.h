#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Every text that names the desktop, said for Linux in one place so the
// adaptations are easy to see and to keep consistent.
class PlatformWords : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString privacyFilesTitle MEMBER privacyFilesTitle CONSTANT)
    Q_PROPERTY(QString privacyFilesDetail MEMBER privacyFilesDetail CONSTANT)
    Q_PROPERTY(QString keyboardHintsSwitchNote MEMBER keyboardHintsSwitchNote CONSTANT)
    Q_PROPERTY(QString showInFolder MEMBER showInFolder CONSTANT)
    Q_PROPERTY(QString fileManager MEMBER fileManager CONSTANT)
    Q_PROPERTY(QString privacyRow MEMBER privacyRow CONSTANT)
    Q_PROPERTY(QString screenshotsHabit MEMBER screenshotsHabit CONSTANT)

public:
    using QObject::QObject;

    const QString privacyFilesTitle = QStringLiteral("Your files stay on this computer");
    const QString privacyFilesDetail = QStringLiteral(
        "Nimbrel reads names, types and dates on this computer. File contents never leave it. "
        "No account, no analytics.");
    const QString keyboardHintsSwitchNote =
        QStringLiteral("You can also switch it with Ctrl+/ or View \u203A Show Keyboard Shortcuts.");
    const QString showInFolder = QStringLiteral("Show in Folder");
    const QString fileManager = QStringLiteral("the file manager");
    const QString privacyRow = QStringLiteral("Everything stays on this computer · Nothing changes without your OK");
    // Screenshots have no one default place on the Desktop here.
    const QString screenshotsHabit =
        QStringLiteral("Give screenshots their own folder, so they stop landing loose among your files.");
    // "Show a.pdf in the file manager"
    QString showFileInFileManager(const QString &name) const { return QStringLiteral("Show ") + name + QStringLiteral(" in ") + fileManager; }
};
