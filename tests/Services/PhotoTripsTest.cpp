/*
 * Checks how dated and located photos are grouped into trips, and how trips turn into folder names
 * and per-photo assignments. The clustering tests mostly write photos as short Shot rows; photos()
 * turns those into entries, PhotoTrips::cluster groups them, and groups() reduces the trips to
 * bare names that compare directly with the expected lists. The assignment tests skip clustering
 * and build Trip records by hand. Smaller tests cover place labels, EXIF date text and distances.
 * Clustering times are offsets from one fixed UTC instant, so they do not depend on the machine's
 * own zone.
 */
#include "Services/PhotoTrips.h"

#include <gtest/gtest.h>

#include <QTimeZone>

#include <cmath>

namespace {

const QTimeZone utc = QTimeZone::utc();
const QDateTime base(QDate(2024, 5, 3), QTime(10, 0), utc);
// Length of one degree of a great circle: a diameter of 12742 km gives a circumference of about
// 40030 km, so a degree is about 111.19 km. Dividing a distance along a meridian by it gives the
// latitude.
constexpr double kmPerDegree = 12742.0 * 3.141592653589793 / 360.0;

// Date and position are independent: {"a", -1, 0} has a position but no date, {"c", 60} a date but
// no position.
struct Shot
{
    const char *name;
    qint64 seconds;         // after `base`; < 0 means no date
    double northKm = NAN;   // along the meridian from (0, 0); NAN means no position
};

std::vector<PhotoTrips::PhotoEntry> photos(const std::vector<Shot> &shots)
{
    std::vector<PhotoTrips::PhotoEntry> out;
    for (const Shot &s : shots) {
        PhotoInfo info;
        if (s.seconds >= 0)
            info.date = base.addSecs(s.seconds);
        // NAN compares unequal even to itself, so only isnan can detect the missing position.
        if (!std::isnan(s.northKm)) {
            info.latitude = s.northKm / kmPerDegree;
            // Keeping the located shots on one meridian makes the distance between two of them the
            // plain difference of their northKm values.
            info.longitude = 0.0;
        }
        out.push_back({QStringLiteral("/p/") + QString::fromUtf8(s.name), info});
    }
    return out;
}

// Cuts the three characters of the "/p/" prefix that photos() adds. Trip order and the order of
// photos within a trip are both kept, so a comparison checks them too.
QList<QStringList> groups(const std::vector<Trip> &trips)
{
    QList<QStringList> out;
    for (const Trip &t : trips) {
        QStringList names;
        for (const QString &p : t.photos)
            names.append(p.mid(3));
        out.append(names);
    }
    return out;
}

} // namespace

TEST(PhotoTripsCluster, SplitsOnTimeAndDistance)
{
    constexpr qint64 h = 3600;
    struct Case
    {
        const char *what;
        std::vector<Shot> shots;
        QList<QStringList> expected;
    };
    // A gap over 48 hours or a jump over 100 km starts a new trip; exactly 48 hours or 100 km
    // still joins. On the road trip each step is 60 km, so d joins although it lies 180 km from a.
    // In the unlocated case b leaves the anchor at a, so c is 150 km away and splits off. In the
    // untested anchor case b has nothing to be measured against, c is 20 km further, and d is 180
    // km from c, which splits.
    const Case cases[] = {
        {"no dated photo", {{"a", -1, 0}, {"b", -1}}, {}},
        {"undated photos stay out", {{"a", 0}, {"b", -1}, {"c", 60}}, {{"a", "c"}}},
        {"exactly 48 hours", {{"a", 0}, {"b", 48 * h}}, {{"a", "b"}}},
        {"48 hours and a second", {{"a", 0}, {"b", 48 * h + 1}}, {{"a"}, {"b"}}},
        {"half an hour, 150 km", {{"a", 0, 0}, {"b", 1800, 150}}, {{"a"}, {"b"}}},
        {"three days, same place", {{"a", 0, 5}, {"b", 72 * h, 5}}, {{"a"}, {"b"}}},
        {"exactly 100 km stays", {{"a", 0, 0}, {"b", h, 100}}, {{"a", "b"}}},
        {"road trip measured from the last located photo",
         {{"a", 0, 0}, {"b", h, 60}, {"c", 2 * h, 120}, {"d", 3 * h, 180}},
         {{"a", "b", "c", "d"}}},
        {"unlocated photo neither tested nor anchoring",
         {{"a", 0, 0}, {"b", h}, {"c", 2 * h, 150}},
         {{"a", "b"}, {"c"}}},
        {"first located photo of a trip becomes the anchor untested",
         {{"a", 0}, {"b", h, 500}, {"c", 2 * h, 520}, {"d", 3 * h, 700}},
         {{"a", "b", "c"}, {"d"}}},
        {"equal dates ordered by path", {{"b", 0}, {"a", 0}, {"c", -1}}, {{"a", "b"}}},
        {"input order does not matter", {{"c", 2 * h}, {"a", 0}, {"b", h}}, {{"a", "b", "c"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const auto input = photos(c.shots);
        EXPECT_EQ(groups(PhotoTrips::cluster(input)), c.expected);
    }
}

TEST(PhotoTripsCluster, TripRecordHoldsIdDatesAndCentre)
{
    // b has no position, so the centre is the mean of 0 and 20 km, 10 km north. Counting b would
    // divide by three and give about 6.7 km.
    auto input = photos({{"a", 0, 0}, {"b", 600}, {"c", 1200, 20}});
    // The 700 ms must survive in the trip's start but not show in its id, which holds whole
    // seconds.
    input[0].info.date = input[0].info.date->addMSecs(700);
    const auto trips = PhotoTrips::cluster(input);
    ASSERT_EQ(trips.size(), 1u);
    const Trip &trip = trips[0];
    // The fraction of the first second is cut off, never rounded up.
    EXPECT_EQ(trip.id, QString::number(base.toSecsSinceEpoch()));
    EXPECT_EQ(trip.start, base.addMSecs(700));
    EXPECT_EQ(trip.end, base.addSecs(1200));
    ASSERT_TRUE(trip.centre.has_value());
    // Mean over the located photos only.
    EXPECT_NEAR(trip.centre->latitude, 10.0 / kmPerDegree, 1e-12);
    EXPECT_DOUBLE_EQ(trip.centre->longitude, 0.0);

    // Photos without any position still make a trip; only its centre is empty.
    const auto unlocated = PhotoTrips::cluster(photos({{"a", 0}}));
    ASSERT_EQ(unlocated.size(), 1u);
    EXPECT_FALSE(unlocated[0].centre.has_value());
}

TEST(PhotoTripsCluster, TripsStartingInTheSameSecondGetDistinctIds)
{
    // Gaps of 300 km force three trips, while offsets of 0, 400 and 800 ms stay within one whole
    // second and would give them the same id. The offsets also fix the trip order, which decides
    // who keeps the bare id and who gets -2 and -3.
    auto input = photos({{"a", 0, 0}, {"b", 0, 300}, {"c", 0, 600}});
    input[1].info.date = input[1].info.date->addMSecs(400);
    input[2].info.date = input[2].info.date->addMSecs(800);
    const auto trips = PhotoTrips::cluster(input);
    ASSERT_EQ(trips.size(), 3u);
    const QString second = QString::number(base.toSecsSinceEpoch());
    EXPECT_EQ(trips[0].id, second);
    EXPECT_EQ(trips[1].id, second + "-2");
    EXPECT_EQ(trips[2].id, second + "-3");
}

TEST(PhotoTripsCluster, CentreAcrossTheDateLineStaysOnItsSide)
{
    struct Case
    {
        std::vector<double> longitudes;
        double expected;
    };
    // A plain mean of 179.8 and -179.9 is -0.05, on the far side of the globe. Reading the second
    // value as 180.1 gives 179.95. The centre keeps the sign of the side it falls on.
    const Case cases[] = {
        {{179.8, -179.9}, 179.95},
        {{-179.8, 179.9}, -179.95},
        {{179.9, -179.9}, 180.0},
        {{10.0, 10.4}, 10.2},
    };
    for (const Case &c : cases) {
        std::vector<PhotoTrips::PhotoEntry> input;
        for (size_t i = 0; i < c.longitudes.size(); ++i) {
            // The photos are a minute apart and at most 0.4 degrees of longitude, about 43 km at
            // 17 degrees south, so neither limit splits them.
            PhotoInfo info{base.addSecs(qint64(i) * 60), -17.0, c.longitudes[i]};
            input.push_back({QStringLiteral("/p/%1").arg(i), info});
        }
        const auto trips = PhotoTrips::cluster(input);
        ASSERT_EQ(trips.size(), 1u) << "photos a few km apart make one trip";
        ASSERT_TRUE(trips[0].centre.has_value());
        // 180 and -180 are the same meridian, so the magnitudes are compared first and the sign is
        // checked only for other results.
        EXPECT_NEAR(std::fabs(trips[0].centre->longitude), std::fabs(c.expected), 1e-9);
        if (std::fabs(c.expected) < 180.0) {
            EXPECT_NEAR(trips[0].centre->longitude, c.expected, 1e-9);
        }
        EXPECT_DOUBLE_EQ(trips[0].centre->latitude, -17.0);
    }
}

// A broken or crafted photo can claim any number; one off the globe is no
// position, and grouping never stalls on it.
TEST(PhotoTripsCluster, PositionsOffTheGlobeAreNoPosition)
{
    struct Case
    {
        const char *what;
        double latitude;
        double longitude;
        bool located;
    };
    // The rejected rows spoil just one of the two coordinates, which is enough to void the pair.
    // The bounds themselves still count, as the last row shows.
    const Case cases[] = {
        {"huge longitude", 10.0, 1.58e29, false},
        {"huge western longitude", 10.0, -1.58e29, false},
        {"latitude past the south pole", -190.0, 10.0, false},
        {"longitude just past the date line", 10.0, 180.5, false},
        {"not a number", NAN, 10.0, false},
        {"infinite longitude", 10.0, INFINITY, false},
        {"the pole and the date line themselves", -90.0, -180.0, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Between two photos at (0, 0) an hour apart on either side.
        auto input = photos({{"a", 0, 0}, {"b", 1800}, {"c", 3600, 0}});
        input[1].info.latitude = c.latitude;
        input[1].info.longitude = c.longitude;
        EXPECT_EQ(input[1].info.hasPosition(), c.located);
        const auto trips = PhotoTrips::cluster(input);
        // The south pole is about 10000 km from (0, 0), so an accepted position splits the trip on
        // both sides of b. A rejected one leaves b in the trip by its time alone, and the centre
        // comes from a and c.
        if (c.located) {
            EXPECT_EQ(groups(trips), (QList<QStringList>{{"a"}, {"b"}, {"c"}}));
            continue;
        }
        ASSERT_EQ(groups(trips), (QList<QStringList>{{"a", "b", "c"}}));
        ASSERT_TRUE(trips[0].centre.has_value());
        EXPECT_EQ(trips[0].centre->latitude, 0.0);
        EXPECT_EQ(trips[0].centre->longitude, 0.0);

        auto alone = photos({{"b", 0}});
        alone[0].info.latitude = c.latitude;
        alone[0].info.longitude = c.longitude;
        const auto single = PhotoTrips::cluster(alone);
        ASSERT_EQ(single.size(), 1u);
        EXPECT_FALSE(single[0].centre.has_value());
    }
}

TEST(PhotoTripsAssignments, FolderNamesAndCollisionRules)
{
    // The id goes into the photo paths because the result of assignments() is looked up by path;
    // equal paths in two trips would clash.
    auto trip = [](const char *id, QDate day, int photos = 1) {
        Trip t;
        t.id = QString::fromUtf8(id);
        for (int i = 0; i < photos; ++i)
            t.photos.append(QStringLiteral("/p/%1-%2").arg(t.id).arg(i));
        t.start = t.end = QDateTime(day, QTime(12, 0), utc);
        return t;
    };
    struct Case
    {
        const char *what;
        std::vector<Trip> trips;
        QHash<QString, QString> places;
        QStringList expected;
    };
    // Trips whose year-month-label name is shared switch to the day form, and names still equal
    // get counters from 2. In the last row "03 Paris 2" becomes 2024-05-03-PARIS-2 without any day
    // form, just the name the second Paris trip would take, so that trip moves on to -3.
    const Case cases[] = {
        {"one month each", {trip("1", {2024, 5, 3}), trip("2", {2024, 6, 1})}, {}, {"2024-05-Trip", "2024-06-Trip"}},
        {"same month: day form", {trip("1", {2024, 5, 3}), trip("2", {2024, 5, 20})}, {}, {"2024-05-03-Trip", "2024-05-20-Trip"}},
        {"same day: counters in trip order",
         {trip("1", {2024, 5, 3}), trip("2", {2024, 5, 3}), trip("3", {2024, 5, 3})},
         {},
         {"2024-05-03-Trip", "2024-05-03-Trip-2", "2024-05-03-Trip-3"}},
        {"place names tell trips apart",
         {trip("1", {2024, 5, 3}), trip("2", {2024, 5, 3})},
         {{"1", "Paris"}, {"2", "Lyon"}},
         {"2024-05-PARIS", "2024-05-LYON"}},
        {"only the shared name takes the day form",
         {trip("1", {2024, 5, 3}), trip("2", {2024, 5, 9}), trip("3", {2024, 5, 9})},
         {{"1", "Paris"}},
         {"2024-05-PARIS", "2024-05-09-Trip", "2024-05-09-Trip-2"}},
        {"a counter never lands on another trip's name",
         {trip("1", {2024, 5, 3}), trip("2", {2024, 5, 3}), trip("3", {2024, 5, 3})},
         {{"1", "Paris"}, {"2", "Paris"}, {"3", "03 Paris 2"}},
         {"2024-05-03-PARIS", "2024-05-03-PARIS-3", "2024-05-03-PARIS-2"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const auto result = PhotoTrips::assignments(c.trips, c.places, utc);
        QStringList folders;
        for (const Trip &t : c.trips)
            folders.append(result.value(t.photos.first()).folder);
        EXPECT_EQ(folders, c.expected);
    }
}

TEST(PhotoTripsAssignments, SequenceSizeDateAndLocation)
{
    Trip located;
    located.id = "100";
    located.photos = {"/p/x", "/p/y", "/p/z"};
    // 23:30 UTC on 31 May is already 01:30 on 1 June at UTC+2, which is why the same trip changes
    // month in the second call below.
    located.start = QDateTime(QDate(2024, 5, 31), QTime(23, 30), utc);
    located.end = located.start.addSecs(600);
    located.centre = Coordinate{1, 2};
    Trip single;
    single.id = "200";
    single.photos = {"/p/w"};
    single.start = single.end = QDateTime(QDate(2024, 8, 1), QTime(9, 0), utc);

    const auto result = PhotoTrips::assignments({located, single}, {}, utc);
    ASSERT_EQ(result.size(), 4);
    // Numbers start at 1 in the order of the trip's photos. Each photo carries the start and photo
    // count of the whole trip, and the last flag follows whether the trip has a centre.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(result.value(located.photos[i]), (TripAssignment{"100", "2024-05-Trip", i + 1, located.start, 3, true}));
    EXPECT_EQ(result.value("/p/w"), (TripAssignment{"200", "2024-08-Trip", 1, single.start, 1, false}));

    // Month and day are those of the start in the given zone.
    const auto east = PhotoTrips::assignments({located}, {}, QTimeZone(2 * 3600));
    EXPECT_EQ(east.value("/p/x").folder, "2024-06-Trip");
    EXPECT_TRUE(PhotoTrips::assignments({}, {}, utc).isEmpty());
}

TEST(PhotoTripsPlaceLabel, UpperCaseRunsJoinedByDashes)
{
    // Apostrophes vanish without a dash, while other runs of spaces and punctuation become one
    // dash, and none stays at either end. A letter written with a combining mark must give the
    // same label as the composed letter. When no letter or digit is left, the label is the word
    // used for trips without a place name.
    const std::pair<QString, QString> cases[] = {
        {"New York", "NEW-YORK"},
        {"São Paulo", "SÃO-PAULO"},
        {QString::fromUtf8("Sa\u0303o Paulo"), "SÃO-PAULO"},
        {"L’Aquila", "LAQUILA"},
        {"Saint-Jean-d’Angély", "SAINT-JEAN-DANGÉLY"},
        {"O'Hare", "OHARE"},
        {"  Köln / Bonn 2 ", "KÖLN-BONN-2"},
        {"Straße", "STRASSE"},
        {"東京", "東京"},
        {"…!?", "Trip"},
        {"", "Trip"},
    };
    for (const auto &[name, label] : cases)
        EXPECT_EQ(PhotoTrips::placeLabel(name), label) << name.toStdString();
}

TEST(PhotoTripsDates, ExifDateTextIsStrict)
{
    const QTimeZone zone(10 * 3600);
    EXPECT_EQ(PhotoTrips::parseExifDate(u"2023:07:14 18:05:09", zone),
              QDateTime(QDate(2023, 7, 14), QTime(18, 5, 9), zone));
    // 02:30 does not exist in Berlin on 31 March 2024; it reads as 03:30 summer time.
    const QTimeZone berlin("Europe/Berlin");
    ASSERT_TRUE(berlin.isValid());
    const auto skipped = PhotoTrips::parseExifDate(u"2024:03:31 02:30:00", berlin);
    ASSERT_TRUE(skipped && skipped->isValid());
    EXPECT_EQ(skipped->toUTC(), QDateTime(QDate(2024, 3, 31), QTime(1, 30), QTimeZone::utc()));
    // Near misses must give no date instead of a repaired one: other separators, a missing time,
    // 30 February, hour 24 and trailing text are all refused.
    for (const char *bad : {"", "2023-07-14 18:05:09", "2023:07:14", "2023:02:30 10:00:00", "0000:00:00 00:00:00",
                            "    :  :     :  :  ", "2023:07:14 24:00:00", "2023:07:14 18:05:09Z", "2023:07:14T18:05:09"})
        EXPECT_FALSE(PhotoTrips::parseExifDate(QString::fromUtf8(bad), zone).has_value()) << bad;
}

TEST(PhotoTripsDistance, HaversineOnTheMeanSphere)
{
    EXPECT_NEAR(PhotoTrips::distanceKm(0, 0, 1, 0), kmPerDegree, 1e-9);
    // Crossing the date line is one degree here, not 359.
    EXPECT_NEAR(PhotoTrips::distanceKm(0, 179.5, 0, -179.5), kmPerDegree, 1e-6);
    EXPECT_NEAR(PhotoTrips::distanceKm(90, 0, -90, 0), 12742.0 * 3.141592653589793 / 2, 1e-6);
    EXPECT_DOUBLE_EQ(PhotoTrips::distanceKm(48.85, 2.35, 48.85, 2.35), 0.0);
}
