#pragma once

#include <QString>

// The app's name on the session bus, its desktop entry id and its icon name.
namespace AppIdentity {
inline QString id() { return QStringLiteral("org.nimbrel.Nimbrel"); }
// The object path org.freedesktop.Application lives at for an id.
inline QString objectPath(const QString &appId)
{
    return QLatin1Char('/') + QString(appId).replace(QLatin1Char('.'), QLatin1Char('/'));
}
// The action a clicked reminder asks the running app for.
inline QString reminderAction() { return QStringLiteral("reminder-opened"); }
}
