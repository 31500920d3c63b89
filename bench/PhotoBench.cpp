// Photo metadata of 2,000 camera-like JPEGs (EXIF date, GPS and the usual
// camera tags), side by side with `exiv2 -pt` over the same files in one
// process; and trips for 20,000 photos (target <= 20 ms).
#include "Platform/PhotoMetadata.h"
#include "Services/PhotoTrips.h"

#include "BenchTree.h"
#include "ReferenceTimes.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <exiv2/exiv2.hpp>

#include <algorithm>
#include <cstdio>
#include <random>

namespace {

constexpr int photoCount = 2000;
constexpr int tripPhotoCount = 20000;

struct Photos
{
    QTemporaryDir dir{QDir::tempPath() + "/nimbrel-photo-bench-XXXXXX"};
    QStringList paths;
};

// The photos are written on the first call only, and QTemporaryDir removes them when the static is
// destroyed at exit. main() calls this before the benchmarks run, so the writing is not timed.
Photos &photos()
{
    static Photos p = [] {
        Photos p;
        PhotoMetadata::initialize();
        std::mt19937 rng(11);
        for (int i = 0; i < photoCount; ++i) {
            const QString path = p.dir.filePath(QStringLiteral("IMG_%1.JPG").arg(1000 + i));
            const QDateTime when = QDateTime(QDate(2024, 1, 1), QTime(8, 0)).addSecs(qint64(i) * 1800);
            // Latitude runs from 10 to below 70 degrees, south for every third photo; longitude
            // from 0 to below 170, west for every fifth. Photo 5 lies between 15 and 16 north, 5
            // and 6 west.
            const double latitude = (10 + i % 60 + double(rng() % 60) / 60) * (i % 3 ? 1 : -1);
            const double longitude = (i % 170 + double(rng() % 60) / 60) * (i % 5 ? 1 : -1);
            BenchTree::writePhoto(path, when, latitude, longitude);
            p.paths.append(path);
        }
        std::printf("data: %d JPEGs of %lld bytes in %s\n", photoCount, (long long)QFileInfo(p.paths[0]).size(),
                    qPrintable(p.dir.path()));
        return p;
    }();
    return p;
}

// Shared by the two metadata benchmarks, which put their times in; main() prints them side by side
// after both have run.
ReferenceTimes times;

void BM_PhotoMetadata(benchmark::State &state)
{
    const Photos &p = photos();
    int dated = 0;
    times.measureOurs(state, [&] {
        // Reset on each pass, so the counter holds the count of one pass, not a sum; 2,000 means
        // that each photo gave a date.
        dated = 0;
        for (const QString &path : p.paths)
            dated += PhotoTrips::readInfo(path).date.has_value();
    });
    state.counters["dated"] = dated;
    state.counters["files/s"] = benchmark::Counter(photoCount, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_PhotoMetadata)->Unit(benchmark::kMillisecond)->Iterations(7)->UseRealTime();

void BM_Exiv2Print(benchmark::State &state)
{
    const Photos &p = photos();
    times.measureTool(state, QStringLiteral("exiv2"), QStringList{QStringLiteral("-pt")} + p.paths);
}
// Wall time, because the CPU time of this process would leave out the work of the exiv2 program.
BENCHMARK(BM_Exiv2Print)->Unit(benchmark::kMillisecond)->Iterations(7)->UseRealTime();

// A year of photos: outings of a few hours to a few days, some without a
// position, a few shots with equal time stamps.
std::vector<PhotoTrips::PhotoEntry> tripPhotos()
{
    std::mt19937_64 rng(3);
    std::vector<PhotoTrips::PhotoEntry> out;
    out.reserve(tripPhotoCount);
    QDateTime t(QDate(2023, 1, 1), QTime(9, 0), QTimeZone::utc());
    double lat = 48.85, lon = 2.35;
    for (int i = 0; i < tripPhotoCount; ++i) {
        // On average one photo in 40 starts a new outing, 3 to 13 days after the last photo.
        if (rng() % 40 == 0) { // a new outing somewhere else
            t = t.addSecs(qint64(3 * 86400 + rng() % (10 * 86400)));
            lat = double(rng() % 120) - 60.0;
            lon = double(rng() % 340) - 170.0;
        } else {
            t = t.addSecs(qint64(rng() % 3600));
            // The cast to int must come before the subtraction: rng() is unsigned, and 20 - 100
            // would wrap to a huge number. A step is at most 0.01 degrees.
            lat += double(int(rng() % 200) - 100) / 10000.0;
            lon += double(int(rng() % 200) - 100) / 10000.0;
        }
        PhotoInfo info;
        info.date = t;
        if (rng() % 5) {
            info.latitude = lat;
            info.longitude = lon;
        }
        out.push_back({QStringLiteral("/home/user/Pictures/Camera/IMG_%1.JPG").arg(10000 + i), info});
    }
    // The entries were made in time order; shuffling hands cluster() unsorted input.
    std::shuffle(out.begin(), out.end(), rng);
    return out;
}

void BM_PhotoTrips(benchmark::State &state)
{
    const auto input = tripPhotos();
    const QTimeZone zone = QTimeZone::systemTimeZone();
    size_t tripCount = 0;
    for (auto _ : state) {
        const std::vector<Trip> trips = PhotoTrips::cluster(input);
        QHash<QString, QString> places;
        // Every second trip gets a place name, so assignments() meets trips with and without one.
        for (size_t i = 0; i < trips.size(); i += 2)
            places.insert(trips[i].id, QStringLiteral("Saint-Jean-d’Angély"));
        const auto assigned = PhotoTrips::assignments(trips, places, zone);
        benchmark::DoNotOptimize(assigned);
        tripCount = trips.size();
    }
    state.counters["trips"] = double(tripCount);
}
BENCHMARK(BM_PhotoTrips)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    photos();
    benchmark::RunSpecifiedBenchmarks();
    times.print("photo metadata", "exiv2 -pt");
    benchmark::Shutdown();
    return 0;
}
