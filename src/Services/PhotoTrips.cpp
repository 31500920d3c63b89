/*
 * Turns photo files into trips and gives each photo its place in a trip folder. Metadata is read
 * into a date and a signed position, the dated photos are sorted by time and cut where the gap or
 * the jump is too large, and each run becomes a trip with a centre. A last step names the trips
 * from their start and a place label and numbers their photos. Trip ids link the last two steps:
 * place names are looked up by the id that clustering gave. No state is kept between calls.
 */
#include "Services/PhotoTrips.h"

#include "Platform/PhotoMetadata.h"
#include "Platform/Text.h"

#include <QList>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace {

constexpr qint64 maxGapMs = 172'800'000; // 48 hours
constexpr double maxJumpKm = 100.0;

// ASCII digits only, so digits of other scripts give -1 and fail the date parse.
int digit(QChar c)
{
    return c >= u'0' && c <= u'9' ? c.unicode() - u'0' : -1;
}

// Longitude brought within 180° of `reference`, so a trip that crosses the
// 180th meridian averages to a point on its own side of the world. Whole
// turns are taken off at once: a loop of 360° steps never ends on a huge value.
double unwrap(double longitude, double reference)
{
    const double difference = longitude - reference;
    if (std::fabs(difference) <= 180.0)
        return longitude;
    // With reference 179 and longitude -179 the difference is -358, which rounds to -1 turn and
    // gives 181. The two then average to 180 instead of 0.
    return longitude - 360.0 * std::round(difference / 360.0);
}

// Undoes the unwrapping once the average is taken: a mean of 181 comes back as -179.
double normalizedLongitude(double longitude)
{
    if (std::fabs(longitude) <= 180.0)
        return longitude;
    return std::remainder(longitude, 360.0);
}

// Points into the caller's photo list, which must stay unchanged while these are in use.
struct Dated
{
    qint64 msecs;
    const PhotoTrips::PhotoEntry *entry;
};

// Covers the half-open range from `from` up to but not including `to`. The range must hold at
// least one entry, and each entry must have a date, because the first and last are dereferenced
// unchecked. Photos without a position are listed but don't weigh on the centre.
Trip makeTrip(const std::vector<Dated> &sorted, size_t from, size_t to, QString id)
{
    Trip trip;
    trip.id = std::move(id);
    trip.photos.reserve(qsizetype(to - from));
    double latSum = 0, lonSum = 0;
    std::optional<double> reference;
    int located = 0;
    for (size_t i = from; i < to; ++i) {
        const PhotoInfo &info = sorted[i].entry->info;
        trip.photos.append(sorted[i].entry->path);
        if (info.hasPosition()) {
            if (!reference)
                reference = *info.longitude;
            latSum += *info.latitude;
            lonSum += unwrap(*info.longitude, *reference);
            ++located;
        }
    }
    trip.start = *sorted[from].entry->info.date;
    trip.end = *sorted[to - 1].entry->info.date;
    if (located > 0)
        trip.centre = Coordinate{latSum / located, normalizedLongitude(lonSum / located)};
    return trip;
}

// The zone decides the month: 23:30 UTC on 31 May is already June in a zone two hours ahead.
QString format(const QDateTime &date, QStringView pattern, const QTimeZone &zone)
{
    return date.toTimeZone(zone).toString(pattern);
}

} // namespace

namespace PhotoTrips {

std::optional<QDateTime> parseExifDate(QStringView text, const QTimeZone &zone)
{
    // Exactly "yyyy:MM:dd HH:mm:ss": EXIF leaves no room for variants, and a
    // lenient parse would turn placeholders like "    :  :     :  :  " into dates.
    static constexpr char shape[] = "dddd:dd:dd dd:dd:dd";
    if (text.size() != qsizetype(sizeof(shape) - 1))
        return std::nullopt;
    int fields[6] = {};
    int field = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (shape[i] == 'd') {
            const int d = digit(c);
            if (d < 0)
                return std::nullopt;
            // Five separators advance `field` from 0 to 5, so it stays inside the array.
            fields[field] = fields[field] * 10 + d;
        } else {
            if (c != QLatin1Char(shape[i]))
                return std::nullopt;
            ++field;
        }
    }
    const QDate date(fields[0], fields[1], fields[2]);
    const QTime time(fields[3], fields[4], fields[5]);
    // Digits in the right places can still be no date: "0000:00:00 00:00:00" passes the shape and
    // ends here.
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    QDateTime local(date, time, zone);
    if (!local.isValid()) {
        // A wall-clock time skipped by a daylight-saving change: read it with
        // the offset in force before the change, which moves it forward.
        const QDateTime asUtc(date, time, QTimeZone::utc());
        // If clocks go from +1 to +2 at 02:00, then 02:30 doesn't exist. The day before gives +1,
        // so the instant is 01:30 UTC, shown as 03:30.
        const int before = zone.offsetFromUtc(asUtc.addDays(-1));
        local = asUtc.addSecs(-before).toTimeZone(zone);
    }
    return local;
}

PhotoInfo readInfo(const QString &path, const QTimeZone &zone)
{
    PhotoInfo info;
    const auto fields = PhotoMetadata::read(path);
    if (!fields)
        return info;

    // The first date text found decides, even when it does not parse.
    for (const auto *text : {&fields->dateTimeOriginal, &fields->dateTimeDigitized, &fields->tiffDateTime}) {
        if (*text) {
            info.date = parseExifDate(**text, zone);
            break;
        }
    }

    // Half a position is dropped. The reference letter alone sets the sign, so a value already
    // negative and marked S isn't flipped back to north; without a letter it counts as north or
    // east.
    if (fields->latitude && fields->longitude) {
        const bool south = fields->latitudeRef && fields->latitudeRef->toUpper() == u"S";
        const bool west = fields->longitudeRef && fields->longitudeRef->toUpper() == u"W";
        info.latitude = south ? -std::fabs(*fields->latitude) : std::fabs(*fields->latitude);
        info.longitude = west ? -std::fabs(*fields->longitude) : std::fabs(*fields->longitude);
    }
    return info;
}

// Haversine formula, with 12742 as twice the Earth's mean radius in kilometres. One degree of
// latitude gives about 111 km. The 180th meridian needs no unwrapping here because the squared
// sine repeats every 360°. The cap at 1 keeps a rounding excess from making asin return NaN.
double distanceKm(double latitudeA, double longitudeA, double latitudeB, double longitudeB)
{
    constexpr double radians = 3.141592653589793 / 180.0;
    const double dLat = std::sin((latitudeA - latitudeB) * radians * 0.5);
    const double dLon = std::sin((longitudeA - longitudeB) * radians * 0.5);
    const double h = dLat * dLat + std::cos(latitudeB * radians) * std::cos(latitudeA * radians) * dLon * dLon;
    return 12742.0 * std::asin(std::min(std::sqrt(h), 1.0));
}

std::vector<Trip> cluster(const std::vector<PhotoEntry> &photos)
{
    std::vector<Dated> sorted;
    sorted.reserve(photos.size());
    for (const PhotoEntry &photo : photos) {
        if (photo.info.date && photo.info.date->isValid())
            sorted.push_back({photo.info.date->toMSecsSinceEpoch(), &photo});
    }
    // std::sort promises no order for equal elements, so the path settles photos taken at the same
    // instant.
    std::sort(sorted.begin(), sorted.end(), [](const Dated &a, const Dated &b) {
        if (a.msecs != b.msecs)
            return a.msecs < b.msecs;
        return Text::compareNormalized(a.entry->path, b.entry->path) < 0;
    });

    std::vector<Trip> trips;
    QSet<QString> ids;
    auto close = [&](size_t from, size_t to) {
        // Whole seconds, cut toward zero; a later trip in the same second
        // gets a counter so ids stay unique.
        const QString base = QString::number(sorted[from].msecs / 1000);
        QString id = base;
        for (int k = 2; ids.contains(id); ++k)
            id = base + u'-' + QString::number(k);
        ids.insert(id);
        trips.push_back(makeTrip(sorted, from, to, id));
    };

    // The anchor is the last located photo of the open trip; photos without a position leave it
    // alone.
    bool anchored = false;
    double anchorLatitude = 0, anchorLongitude = 0;
    size_t tripStart = 0;
    for (size_t i = 0; i < sorted.size(); ++i) {
        const PhotoInfo &info = sorted[i].entry->info;
        const bool located = info.hasPosition();
        bool split = false;
        // Distance is measured from the anchor, time from the photo just before. Both limits apply
        // per step, not to the whole trip: three hops of 80 km stay together.
        if (i > 0) {
            if (located && anchored
                && distanceKm(anchorLatitude, anchorLongitude, *info.latitude, *info.longitude) > maxJumpKm)
                split = true;
            else if (sorted[i].msecs - sorted[i - 1].msecs > maxGapMs)
                split = true;
        }
        if (split) {
            close(tripStart, i);
            tripStart = i;
            // Without this reset, a trip opening with an unlocated photo would measure its first
            // located one against the previous trip's position and could split again.
            anchored = false;
        }
        if (located) {
            anchored = true;
            anchorLatitude = *info.latitude;
            anchorLongitude = *info.longitude;
        }
    }
    // The loop closes a trip only when the next one begins, so the last is closed here.
    if (!sorted.empty())
        close(tripStart, sorted.size());
    return trips;
}

QString placeLabel(const QString &name)
{
    // Composed first, so a letter typed with a separate accent gives the same label as the single
    // character. Apostrophes vanish instead of separating: "L'Aquila" becomes "LAQUILA".
    QString upper = name.normalized(QString::NormalizationForm_C).toUpper();
    upper.remove(u'\'');
    upper.remove(QChar(0x2019));

    QStringList runs;
    QString run;
    // Whole code points, since a letter outside the basic plane takes two QChars and neither half
    // counts as a letter.
    const QList<uint> codePoints = upper.toUcs4();
    for (uint cp : codePoints) {
        const auto category = QChar::category(char32_t(cp));
        // Combining marks stay in the run; otherwise vowel signs in some scripts would cut words
        // apart.
        const bool inRun = QChar::isLetterOrNumber(char32_t(cp)) || category == QChar::Mark_NonSpacing
            || category == QChar::Mark_SpacingCombining || category == QChar::Mark_Enclosing;
        if (inRun) {
            run.append(QString::fromUcs4(reinterpret_cast<const char32_t *>(&cp), 1));
        } else if (!run.isEmpty()) {
            runs.append(run);
            run.clear();
        }
    }
    if (!run.isEmpty())
        runs.append(run);
    return runs.isEmpty() ? QStringLiteral("Trip") : runs.join(u'-');
}

// Names go from coarse to fine: month, then day, then counter, each finer form used only where the
// coarser one is shared.
QHash<QString, TripAssignment> assignments(const std::vector<Trip> &trips, const QHash<QString, QString> &placeNames,
                                           const QTimeZone &zone)
{
    std::vector<QString> labels;
    std::vector<QString> names;
    labels.reserve(trips.size());
    names.reserve(trips.size());
    QHash<QString, int> counts;
    for (const Trip &trip : trips) {
        const auto place = placeNames.constFind(trip.id);
        labels.push_back(place != placeNames.cend() ? placeLabel(*place) : QStringLiteral("Trip"));
        names.push_back(format(trip.start, u"yyyy-MM", zone) + u'-' + labels.back());
        ++counts[names.back()];
    }

    // Month names shared by several trips take the day form.
    QHash<QString, int> dayCounts;
    // Each sharer changes, the first included: trips to Rome on 3 and 20 May become
    // "2024-05-03-ROME" and "2024-05-20-ROME".
    for (size_t i = 0; i < trips.size(); ++i) {
        if (counts.value(names[i]) > 1)
            names[i] = format(trips[i].start, u"yyyy-MM-dd", zone) + u'-' + labels[i];
        ++dayCounts[names[i]];
    }

    // Still shared: the first keeps its name, the others get -2, -3, ...
    // skipping any counter whose name another trip already has.
    QSet<QString> taken(names.begin(), names.end());
    QHash<QString, int> seen;
    for (size_t i = 0; i < trips.size(); ++i) {
        if (dayCounts.value(names[i]) < 2)
            continue;
        const QString base = names[i];
        // A reference, so counters skipped below stay used up for this base. If "-2" is taken, the
        // second trip gets "-3" and the third starts at "-4".
        int &k = seen[base];
        ++k;
        if (k == 1)
            continue;
        QString candidate = base + u'-' + QString::number(k);
        while (taken.contains(candidate))
            candidate = base + u'-' + QString::number(++k);
        taken.insert(candidate);
        names[i] = candidate;
    }

    qsizetype total = 0;
    for (const Trip &trip : trips)
        total += trip.photos.size();
    QHash<QString, TripAssignment> result;
    result.reserve(total);
    for (size_t i = 0; i < trips.size(); ++i) {
        const Trip &trip = trips[i];
        const int size = int(trip.photos.size());
        // Numbers start at 1 and follow the trip's photo order. The path is the key, so a path
        // listed twice keeps its last entry.
        for (int n = 0; n < size; ++n)
            result.insert(trip.photos[n], TripAssignment{trip.id, names[i], n + 1, trip.start, size, trip.centre.has_value()});
    }
    return result;
}

}
