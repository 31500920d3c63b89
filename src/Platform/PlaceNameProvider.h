#pragma once

#include <QFuture>
#include <QString>

#include <optional>

// Turns a coordinate into a place name through some reverse-geocoding
// service. The session holds one and asks it one trip at a time.
class PlaceNameProvider
{
public:
    virtual ~PlaceNameProvider() = default;

    // Latitude and longitude in degrees, north and east positive. The future
    // gives the place name in the service's words, or nothing when no name can
    // be had for any reason; it never fails.
    virtual QFuture<std::optional<QString>> placeName(double latitude, double longitude) = 0;
};
