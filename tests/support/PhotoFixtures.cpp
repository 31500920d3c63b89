/*
 * Saves a 16 by 16 picture through Qt, then lets Exiv2 reopen the file to add the tags. Without
 * `fill` the second step is skipped. A standard exception thrown by Exiv2 or by `fill` ends as
 * false, with the untagged picture possibly left behind.
 */
#include "PhotoFixtures.h"

#include "Platform/PhotoMetadata.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <exiv2/exiv2.hpp>

bool writePhotoJpeg(const QString &path, const std::function<void(Exiv2::ExifData &)> &fill)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    if (!image.save(path, "JPG"))
        return false;
    if (!fill)
        return true;
    PhotoMetadata::initialize();
    try {
        auto file = Exiv2::ImageFactory::open(QFile::encodeName(path).toStdString());
        file->readMetadata();
        Exiv2::ExifData exif;
        fill(exif);
        file->setExifData(exif);
        file->writeMetadata();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}
