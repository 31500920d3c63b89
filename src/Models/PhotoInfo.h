#pragma once

#include <QDateTime>

#include <optional>

// When and where one photo was taken, as far as its metadata tells.
// Latitude and longitude are both present or both absent.
struct PhotoInfo
{
    std::optional<QDateTime> date;
    std::optional<double> latitude;  // degrees, north positive
    std::optional<double> longitude; // degrees, east positive

    bool hasPosition() const { return latitude.has_value() && longitude.has_value(); }
    bool operator==(const PhotoInfo &) const = default;
};
