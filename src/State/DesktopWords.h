#pragma once

#include <QString>

// The habit models' sentences that name the desktop, said for Linux in one
// place (the screens' own adapted words are in App/PlatformWords.h, the copy
// marks Linux programs leave on names in Services/CopyMarks.h).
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
