#pragma once

#include <QString>

#include <functional>

namespace Exiv2 {
class ExifData;
}

// A small real JPEG at `path` (created with its folder), with EXIF tags set by
// `fill`. Returns false when it could not be written.
bool writePhotoJpeg(const QString &path, const std::function<void(Exiv2::ExifData &)> &fill = {});
