#pragma once

#include "Models/PlannedChange.h"
#include "Models/RawValue.h"

#include <QByteArray>
#include <QJsonObject>

#include <optional>

// What every new cleanup starts with: the folder system to preselect and the
// four plan switches.
struct CleanupDefaults
{
    enum class SystemPreference { suggest, projectClient, lifeAreas, dateBased, fileType, custom };

    SystemPreference system = SystemPreference::suggest;
    PlanOptions options{true, true, true, false};

    // Used whenever cleanup-defaults.json is missing or unreadable.
    static CleanupDefaults fallback() { return {}; }

    // cleanup-defaults.json: both keys required, unknown keys ignored.
    QJsonObject toJson() const;
    static std::optional<CleanupDefaults> fromJson(const QJsonObject &json);
    static std::optional<CleanupDefaults> fromJsonBytes(const QByteArray &bytes);

    bool operator==(const CleanupDefaults &) const = default;
};

template <>
struct RawValues<CleanupDefaults::SystemPreference>
{
    using P = CleanupDefaults::SystemPreference;
    static constexpr std::pair<P, const char *> table[] = {
        {P::suggest, "suggest"},     {P::projectClient, "projectClient"}, {P::lifeAreas, "lifeAreas"},
        {P::dateBased, "dateBased"}, {P::fileType, "fileType"},           {P::custom, "custom"},
    };
};

// The order a settings picker offers them in.
inline constexpr CleanupDefaults::SystemPreference allSystemPreferences[] = {
    CleanupDefaults::SystemPreference::suggest,   CleanupDefaults::SystemPreference::projectClient,
    CleanupDefaults::SystemPreference::lifeAreas, CleanupDefaults::SystemPreference::dateBased,
    CleanupDefaults::SystemPreference::fileType,  CleanupDefaults::SystemPreference::custom,
};
