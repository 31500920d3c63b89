// glib's headers use `signals` as a name; they come before any Qt header.
#include <geocode-glib/geocode-glib.h>

#include "Platform/GeocodePlaceNameProvider.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent>

#include <mutex>

namespace {

std::optional<QString> field(const char *text)
{
    if (!text)
        return std::nullopt;
    return QString::fromUtf8(text);
}

GeocodeNominatim *nominatim()
{
    // One backend for the process; geocode-glib keeps it alive and reuses
    // its HTTP session.
    static GeocodeNominatim *backend = GEOCODE_NOMINATIM(g_object_new(GEOCODE_TYPE_NOMINATIM,
        "base-url", "https://nominatim.openstreetmap.org",
        "maintainer-email-address", "",
        "user-agent", GeocodePlaceNameProvider::userAgent(),
        nullptr));
    return backend;
}

std::optional<GeocodePlaceNameProvider::Placemark> resolveWithNominatim(double latitude, double longitude)
{
    GeocodeLocation *location = geocode_location_new(latitude, longitude, GEOCODE_LOCATION_ACCURACY_UNKNOWN);
    if (!location)
        return std::nullopt;
    GeocodeReverse *reverse = geocode_reverse_new_for_location(location);
    geocode_reverse_set_backend(reverse, GEOCODE_BACKEND(nominatim()));
    GError *error = nullptr;
    GeocodePlace *place = geocode_reverse_resolve(reverse, &error);
    std::optional<GeocodePlaceNameProvider::Placemark> result;
    if (place) {
        result = GeocodePlaceNameProvider::Placemark{field(geocode_place_get_town(place)),
                                                     field(geocode_place_get_county(place)),
                                                     field(geocode_place_get_state(place)),
                                                     field(geocode_place_get_country(place))};
        g_object_unref(place);
    }
    if (error)
        g_error_free(error);
    g_object_unref(reverse);
    g_object_unref(location);
    return result;
}

// Lookups go out one at a time, each waiting its turn on a thread: on a
// thread of their own, never on Qt's global pool, where the painter waits
// within a frame for its fills to find a free thread.
QThreadPool &lookups()
{
    static QThreadPool *const pool = [] {
        auto *made = new QThreadPool;
        made->setMaxThreadCount(1);
        return made;
    }();
    return *pool;
}

} // namespace

struct GeocodePlaceNameProvider::Shared
{
    Resolve resolve;
    Clock clock;
    Sleep sleep;
    std::mutex mutex; // held for the wait and the request: one at a time
    std::optional<qint64> lastRequest;

    std::optional<QString> ask(double latitude, double longitude)
    {
        std::lock_guard lock(mutex);
        if (lastRequest) {
            const qint64 since = clock() - *lastRequest;
            if (since < minimumIntervalMs)
                sleep(minimumIntervalMs - since);
        }
        lastRequest = clock();
        return nameOf(resolve(latitude, longitude));
    }
};

const char *GeocodePlaceNameProvider::userAgent()
{
    return "Nimbrel/0.1 (desktop folder tidying app; reverse geocoding of photo trips)";
}

GeocodePlaceNameProvider::GeocodePlaceNameProvider()
{
    // Every real provider shares one pace, however many are made.
    static const std::shared_ptr<Shared> real = [] {
        auto shared = std::make_shared<Shared>();
        shared->resolve = resolveWithNominatim;
        shared->clock = [] {
            static QElapsedTimer timer = [] {
                QElapsedTimer t;
                t.start();
                return t;
            }();
            return timer.elapsed();
        };
        shared->sleep = [](qint64 ms) { QThread::msleep(ulong(ms)); };
        return shared;
    }();
    m_shared = real;
}

GeocodePlaceNameProvider::GeocodePlaceNameProvider(Resolve resolve, Clock clock, Sleep sleep)
    : m_shared(std::make_shared<Shared>())
{
    m_shared->resolve = std::move(resolve);
    m_shared->clock = std::move(clock);
    m_shared->sleep = std::move(sleep);
}

QFuture<std::optional<QString>> GeocodePlaceNameProvider::placeName(double latitude, double longitude)
{
    std::shared_ptr<Shared> shared = m_shared;
    return QtConcurrent::run(&lookups(), [shared, latitude, longitude] { return shared->ask(latitude, longitude); });
}

std::optional<QString> GeocodePlaceNameProvider::nameOf(const std::optional<Placemark> &placemark)
{
    if (!placemark)
        return std::nullopt;
    for (const auto *candidate : {&placemark->locality, &placemark->subAdministrativeArea,
                                  &placemark->administrativeArea, &placemark->country}) {
        if (*candidate)
            return *candidate;
    }
    return std::nullopt;
}
