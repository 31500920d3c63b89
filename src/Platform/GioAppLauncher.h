#pragma once

#include "Platform/AppLauncher.h"

// Opens applications through GIO's app info: by desktop entry id, as the
// default handler of a content type, or from a command line of a program on
// the PATH.
class GioAppLauncher final : public AppLauncher
{
public:
    bool launch(const QString &desktopId) override;
    bool isInstalled(const QString &desktopId) const override;
    bool launchDefaultFor(const QString &contentType) override;
    bool launchProgram(const QString &program, const QStringList &arguments) override;
};
