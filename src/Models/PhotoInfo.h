#pragma once

#include <QDateTime>

#include <cmath>
#include <optional>

// When and where one photo was taken, as far as its metadata tells.
// Latitude and longitude are both present or both absent.
struct PhotoInfo
{
    std::optional<QDateTime> date;
    std::optional<double> latitude;  // degrees, north positive
    std::optional<double> longitude; // degrees, east positive

    // A position off the globe (or not a number) is no position at all.
    bool hasPosition() const
    {
        return latitude && longitude && std::fabs(*latitude) <= 90.0 && std::fabs(*longitude) <= 180.0;
    }
    bool operator==(const PhotoInfo &) const = default;
};
