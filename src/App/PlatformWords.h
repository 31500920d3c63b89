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
    // Quiz cards.
    const QString bothDetail = QStringLiteral("Work and private files share this computer.");
    const QString searchDetail = QStringLiteral("I type a name and let the computer find it.");
};
