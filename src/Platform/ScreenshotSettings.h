#pragma once

#include <QString>

#include <optional>

// Where the desktop's screenshot tools save. Each tool reads its setting when
// it starts, so nothing needs restarting after a change.
class ScreenshotSettings
{
public:
    virtual ~ScreenshotSettings() = default;

    // The custom folder as stored (may start with "~" or be a file URL); none
    // when no tool has one set.
    virtual std::optional<QString> location() const = 0;
    // Stores the folder path in every tool that is present; none removes the
    // custom folder. False when no tool took the new setting.
    virtual bool write(const std::optional<QString> &path) = 0;
};
