#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Texts of the preview that name the computer or the place-name service.
namespace PreviewWords {
inline QString readingDocuments() { return QStringLiteral("Reading documents on this computer\u2026 "); }
inline QString readingPrivacy() { return QStringLiteral("Reading text happens only on this computer. Nothing is uploaded."); }
inline QString placeNamesNote()
{
    return QStringLiteral("Place names send each trip\u2019s coordinates (not your photos) to OpenStreetMap to get a name "
                          "like MADEIRA. It is off unless you switch it on.");
}
}

// Texts of the settings window and the habit cards that name the computer,
// its settings or its services.
namespace HabitWords {
inline QString keyboardHintsNote()
{
    return QStringLiteral("Shows the shortcut next to each action. Also in the sidebar and View \u203A Show Keyboard "
                          "Shortcuts (Ctrl+/).");
}
inline QString placeNamesNote()
{
    return QStringLiteral("Sends each trip\u2019s coordinates (never your photos) to OpenStreetMap to get a name like "
                          "MADEIRA. Off unless you switch it on.");
}
inline QString reminderMethods()
{
    return QStringLiteral("A Nimbrel notification appears on this computer, and clicking it opens Nimbrel ready to "
                          "tidy. A Calendar event shows up on all your devices. The system asks for permission the "
                          "first time.");
}
inline QString openSettings() { return QStringLiteral("Open Settings"); }
// GNOME's screenshot tools save to Pictures unless told otherwise.
inline QString screenshotsNotSet()
{
    return QStringLiteral("Screenshots go to Pictures right now. Nimbrel can make a Screenshots folder in Pictures "
                          "and send new screenshots there. It's the same setting as the Screenshot app's save "
                          "folder.");
}
inline QString screenshotChangeFailed(const QString &why)
{
    return QStringLiteral("The system didn't take the change (%1). The steps below do the same by hand.").arg(why);
}
inline QString copiedNote(const QString &text)
{
    return QStringLiteral("Copied \u201C%1\u201D. In a folder picker, press Ctrl+L and paste it.").arg(text);
}
inline QString oldDownloadsIntro()
{
    return QStringLiteral("Nimbrel can find what arrived in Downloads more than 30 days ago and select it in the "
                          "file manager. It never moves or deletes anything; what to do is up to you.");
}
inline QString oldDownloadsSelected() { return QStringLiteral(" selected in the file manager."); }
inline QString sortedInFileManager()
{
    return QStringLiteral("Here are the same five files, sorted by name in the file manager. Only the date style "
                          "differs.");
}
inline QString leadingZeros()
{
    return QStringLiteral("Write \u201C03\u201D, not \u201C3\u201D. The file manager is clever about numbers, but "
                          "many websites, cloud drives and other apps sort letter by letter, and then October (10) "
                          "lands before March (3).");
}
}

// Every text that names the desktop, said for Linux in one place so the
// adaptations are easy to see and to keep consistent. The habit models' are in
// State/DesktopWords.h and the copy marks of Linux programs, which the name
// rules read, in Services/CopyMarks.h: the floors below can't reach this one.
class PlatformWords : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString privacyFilesTitle MEMBER privacyFilesTitle CONSTANT)
    Q_PROPERTY(QString privacyFilesDetail MEMBER privacyFilesDetail CONSTANT)
    Q_PROPERTY(QString keyboardHintsSwitchNote MEMBER keyboardHintsSwitchNote CONSTANT)
    Q_PROPERTY(QString showInFolder MEMBER showInFolder CONSTANT)
    Q_PROPERTY(QString fileManager MEMBER fileManager CONSTANT)
    Q_PROPERTY(QString readingPrivacy MEMBER readingPrivacy CONSTANT)
    Q_PROPERTY(QString placeNamesNote MEMBER placeNamesNote CONSTANT)
    Q_PROPERTY(QString privacyRow MEMBER privacyRow CONSTANT)
    Q_PROPERTY(QString screenshotsHabit MEMBER screenshotsHabit CONSTANT)
    Q_PROPERTY(QString openSettings MEMBER openSettings CONSTANT)
    Q_PROPERTY(QString keyboardHintsNote MEMBER keyboardHintsNote CONSTANT)
    Q_PROPERTY(QString settingsPlaceNamesNote MEMBER settingsPlaceNamesNote CONSTANT)
    Q_PROPERTY(QString sortedInFileManager MEMBER sortedInFileManager CONSTANT)
    Q_PROPERTY(QString leadingZeros MEMBER leadingZeros CONSTANT)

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
    const QString readingPrivacy = PreviewWords::readingPrivacy();
    const QString placeNamesNote = PreviewWords::placeNamesNote();
    // Quiz cards.
    const QString bothDetail = QStringLiteral("Work and private files share this computer.");
    const QString searchDetail = QStringLiteral("I type a name and let the computer find it.");
    const QString privacyRow = QStringLiteral("Everything stays on this computer · Nothing changes without your OK");
    // Screenshots have no one default place on the Desktop here.
    const QString screenshotsHabit =
        QStringLiteral("Give screenshots their own folder, so they stop landing loose among your files.");
    // The habit cards' button to the desktop's settings ("Open System Settings").
    const QString openSettings = HabitWords::openSettings();
    const QString keyboardHintsNote = HabitWords::keyboardHintsNote();
    const QString settingsPlaceNamesNote = HabitWords::placeNamesNote();
    const QString sortedInFileManager = HabitWords::sortedInFileManager();
    const QString leadingZeros = HabitWords::leadingZeros();
    // The walkthrough's screenshots page; the desktop has no one place it saves to.
    const QString screenshotsReason = QStringLiteral(
        "The screenshot tool saves to one default folder unless you pick a place, so that's where they pile up.");
    // "Show a.pdf in the file manager"
    QString showFileInFileManager(const QString &name) const { return QStringLiteral("Show ") + name + QStringLiteral(" in ") + fileManager; }
};
