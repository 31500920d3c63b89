#pragma once

#include <QString>

// Every text that names the desktop, said for Linux in one place so the
// adaptations are easy to see and to keep consistent; the screens reach them
// through App/PlatformWords.h. (The copy marks Linux programs leave on names,
// which the name rules read, are in Services/CopyMarks.h.)

// The habit models' sentences.
namespace DesktopWords {

// The one error the app makes itself when a setting is refused.
inline QString settingRejected() { return QStringLiteral("The system didn\u2019t accept the new setting"); }

inline QString notificationsUnavailable(const QString &why)
{
    return QStringLiteral("The system couldn\u2019t set up notifications (%1).").arg(why);
}
inline QString notificationsDenied()
{
    return QStringLiteral("Notifications for Nimbrel are turned off. You can turn them on in "
                          "Settings \u203A Notifications \u203A Nimbrel.");
}
inline QString calendarUnavailable(const QString &why)
{
    return QStringLiteral("The system couldn\u2019t open Calendar (%1).").arg(why);
}
inline QString calendarDenied()
{
    return QStringLiteral("Nimbrel isn\u2019t allowed to add events. You can allow it in "
                          "Settings \u203A Online Accounts.");
}

// What is missing when a reminder can't be scheduled at all.
inline QString noUserManager() { return QStringLiteral("no systemd user session is running"); }
inline QString noNotificationServer() { return QStringLiteral("no notification service is running"); }

}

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

// The scan's reason for its screenshots finding.
namespace ScanWords {
inline constexpr const char *screenshotsReason =
    "The system saves screenshots to one default folder unless you choose another place, so they pile up "
    "quietly. You can give them their own folder in a few seconds.";
}

// Texts of the screens that name the computer, its file manager or its
// screenshot tool.
namespace ScreenWords {
inline QString privacyFilesTitle() { return QStringLiteral("Your files stay on this computer"); }
inline QString privacyFilesDetail()
{
    return QStringLiteral("Nimbrel reads names, types and dates on this computer. File contents never leave it. "
                          "No account, no analytics.");
}
inline QString keyboardHintsSwitchNote()
{
    return QStringLiteral("You can also switch it with Ctrl+/ or View \u203A Show Keyboard Shortcuts.");
}
inline QString showInFolder() { return QStringLiteral("Show in Folder"); }
inline QString fileManager() { return QStringLiteral("the file manager"); }
// Quiz cards.
inline QString bothDetail() { return QStringLiteral("Work and private files share this computer."); }
inline QString searchDetail() { return QStringLiteral("I type a name and let the computer find it."); }
inline QString privacyRow()
{
    return QStringLiteral("Everything stays on this computer \u00B7 Nothing changes without your OK");
}
// Screenshots have no one default place on the Desktop here.
inline QString screenshotsHabit()
{
    return QStringLiteral("Give screenshots their own folder, so they stop landing loose among your files.");
}
// The walkthrough's screenshots page; the desktop has no one place it saves to.
inline QString screenshotsReason()
{
    return QStringLiteral(
        "The screenshot tool saves to one default folder unless you pick a place, so that's where they pile up.");
}
}
