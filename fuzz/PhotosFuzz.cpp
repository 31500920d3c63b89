// A photo's metadata, read from the file as the scan reads it (the fuzz bytes
// are the file), then the trips the photo makes with two others.

#include "FuzzSupport.h"

#include "Platform/PhotoMetadata.h"
#include "Services/NameSafety.h"
#include "Services/PhotoTrips.h"

#include <cmath>

namespace {

// The bounds are inclusive: the poles and a longitude of exactly 180 count as places.
bool isPlace(double latitude, double longitude)
{
    return std::isfinite(latitude) && std::isfinite(longitude) && std::fabs(latitude) <= 90
        && std::fabs(longitude) <= 180;
}

}

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    Fuzz::startApp(argc, argv);
    // Runs once, before the first input, so the metadata reader is set up when readInfo is first
    // called.
    PhotoMetadata::initialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QString path = Fuzz::scratchPath(QStringLiteral("photo.jpg"));
    // The reader takes a path, so each input replaces the file's content before it is read;
    // nothing of the previous photo stays.
    Fuzz::writeScratch(path, QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));

    const PhotoInfo info = PhotoTrips::readInfo(path, Fuzz::zone());
    // Checked before the coordinates are dereferenced: half a position would be no position.
    Fuzz::expect(info.latitude.has_value() == info.longitude.has_value(), "a position has both coordinates");
    if (info.hasPosition())
        Fuzz::expect(isPlace(*info.latitude, *info.longitude), "a photo's position is a place on earth",
                     QString::number(*info.latitude) + QLatin1Char(' ') + QString::number(*info.longitude));

    // The photo, one taken soon after at the same spot, and one in Berlin.
    const QDateTime when = info.date.value_or(QDateTime(QDate(2024, 5, 3), QTime(10, 0), Fuzz::zone()));
    // The copy keeps the position, or the lack of one. Only the date is replaced, thirty minutes
    // on, so this photo has a date even when the fuzzed one has none.
    PhotoInfo later = info;
    later.date = when.addSecs(1800);
    // This photo has both date and position whatever the input holds, so clustering gets at least
    // one complete entry.
    const PhotoInfo berlin{when.addDays(1), 52.52, 13.40};
    const std::vector<PhotoTrips::PhotoEntry> photos{
        {QStringLiteral("/home/ana/Pictures/IMG_0001.jpg"), info},
        {QStringLiteral("/home/ana/Pictures/IMG_0002.jpg"), later},
        {QStringLiteral("/home/ana/Pictures/IMG_0003.jpg"), berlin},
    };
    const std::vector<Trip> trips = PhotoTrips::cluster(photos);
    QHash<QString, QString> places;
    for (const Trip &trip : trips) {
        // A trip may have no centre, and then only its folder is checked.
        if (trip.centre)
            Fuzz::expect(isPlace(trip.centre->latitude, trip.centre->longitude), "a trip's centre is a place on earth");
        places.insert(trip.id, QStringLiteral("Saint-Étienne"));
    }
    // Iterating a QHash gives its values, so this visits the assignments and not their keys.
    for (const TripAssignment &assignment : PhotoTrips::assignments(trips, places, Fuzz::zone()))
        Fuzz::expect(NameSafety::isSafeComponent(assignment.folder), "a trip folder is safe", assignment.folder);
    return 0;
}
