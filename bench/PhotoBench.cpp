// Photo metadata of 2,000 camera-like JPEGs (EXIF date, GPS and the usual
// camera tags), side by side with `exiv2 -pt` over the same files in one
// process; and trips for 20,000 photos (target <= 20 ms).
#include "Platform/PhotoMetadata.h"
#include "Services/PhotoTrips.h"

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

QByteArray baseJpeg()
{
    // Grainy enough that the file, like a camera's, is larger than the
    // first block the reader looks at.
    QImage image(800, 600, QImage::Format_RGB32);
    std::mt19937 rng(7);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = qRgb(int(rng() & 0xff), y / 3, int(rng() & 0xff));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 85);
    return bytes;
}

Photos &photos()
{
    static Photos p = [] {
        Photos p;
        PhotoMetadata::initialize();
        const QByteArray jpeg = baseJpeg();
        std::mt19937 rng(11);
        for (int i = 0; i < photoCount; ++i) {
            const QString path = p.dir.filePath(QStringLiteral("IMG_%1.JPG").arg(1000 + i));
            QFile f(path);
            if (!f.open(QIODevice::WriteOnly) || f.write(jpeg) != jpeg.size())
                qFatal("cannot write %s", qPrintable(path));
            f.close();
            auto image = Exiv2::ImageFactory::open(QFile::encodeName(path).toStdString());
            Exiv2::ExifData &exif = image->exifData();
            const QDateTime when = QDateTime(QDate(2024, 1, 1), QTime(8, 0)).addSecs(qint64(i) * 1800);
            const std::string date = when.toString(QStringLiteral("yyyy:MM:dd HH:mm:ss")).toStdString();
            exif["Exif.Image.Make"] = "Camera Maker";
            exif["Exif.Image.Model"] = "Model X100";
            exif["Exif.Image.Orientation"] = uint16_t(1);
            exif["Exif.Image.Software"] = "Firmware 1.2.3";
            exif["Exif.Image.DateTime"] = date;
            exif["Exif.Photo.DateTimeOriginal"] = date;
            exif["Exif.Photo.DateTimeDigitized"] = date;
            exif["Exif.Photo.ExposureTime"] = Exiv2::Rational(1, 250);
            exif["Exif.Photo.FNumber"] = Exiv2::Rational(28, 10);
            exif["Exif.Photo.ISOSpeedRatings"] = uint16_t(100 + rng() % 800);
            exif["Exif.Photo.FocalLength"] = Exiv2::Rational(50, 1);
            exif["Exif.Photo.LensModel"] = "50mm f/1.8";
            exif["Exif.Photo.PixelXDimension"] = uint32_t(800);
            exif["Exif.Photo.PixelYDimension"] = uint32_t(600);
            exif["Exif.GPSInfo.GPSVersionID"] = "2 2 0 0";
            exif["Exif.GPSInfo.GPSLatitudeRef"] = i % 3 ? "N" : "S";
            exif["Exif.GPSInfo.GPSLongitudeRef"] = i % 5 ? "E" : "W";
            Exiv2::URationalValue latitude, longitude;
            latitude.read(std::to_string(10 + i % 60) + "/1 " + std::to_string(rng() % 60) + "/1 " + std::to_string(rng() % 6000) + "/100");
            longitude.read(std::to_string(i % 170) + "/1 " + std::to_string(rng() % 60) + "/1 " + std::to_string(rng() % 6000) + "/100");
            exif.add(Exiv2::ExifKey("Exif.GPSInfo.GPSLatitude"), &latitude);
            exif.add(Exiv2::ExifKey("Exif.GPSInfo.GPSLongitude"), &longitude);
            image->writeMetadata();
            p.paths.append(path);
        }
        std::printf("data: %d JPEGs of %lld bytes in %s\n", photoCount, (long long)QFileInfo(p.paths[0]).size(),
                    qPrintable(p.dir.path()));
        return p;
    }();
    return p;
}

ReferenceTimes times;

void BM_PhotoMetadata(benchmark::State &state)
{
    const Photos &p = photos();
    int dated = 0;
    times.measureOurs(state, [&] {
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
        if (rng() % 40 == 0) { // a new outing somewhere else
            t = t.addSecs(qint64(3 * 86400 + rng() % (10 * 86400)));
            lat = double(rng() % 120) - 60.0;
            lon = double(rng() % 340) - 170.0;
        } else {
            t = t.addSecs(qint64(rng() % 3600));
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
