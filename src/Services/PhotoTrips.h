#pragma once

#include "Models/PhotoInfo.h"
#include "Models/Trip.h"

#include <QHash>
#include <QString>
#include <QTimeZone>

#include <optional>
#include <vector>

// Photo dates and positions, and the trips they make.
namespace PhotoTrips {

struct PhotoEntry
{
    QString path;
    PhotoInfo info;
};

// Date and position of the photo at `path`; whatever cannot be read stays
// absent. EXIF dates carry no zone and are read as wall-clock time in `zone`.
PhotoInfo readInfo(const QString &path, const QTimeZone &zone = QTimeZone::systemTimeZone());

// "yyyy:MM:dd HH:mm:ss" in `zone`, or nothing.
std::optional<QDateTime> parseExifDate(QStringView text, const QTimeZone &zone);

// Groups the dated photos into trips: a new trip starts after a gap of more
// than 48 hours or more than 100 km from the last located photo.
std::vector<Trip> cluster(const std::vector<PhotoEntry> &photos);

// Folder name, sequence and size for every photo of every trip. `placeNames`
// maps trip ids to place names; months and days are taken in `zone`.
QHash<QString, TripAssignment> assignments(const std::vector<Trip> &trips,
                                           const QHash<QString, QString> &placeNames,
                                           const QTimeZone &zone = QTimeZone::systemTimeZone());

// "São Paulo" -> "SÃO-PAULO"; "Trip" when nothing usable is left.
QString placeLabel(const QString &name);

// Great-circle distance in kilometres.
double distanceKm(double latitudeA, double longitudeA, double latitudeB, double longitudeB);

}
