#pragma once

#include "Platform/PlaceNameProvider.h"

#include <functional>
#include <memory>

// Place names from OpenStreetMap's Nominatim through geocode-glib. Requests
// leave one at a time, at most one per second, with a user agent that names
// the app, as the service's usage policy asks.
class GeocodePlaceNameProvider : public PlaceNameProvider
{
public:
    // What one answer of the service offers, by the order of preference.
    struct Placemark
    {
        std::optional<QString> locality;              // town or city
        std::optional<QString> subAdministrativeArea; // such as a county
        std::optional<QString> administrativeArea;    // such as a state
        std::optional<QString> country;
    };
    // Blocking request; nothing when the service gives an error or no place.
    using Resolve = std::function<std::optional<Placemark>(double latitude, double longitude)>;
    using Clock = std::function<qint64()>;          // monotonic milliseconds
    using Sleep = std::function<void(qint64 msecs)>;

    static constexpr qint64 minimumIntervalMs = 1000;
    static const char *userAgent();

    GeocodePlaceNameProvider();
    // For tests: the request, the clock and the wait are replaced.
    GeocodePlaceNameProvider(Resolve resolve, Clock clock, Sleep sleep);

    QFuture<std::optional<QString>> placeName(double latitude, double longitude) override;

    // The first field present of locality, sub-administrative area,
    // administrative area and country; an empty text is given as it is.
    static std::optional<QString> nameOf(const std::optional<Placemark> &placemark);

private:
    struct Shared;
    std::shared_ptr<Shared> m_shared;
};
