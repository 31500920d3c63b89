/*
 * Writes small photos with chosen EXIF tags, reads them back through PhotoTrips::readInfo and
 * compares the date and position found. The two are judged apart, so an incomplete position does
 * not cost the date. A position needs both coordinates, each within its range, and takes its sign
 * from the reference letter. What can't be read gives an empty PhotoInfo, and so do links, pipes
 * and folders.
 */
#include "Platform/PhotoMetadata.h"
#include "Services/PhotoTrips.h"

#include "PhotoFixtures.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimeZone>

#include <exiv2/exiv2.hpp>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>

namespace {

// A fixed offset of ten hours east: the date tags used here name no zone, so the reader is given
// one, and the results don't depend on the machine's own.
const QTimeZone zone(10 * 3600);

QDateTime at(int y, int mo, int d, int h, int mi, int s)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), zone);
}

void setText(Exiv2::ExifData &exif, const char *key, const char *value)
{
    // Exiv2 clones the value on add, so a local is enough.
    Exiv2::AsciiValue v(value);
    exif.add(Exiv2::ExifKey(key), &v);
}

void setDegrees(Exiv2::ExifData &exif, const char *key, const char *rationals)
{
    Exiv2::URationalValue v;
    // The text holds fractions separated by spaces, in the order degrees, minutes, seconds.
    // "3386/100" alone is 33.86 degrees.
    v.read(rationals);
    exif.add(Exiv2::ExifKey(key), &v);
}

} // namespace

class PhotoMetadataTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString path(const QString &name) const { return dir.filePath(name); }
};

TEST_F(PhotoMetadataTest, DatesAndPositionsFromExif)
{
    using Fill = std::function<void(Exiv2::ExifData &)>;
    struct Case
    {
        const char *what;
        // Left empty for the photo without metadata, so writePhotoJpeg has to accept an empty
        // function.
        Fill fill;
        PhotoInfo expected;
    };
    const Case cases[] = {
        {"original wins over digitised",
         [](auto &e) {
             setText(e, "Exif.Photo.DateTimeOriginal", "2023:07:14 18:05:09");
             setText(e, "Exif.Photo.DateTimeDigitized", "2023:07:15 09:00:00");
         },
         {at(2023, 7, 14, 18, 5, 9), {}, {}}},
        {"unparsable original hides a valid digitised date",
         [](auto &e) {
             // The tag is present as text, so it is chosen before its content is parsed, and the
             // failure does not lead on to the digitised date.
             setText(e, "Exif.Photo.DateTimeOriginal", "");
             setText(e, "Exif.Photo.DateTimeDigitized", "2023:07:15 09:00:00");
         },
         {}},
        {"original stored as a number is passed over",
         [](auto &e) {
             // Here the tag has the wrong type, not bad text, and so the search does go on to the
             // next date.
             Exiv2::UShortValue number;
             number.read("2023");
             e.add(Exiv2::ExifKey("Exif.Photo.DateTimeOriginal"), &number);
             setText(e, "Exif.Photo.DateTimeDigitized", "2023:07:15 09:00:00");
         },
         {at(2023, 7, 15, 9, 0, 0), {}, {}}},
        {"only the TIFF date", [](auto &e) { setText(e, "Exif.Image.DateTime", "2021:01:02 03:04:05"); },
         {at(2021, 1, 2, 3, 4, 5), {}, {}}},
        {"south and east",
         [](auto &e) {
             setDegrees(e, "Exif.GPSInfo.GPSLatitude", "3386/100");
             setText(e, "Exif.GPSInfo.GPSLatitudeRef", "S");
             setDegrees(e, "Exif.GPSInfo.GPSLongitude", "15121/100");
             setText(e, "Exif.GPSInfo.GPSLongitudeRef", "E");
         },
         {{}, -33.86, 151.21}},
        {"lower-case references, degrees minutes seconds",
         [](auto &e) {
             // The seconds are 3600/100 = 36, so the latitude is 33 + 51/60 + 36/3600 = 33.86,
             // made negative by the "s".
             setDegrees(e, "Exif.GPSInfo.GPSLatitude", "33/1 51/1 3600/100");
             setText(e, "Exif.GPSInfo.GPSLatitudeRef", "s");
             setDegrees(e, "Exif.GPSInfo.GPSLongitude", "151/1 12/1 36/1");
             setText(e, "Exif.GPSInfo.GPSLongitudeRef", "w");
         },
         {{}, -(33 + 51 / 60.0 + 36 / 3600.0), -(151 + 12 / 60.0 + 36 / 3600.0)}},
        {"the sign of the number is ignored",
         [](auto &e) {
             // The minus is dropped and the "N" decides, giving 33.86. The longitude has no
             // reference letter and counts as positive.
             Exiv2::RationalValue negative;
             negative.read("-3386/100");
             e.add(Exiv2::ExifKey("Exif.GPSInfo.GPSLatitude"), &negative);
             setText(e, "Exif.GPSInfo.GPSLatitudeRef", "N");
             setDegrees(e, "Exif.GPSInfo.GPSLongitude", "2/1");
         },
         {{}, 33.86, 2.0}},
        {"latitude without longitude: no position, date still read",
         [](auto &e) {
             setText(e, "Exif.Photo.DateTimeOriginal", "2023:07:14 18:05:09");
             setDegrees(e, "Exif.GPSInfo.GPSLatitude", "10/1");
         },
         {at(2023, 7, 14, 18, 5, 9), {}, {}}},
        {"zero denominator: no position",
         [](auto &e) {
             // The degrees alone would be usable, but one zero denominator discards the whole
             // coordinate, and with it the position.
             setDegrees(e, "Exif.GPSInfo.GPSLatitude", "10/1 30/0 0/1");
             setDegrees(e, "Exif.GPSInfo.GPSLongitude", "20/1");
         },
         {}},
        {"position given as text: no position",
         [](auto &e) {
             setText(e, "Exif.GPSInfo.GPSLatitude", "10");
             setDegrees(e, "Exif.GPSInfo.GPSLongitude", "20/1");
         },
         {}},
        {"latitude past the pole: no position",
         [](auto &e) {
             // A latitude out of range is refused, not clamped or wrapped.
             setDegrees(e, "Exif.GPSInfo.GPSLatitude", "190/1");
             setText(e, "Exif.GPSInfo.GPSLatitudeRef", "S");
             setDegrees(e, "Exif.GPSInfo.GPSLongitude", "20/1");
         },
         {}},
        {"longitude past the date line in minutes: no position",
         [](auto &e) {
             setDegrees(e, "Exif.GPSInfo.GPSLatitude", "10/1");
             // 179 + 61/60 is about 180.017: the degrees pass on their own, so the range must be
             // checked on the sum.
             setDegrees(e, "Exif.GPSInfo.GPSLongitude", "179/1 61/1");
         },
         {}},
        {"huge longitude stored as a double: no position",
         [](auto &e) {
             setDegrees(e, "Exif.GPSInfo.GPSLatitude", "10/1");
             Exiv2::DoubleValue huge;
             huge.read("1.58e29");
             e.add(Exiv2::ExifKey("Exif.GPSInfo.GPSLongitude"), &huge);
         },
         {}},
        {"the pole and the date line are positions",
         [](auto &e) {
             // Both limits are inclusive: exactly 90 and exactly 180 are accepted.
             setDegrees(e, "Exif.GPSInfo.GPSLatitude", "90/1");
             setText(e, "Exif.GPSInfo.GPSLatitudeRef", "S");
             setDegrees(e, "Exif.GPSInfo.GPSLongitude", "180/1");
             setText(e, "Exif.GPSInfo.GPSLongitudeRef", "W");
         },
         {{}, -90.0, -180.0}},
        {"no metadata at all", {}, {}},
    };
    int i = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = path(QStringLiteral("photo%1.jpg").arg(i++));
        ASSERT_TRUE(writePhotoJpeg(file, c.fill));
        const PhotoInfo info = PhotoTrips::readInfo(file, zone);
        EXPECT_EQ(info.date, c.expected.date);
        // Stops here on a mismatch, since the lines below dereference both coordinates.
        ASSERT_EQ(info.hasPosition(), c.expected.hasPosition());
        if (c.expected.hasPosition()) {
            // Sums of fractions are not exact in binary, hence a tolerance instead of equality.
            EXPECT_NEAR(*info.latitude, *c.expected.latitude, 1e-9);
            EXPECT_NEAR(*info.longitude, *c.expected.longitude, 1e-9);
        }
    }
}

TEST_F(PhotoMetadataTest, HeicThroughBmff)
{
    // With the variable unset the path would be just "/photo/...", and the next check stops the
    // test before anything is read.
    const QString fixtures = qEnvironmentVariable("NIMBREL_TEST_DATA") + QStringLiteral("/photo/");
    ASSERT_TRUE(QFileInfo::exists(fixtures + "with-exif.heic"));
    const PhotoInfo info = PhotoTrips::readInfo(fixtures + "with-exif.heic", zone);
    EXPECT_EQ(info.date, at(2023, 7, 14, 18, 5, 9));
    ASSERT_TRUE(info.hasPosition());
    EXPECT_NEAR(*info.latitude, -(33 + 51 / 60.0 + 36 / 3600.0), 1e-9);
    EXPECT_NEAR(*info.longitude, 151 + 12 / 60.0 + 36 / 3600.0, 1e-9);

    EXPECT_EQ(PhotoTrips::readInfo(fixtures + "no-metadata.heic", zone), PhotoInfo{});
}

// Bad input never crashes and never blocks; what cannot be read is absent.
TEST_F(PhotoMetadataTest, BadFilesGiveNothing)
{
    const QString good = path("good.jpg");
    ASSERT_TRUE(writePhotoJpeg(good, [](auto &e) { setText(e, "Exif.Photo.DateTimeOriginal", "2023:07:14 18:05:09"); }));
    QFile in(good);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray bytes = in.readAll();
    // The date text is 19 characters long, so 40 bytes from its start keep all of it and a little
    // more.
    const qsizetype exifEnd = bytes.indexOf("2023:07:14") + 40;

    // Returns the full path, so a file can be written right where it is listed. A lambda that
    // returns a value can't use ASSERT_TRUE, hence EXPECT_TRUE.
    auto write = [&](const QString &name, const QByteArray &data) {
        QFile out(path(name));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(data);
        return path(name);
    };
    QByteArray corrupt = bytes;
    // Starts at byte 20, so the JPEG start marker survives and the damage lies further in.
    for (qsizetype i = 20; i < corrupt.size(); i += 7)
        corrupt[i] = char(0xff);

    // The link leads to a photo with a valid date, so an empty result shows that links are not
    // followed.
    const QString link = path("link.jpg");
    ASSERT_EQ(::symlink(QFile::encodeName(good).constData(), QFile::encodeName(link).constData()), 0);
    // A plain open for reading would block until a writer appears, and none ever does; a reader
    // that tried it would hang the test.
    const QString fifo = path("fifo.jpg");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

    const QString nothing[] = {
        write("text.jpg", "just some words, not a picture\n"),
        write("empty.jpg", {}),
        write("cut-in-exif.jpg", bytes.left(30)),
        write("corrupt.jpg", corrupt),
        path("missing.jpg"),
        link,
        fifo,
        dir.path(),
    };
    for (const QString &file : nothing)
        EXPECT_EQ(PhotoTrips::readInfo(file, zone), PhotoInfo{}) << file.toStdString();

    // The date sits before the picture data; losing the tail keeps it.
    EXPECT_EQ(PhotoTrips::readInfo(write("cut-after-exif.jpg", bytes.left(exifEnd)), zone).date,
              at(2023, 7, 14, 18, 5, 9));
    // The intact photo still gives its date, so the empty results above come from the damage or
    // the kind of file.
    EXPECT_EQ(PhotoTrips::readInfo(good, zone).date, at(2023, 7, 14, 18, 5, 9));
}

// EXIF usually sits in the first block of a file, but need not: here three
// large segments come before it.
TEST_F(PhotoMetadataTest, ExifFarIntoTheFile)
{
    const QString small = path("small.jpg");
    ASSERT_TRUE(writePhotoJpeg(small, [](auto &e) { setText(e, "Exif.Photo.DateTimeOriginal", "2022:02:02 22:22:22"); }));
    QFile in(small);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray bytes = in.readAll();
    // The two-byte start marker may stand only once at the front, so it is checked here, written
    // first into padded and left out of the copied rest.
    ASSERT_TRUE(bytes.startsWith("\xff\xd8"));

    QByteArray padded("\xff\xd8", 2);
    // The length field counts its own two bytes but not the marker, so 0xffff leaves 65,533 bytes
    // of content. Each segment takes 65,537 bytes in all, and three move the EXIF data back by
    // 196,611.
    for (int i = 0; i < 3; ++i) {
        padded += QByteArray("\xff\xe2\xff\xff", 4); // APP2, 65,535 bytes long
        padded += QByteArray(0xffff - 2, char('a' + i));
    }
    padded += bytes.mid(2);
    QFile out(path("far.jpg"));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(padded);
    // Closed before reading, so the buffered end of the file is on disk when readInfo opens it by
    // name.
    out.close();

    EXPECT_EQ(PhotoTrips::readInfo(out.fileName(), zone).date, at(2022, 2, 2, 22, 22, 22));
}
