#include "Platform/PhotoMetadata.h"

#include <QFile>

#include <exiv2/exiv2.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <vector>
#include <mutex>

namespace {

std::optional<QString> text(const Exiv2::ExifData &exif, const char *key)
{
    const auto it = exif.findKey(Exiv2::ExifKey(key));
    if (it == exif.end())
        return std::nullopt;
    const Exiv2::TypeId type = it->typeId();
    if (type != Exiv2::asciiString && type != Exiv2::string)
        return std::nullopt;
    return QString::fromUtf8(it->toString().c_str());
}

std::optional<double> component(const Exiv2::Value &value, long i)
{
    switch (value.typeId()) {
    case Exiv2::unsignedRational:
    case Exiv2::signedRational: {
        const Exiv2::Rational r = value.toRational(i);
        if (r.second == 0)
            return std::nullopt;
        return double(r.first) / double(r.second);
    }
    case Exiv2::unsignedByte:
    case Exiv2::unsignedShort:
    case Exiv2::unsignedLong:
    case Exiv2::signedShort:
    case Exiv2::signedLong:
    case Exiv2::tiffFloat:
    case Exiv2::tiffDouble: {
        const double v = double(value.toFloat(i));
        return std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

// Degrees, minutes and seconds (any leading part of them) as decimal degrees,
// absent past `limit`: a broken or crafted file can hold any number.
std::optional<double> degrees(const Exiv2::ExifData &exif, const char *key, double limit)
{
    const auto it = exif.findKey(Exiv2::ExifKey(key));
    if (it == exif.end())
        return std::nullopt;
    const Exiv2::Value &value = it->value();
    const long count = std::min<long>(value.count(), 3);
    if (count < 1)
        return std::nullopt;
    static constexpr double scale[] = {1.0, 60.0, 3600.0};
    double total = 0;
    for (long i = 0; i < count; ++i) {
        const auto part = component(value, i);
        if (!part)
            return std::nullopt;
        total += std::fabs(*part) / scale[i];
    }
    if (!(total <= limit))
        return std::nullopt;
    return total;
}

constexpr qint64 headBytes = 128 * 1024;

struct Found
{
    PhotoMetadata::Fields fields;
    bool empty = true; // no EXIF at all
};

// Throws what Exiv2 throws, except after EXIF was read: a file cut short
// after its metadata still tells its date.
std::optional<Found> fieldsOf(Exiv2::Image::AutoPtr image)
{
    if (!image.get())
        return std::nullopt;
    try {
        image->readMetadata();
    } catch (const std::exception &) {
        if (image->exifData().empty())
            throw;
    }
    const Exiv2::ExifData &exif = image->exifData();
    Found found;
    found.empty = exif.empty();
    PhotoMetadata::Fields &fields = found.fields;
    fields.dateTimeOriginal = text(exif, "Exif.Photo.DateTimeOriginal");
    fields.dateTimeDigitized = text(exif, "Exif.Photo.DateTimeDigitized");
    fields.tiffDateTime = text(exif, "Exif.Image.DateTime");
    fields.latitude = degrees(exif, "Exif.GPSInfo.GPSLatitude", 90.0);
    fields.longitude = degrees(exif, "Exif.GPSInfo.GPSLongitude", 180.0);
    fields.latitudeRef = text(exif, "Exif.GPSInfo.GPSLatitudeRef");
    fields.longitudeRef = text(exif, "Exif.GPSInfo.GPSLongitudeRef");
    return found;
}

std::optional<PhotoMetadata::Fields> close(int fd, std::optional<Found> found)
{
    ::close(fd);
    if (!found)
        return std::nullopt;
    return std::move(found->fields);
}

} // namespace

namespace PhotoMetadata {

void initialize()
{
    static std::once_flag once;
    std::call_once(once, [] {
        Exiv2::XmpParser::initialize();
        Exiv2::enableBMFF(true);
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
    });
}

std::optional<Fields> read(const QString &path)
{
    initialize();
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return std::nullopt;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }

    // Cameras put EXIF at the start of the file: parsing the first block from
    // memory spares Exiv2's many small reads. Where that finds nothing in a
    // larger file (HEIC keeps EXIF anywhere), the whole file is read.
    const qint64 headSize = std::min<qint64>(st.st_size, headBytes);
    std::vector<Exiv2::byte> head(static_cast<size_t>(headSize));
    qint64 got = 0;
    while (got < headSize) {
        const ssize_t n = ::pread(fd, head.data() + got, size_t(headSize - got), got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += n;
    }
    const bool wholeFile = got == st.st_size;
    if (got == headSize) {
        try {
            auto fields = fieldsOf(Exiv2::ImageFactory::open(head.data(), long(headSize)));
            if (wholeFile || (fields && !fields->empty))
                return close(fd, std::move(fields));
        } catch (...) {
            if (wholeFile)
                return close(fd, std::nullopt);
        }
    }

    // Exiv2 opens by name; going through our descriptor means it reads the
    // very file checked above, even if the path is swapped in between.
    const std::string viaDescriptor = "/proc/self/fd/" + std::to_string(fd);
    try {
        return close(fd, fieldsOf(Exiv2::ImageFactory::open(viaDescriptor)));
    } catch (...) {
        return close(fd, std::nullopt);
    }
}

}
