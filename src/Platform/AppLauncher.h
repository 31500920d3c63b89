#pragma once

#include <QString>
#include <QStringList>

// Opens other applications. Each call reports whether something was started;
// a missing application is not an error, the caller just does nothing more.
class AppLauncher
{
public:
    virtual ~AppLauncher() = default;

    // By desktop entry id ("firefox.desktop").
    virtual bool launch(const QString &desktopId) = 0;
    // Whether a desktop entry of that id is installed.
    virtual bool isInstalled(const QString &desktopId) const = 0;
    // The default application for a content type ("text/calendar").
    virtual bool launchDefaultFor(const QString &contentType) = 0;
    // A program found on the PATH, with fixed arguments (a settings page).
    virtual bool launchProgram(const QString &program, const QStringList &arguments) = 0;
};
