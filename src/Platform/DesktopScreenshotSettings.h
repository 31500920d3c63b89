#pragma once

#include "Platform/ScreenshotSettings.h"

#include <QString>

// gnome-screenshot's "auto-save-directory" (GSettings) and KDE Spectacle's
// "defaultSaveLocation" (its own configuration file). A tool that is not
// installed is left alone; a missing GSettings schema means "not installed".
class DesktopScreenshotSettings final : public ScreenshotSettings
{
public:
    struct Places
    {
        // A folder of compiled schemas to use in place of the system's (tests).
        QString schemaDir;
        // Spectacle's file; empty for ~/.config/spectaclerc.
        QString spectacleConfig;
        // Whether Spectacle counts as installed even without its program.
        bool assumeSpectacle = false;
    };

    DesktopScreenshotSettings() : DesktopScreenshotSettings(Places{}) {}
    explicit DesktopScreenshotSettings(Places places);

    std::optional<QString> location() const override;
    bool write(const std::optional<QString> &path) override;

    // The lines of a KDE configuration file with one key of one group set to
    // `value` (none removes it); every other line stays as it was.
    static QByteArray withKdeEntry(const QByteArray &file, const QByteArray &group, const QByteArray &key,
                                   const std::optional<QString> &value);
    static std::optional<QString> kdeEntry(const QByteArray &file, const QByteArray &group, const QByteArray &key);

private:
    bool hasSpectacle() const;
    std::optional<QString> gnomeLocation() const;
    std::optional<bool> writeGnome(const std::optional<QString> &path);

    Places m_places;
};
