/*
 * Defines the guide ids, their raw strings and a list for looping over them in catalogue order. A
 * new guide needs an entry in the enum, the table and the array, whose size must grow too.
 */
#pragma once

#include "Models/RawValue.h"

#include <array>

// The six Learn guides, in catalogue order.
enum class GuideID { downloads, screenshots, naming, goodName, weekly, ageing };

template <>
struct RawValues<GuideID> {
    static constexpr std::pair<GuideID, const char *> table[] = {
        {GuideID::downloads, "downloads"}, {GuideID::screenshots, "screenshots"}, {GuideID::naming, "naming"},
        {GuideID::goodName, "goodName"},   {GuideID::weekly, "weekly"},           {GuideID::ageing, "ageing"},
    };
};

inline constexpr std::array<GuideID, 6> allGuideIDs = {
    GuideID::downloads, GuideID::screenshots, GuideID::naming, GuideID::goodName, GuideID::weekly, GuideID::ageing,
};
