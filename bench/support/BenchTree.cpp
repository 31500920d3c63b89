/*
 * Builds benchmark folders out of loop counters and fixed seeds, so a repeat run gets the same
 * names, texts and picture grain. Small helpers make the bytes of a letter, a photo or a page; the
 * folder writers combine them, count what they have made and fill up to a requested total with
 * plain files. Most writing goes through writeFile, which ends the program on failure, while
 * nested trees use bare system calls. cachedTree wraps any of these writers to keep a finished
 * tree between runs. Apart from the disk work, one function times an external program and another
 * builds a scan result purely in memory.
 */
#include "BenchTree.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QPainter>
#include <QPdfWriter>

#include <exiv2/exiv2.hpp>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// The spawned tool gets this process's environment unchanged.
extern char **environ;

namespace BenchTree {

// The generator picks the pattern with one draw per call, and `i` makes the name unique within it.
// The result therefore depends on how many draws came before.
QString realisticName(QRandomGenerator &rng, int i)
{
    switch (int(rng.bounded(12))) {
    case 0: return QStringLiteral("IMG_%1.JPG").arg(1000 + i);
    case 1: return QStringLiteral("PXL_20240131_%1.jpg").arg(100000 + i);
    case 2:
        // Hour, minute and second are `i` split up like a clock, so 1500 gives "2024-01-17 at
        // 12.02.01". Together with the day, the combination first repeats after 604800 values.
        return QStringLiteral("Screenshot 2024-01-%1 at %2.%3.%4.png")
            .arg(1 + i % 28)
            .arg(i % 24, 2, 10, QLatin1Char('0'))
            .arg((i / 24) % 60, 2, 10, QLatin1Char('0'))
            .arg((i / 1440) % 60, 2, 10, QLatin1Char('0'));
    case 3: return QStringLiteral("Rechnung %1 Telekom.pdf").arg(i);
    case 4: return QStringLiteral("invoice-%1.pdf").arg(i);
    case 5: return QStringLiteral("Report final %1 (1).docx").arg(i);
    case 6: return QStringLiteral("Budget %1 copy 2.xlsx").arg(i);
    case 7: return QStringLiteral("Copy of notes %1.txt").arg(i);
    case 8: return QStringLiteral("2023-05-%1 Holiday plan %2.pdf").arg(1 + i % 28).arg(i);
    case 9: return QStringLiteral("Setup-%1.dmg").arg(i);
    case 10: return QStringLiteral("Café menu %1.odt").arg(i);
    default: return QStringLiteral("track %1.mp3").arg(i);
    }
}

void writeNested(const QString &root, const Nested &tree)
{
    // The fixed seed makes names and default sizes repeat from run to run. Adding or moving a draw
    // in the loop below changes every later name.
    QRandomGenerator rng(20240131);
    QDir().mkpath(root);
    QStringList folders;
    for (int top = 0; top < tree.topFolders; ++top) {
        const QString t = root + QStringLiteral("/Project %1").arg(top);
        folders.append(t);
        for (int sub = 0; sub < tree.subFolders; ++sub)
            folders.append(t + QStringLiteral("/Section %1").arg(sub));
    }
    // mkdir makes one level at a time, so the list has to hold each project ahead of its sections,
    // and `root` must exist already.
    for (const QString &f : folders)
        ::mkdir(QFile::encodeName(f).constData(), 0755);
    for (int i = 0; i < tree.files; ++i) {
        // Files go round the folder list by index. With the default 20 + 20 × 19 = 400 folders,
        // file 40 stays in `root` and file 41 goes to folders[41], the first section of Project 2.
        const QString folder = i % 40 == 0 || folders.isEmpty() ? root : folders[i % folders.size()];
        const QByteArray path = QFile::encodeName(folder + QLatin1Char('/') + realisticName(rng, i));
        // The default size, 1000 to 100999 bytes, costs a draw even when `content` is set. A
        // `size` function saves that draw, so the same tree with one gets different names.
        const qint64 sparse = tree.size ? tree.size(i) : 1000 + rng.bounded(100000);
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0)
            continue;
        if (tree.content) {
            const QByteArray bytes = tree.content(i);
            if (::write(fd, bytes.constData(), size_t(bytes.size())) != bytes.size())
                std::perror("write");
        } else if (::ftruncate(fd, sparse) != 0) {
            std::perror("ftruncate");
        }
        ::close(fd);
    }
}

void writeFile(const QString &path, const QByteArray &bytes, const QDateTime &modified)
{
    // Missing parent folders are made first, so callers can pass a path in a folder that doesn't
    // exist yet. An existing file is overwritten.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    // QFile sets times on an open file, so this comes before `f` goes out of scope. The default,
    // invalid date leaves the time of writing.
    if (modified.isValid())
        f.setFileTime(modified, QFileDevice::FileModificationTime);
}

namespace {

const QByteArray &grainyJpeg()
{
    // The picture is drawn and compressed on the first call and kept until the program ends.
    // Photos made from it share their pixels and differ in their tags.
    static const QByteArray bytes = [] {
        // Grainy enough that the file, like a camera's, is larger than the
        // first block a metadata reader looks at.
        QImage image(800, 600, QImage::Format_RGB32);
        std::mt19937 rng(7);
        for (int y = 0; y < image.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            // Random red and blue supply the grain that JPEG can't compress well. Green is a
            // smooth ramp from 0 to 199 over the 600 rows, within a colour byte.
            for (int x = 0; x < image.width(); ++x)
                line[x] = qRgb(int(rng() & 0xff), y / 3, int(rng() & 0xff));
        }
        QByteArray out;
        QBuffer buffer(&out);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPG", 85);
        return out;
    }();
    return bytes;
}

// Degrees as EXIF's degrees, minutes and hundredths of seconds.
std::string rationalDegrees(double degrees)
{
    // The sign is dropped here because tagPhoto stores it as N or S, E or W. Each cast cuts rather
    // than rounds and hands the rest to the next smaller unit: 10.515625 gives 10 degrees, 30
    // minutes and 5625 hundredths of a second.
    degrees = std::abs(degrees);
    const int d = int(degrees);
    const int m = int((degrees - d) * 60);
    const int s = int(((degrees - d) * 60 - m) * 6000);
    return std::to_string(d) + "/1 " + std::to_string(m) + "/1 " + std::to_string(s) + "/100";
}

// Camera tags, the date taken and a position written into the JPEG at `path`.
void tagPhoto(const QString &path, const QDateTime &taken, double latitude, double longitude)
{
    // The JPEG must already be on disk. Its metadata isn't read first, so the EXIF data starts
    // empty and ends up with just the tags set below.
    auto image = Exiv2::ImageFactory::open(QFile::encodeName(path).toStdString());
    Exiv2::ExifData &exif = image->exifData();
    const std::string date = taken.toString(QStringLiteral("yyyy:MM:dd HH:mm:ss")).toStdString();
    exif["Exif.Image.Make"] = "Camera Maker";
    exif["Exif.Image.Model"] = "Model X100";
    // The casts choose the stored EXIF type, a 16-bit number here and 32-bit ones for the pixel
    // dimensions.
    exif["Exif.Image.Orientation"] = uint16_t(1);
    exif["Exif.Image.DateTime"] = date;
    exif["Exif.Photo.DateTimeOriginal"] = date;
    exif["Exif.Photo.DateTimeDigitized"] = date;
    exif["Exif.Photo.ExposureTime"] = Exiv2::Rational(1, 250);
    exif["Exif.Photo.FNumber"] = Exiv2::Rational(28, 10);
    exif["Exif.Photo.FocalLength"] = Exiv2::Rational(50, 1);
    exif["Exif.Photo.PixelXDimension"] = uint32_t(800);
    exif["Exif.Photo.PixelYDimension"] = uint32_t(600);
    exif["Exif.GPSInfo.GPSVersionID"] = "2 2 0 0";
    exif["Exif.GPSInfo.GPSLatitudeRef"] = latitude >= 0 ? "N" : "S";
    exif["Exif.GPSInfo.GPSLongitudeRef"] = longitude >= 0 ? "E" : "W";
    Exiv2::URationalValue lat, lon;
    lat.read(rationalDegrees(latitude));
    lon.read(rationalDegrees(longitude));
    // add() appends instead of replacing. That gives one entry per key because the set started
    // empty.
    exif.add(Exiv2::ExifKey("Exif.GPSInfo.GPSLatitude"), &lat);
    exif.add(Exiv2::ExifKey("Exif.GPSInfo.GPSLongitude"), &lon);
    // Up to this call the tags exist in memory alone.
    image->writeMetadata();
}

// Grainy like a camera's photo, but small: thousands of them stay quick to write.
QByteArray smallJpeg(int seed)
{
    QImage image(256, 192, QImage::Format_RGB32);
    // The same seed gives the same picture again, and different seeds give templates with
    // different pixels.
    std::mt19937 rng{unsigned(seed)};
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = qRgb(int(rng() & 0xff), y, int(rng() & 0xff));
    }
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 85);
    return out;
}

// A one-page PDF with `lines` as its text layer, written as bytes.
QByteArray textPdfBytes(const QStringList &lines)
{
    // Helvetica at 11 points with 14 points between lines. The ' operator used below moves down
    // before it draws, so the first line sits at 786, and the 20 lines of an invoice end at 520.
    // Nothing breaks the page for longer texts.
    QByteArray content = "BT /F1 11 Tf 14 TL 50 800 Td\n";
    for (QString line : lines) {
        // Latin-1 has no euro sign, so it is spelled out before the conversion. The umlauts and
        // the middle dot have the same codes in Latin-1 and in the font's WinAnsiEncoding.
        line.replace(QStringLiteral("\u20AC"), QStringLiteral("EUR"));
        QByteArray text = line.toLatin1();
        // Backslashes are doubled first; done last, this would also double the ones that escape
        // the parentheses and break the string.
        text.replace('\\', "\\\\").replace('(', "\\(").replace(')', "\\)");
        content += "(" + text + ") '\n";
    }
    content += "ET\n";
    // An object's number is its place in this list plus one, and references such as "5 0 R" rely
    // on that. Reordering or inserting entries means renumbering them. /Length counts the content
    // with its final line break.
    const QList<QByteArray> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 4 0 R >> >> "
        "/Contents 5 0 R >>",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
        "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content + "endstream",
    };
    QByteArray out = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (qsizetype i = 0; i < objects.size(); ++i) {
        // Taken before the object is appended, so it points at the object's first byte. The first
        // one is 9, the length of the header line.
        offsets.append(out.size());
        out += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = out.size();
    // Cross-reference entries must be exactly 20 bytes, hence the padding to ten digits and the
    // space before each line break. The count is one above the number of objects because entry 0
    // heads the free list.
    out += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const qsizetype offset : offsets)
        out += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    out += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n"
        + QByteArray::number(xref) + "\n%%EOF\n";
    return out;
}

} // namespace

void writePhoto(const QString &path, const QDateTime &taken, double latitude, double longitude)
{
    // The order matters, since tagPhoto opens the file written here. The date goes into EXIF
    // alone; the file's own date is the time of writing.
    writeFile(path, grainyJpeg());
    tagPhoto(path, taken, latitude, longitude);
}

void writeTextPdf(const QString &path, const QStringList &pages)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    // Positions and font size below are in 1/300 inch, so 30 pixels are 7.2 points. Lines aren't
    // wrapped or moved to a new page when they run over the edge.
    writer.setResolution(300);
    // Starting the painter opens the first page, which is why newPage is called from the second
    // on; an empty list leaves one blank page. The painter is declared after the writer, so it is
    // destroyed first and completes the document.
    QPainter painter(&writer);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(30);
    painter.setFont(font);
    for (qsizetype page = 0; page < pages.size(); ++page) {
        if (page > 0)
            writer.newPage();
        int y = 150;
        for (const QString &line : pages[page].split(QLatin1Char('\n'))) {
            painter.drawText(100, y, line);
            y += 50;
        }
    }
}

QImage scanImage(const QStringList &lines)
{
    // A4 at 200 dots per inch. Drawing text on it needs a running QGuiApplication, as in the PDF
    // writers that use a painter.
    QImage picture(1654, 2339, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(36);
    painter.setFont(font);
    int y = 200;
    for (const QString &line : lines) {
        painter.drawText(140, y, line);
        y += 70;
    }
    return picture;
}

void writeScanPdf(const QString &path, const QStringList &lines)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QImage picture = scanImage(lines);
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    // Without margins, the writer's width and height cover the whole sheet, so the picture fills
    // it edge to edge. This must come before the size is asked for.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(300);
    QPainter painter(&writer);
    painter.drawImage(QRect(0, 0, writer.width(), writer.height()), picture);
}

// Everything follows from `n`, which must not be negative because it indexes the senders. For n =
// 3 the letter has the fourth sender, number 4003, the date 04.04.2024 and a first position of 4
// hours for 380 €. Days stop at 28, so they exist in every month.
QStringList invoiceLines(int n)
{
    static const char *const senders[] = {"Vodafone GmbH", "Telekom Deutschland GmbH", "Muster Software GmbH",
                                          "Stadtwerke Lindenau AG", "Northwind Traders Ltd"};
    QStringList lines = {
        QString::fromUtf8(senders[n % 5]) + QStringLiteral(" · Hauptstraße %1 · 10115 Berlin").arg(n),
        QStringLiteral("Rechnung Nr. %1").arg(4000 + n),
        QStringLiteral("Rechnungsdatum: %1.%2.2024").arg(1 + n % 28, 2, 10, QLatin1Char('0')).arg(1 + n % 12, 2, 10, QLatin1Char('0')),
        QStringLiteral("Fällig am: 30.12.2024"),
    };
    for (int i = 0; i < 16; ++i)
        lines << QStringLiteral("Position %1: Beratung und Entwicklung, %2 Stunden à 95,00 € = %3,00 €")
                     .arg(i + 1).arg((n + i) % 7 + 1).arg(((n + i) % 7 + 1) * 95);
    return lines;
}

void writeDownloads(const QString &root, const Downloads &folder)
{
    QDir().mkpath(root);
    const QDateTime base(QDate(2024, 3, 1), QTime(10, 0), Qt::UTC);
    QStringList originals;
    // Counts files across the groups while `i` restarts in each, so scans and text PDFs never
    // share a letter. With 50 scans, "Rechnung 4000.pdf" holds invoice number 4050.
    int n = 0;
    for (int i = 0; i < folder.scans; ++i, ++n) {
        const QString path = root + QStringLiteral("/scan_%1.pdf").arg(i, 3, 10, QLatin1Char('0'));
        writeScanPdf(path, invoiceLines(n));
        originals << path;
    }
    for (int i = 0; i < folder.textPdfs; ++i, ++n) {
        const QString path = root + QStringLiteral("/Rechnung %1.pdf").arg(4000 + i);
        writeTextPdf(path, {invoiceLines(n).join(QLatin1Char('\n'))});
        originals << path;
    }
    for (int i = 0; i < folder.photos; ++i, ++n) {
        const QString path = root + QStringLiteral("/IMG_%1.JPG").arg(2000 + i);
        // Two trips: a weekend in Paris, a week in Lisbon.
        const bool paris = i < folder.photos / 2;
        // Photos are 90 minutes apart, and the second half is moved 60 days on, so the jump in
        // place comes with a gap in time. Of 40 photos, number 19 is 28.5 hours after `base`,
        // number 20 is 60 days and 30 hours after it.
        writePhoto(path, base.addSecs(qint64(i) * 5400 + (paris ? 0 : 86400 * 60)), paris ? 48.8566 : 38.7223,
                   paris ? 2.3522 : -9.1393);
        originals << path;
    }
    // `n` is now the number of originals; the defaults leave 150 - 105 - 15 = 30 notes. A negative
    // result writes none, and the folder then exceeds `total`.
    const int documents = folder.total - n - folder.copies;
    for (int i = 0; i < documents; ++i, ++n)
        writeFile(root + QStringLiteral("/notes %1 final.txt").arg(i), QByteArray("Notes ") + QByteArray::number(i),
                  base.addDays(i));
    // Steps of 7 spread the copies over scans, PDFs and photos. The running number keeps copy
    // names apart, as in "scan_000 (1).pdf", and no date is passed, so copies carry the time of
    // writing.
    for (int i = 0; i < folder.copies && !originals.isEmpty(); ++i) {
        const QString original = originals[(i * 7) % originals.size()];
        QFile f(original);
        f.open(QIODevice::ReadOnly);
        const QFileInfo info(original);
        writeFile(root + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(" (%1).").arg(i + 1) + info.suffix(),
                  f.readAll());
    }
}

void writeDesk(const QString &root, const Desk &folder)
{
    QDir().mkpath(root);
    // Photos come from one template per place, their dates patched in: the
    // template's date is a string of the same length as any other.
    static const char *const templateDate = "2000:01:01 00:00:00";
    const struct { double latitude, longitude; } places[] = {{48.8566, 2.3522}, {38.7223, -9.1393}, {52.52, 13.405}};
    QList<QByteArray> templates;
    // Each round reuses one temporary file, since tagPhoto works on a file on disk. It is removed
    // once read, so it doesn't count towards `total`.
    for (int k = 0; k < 3; ++k) {
        const QString path = root + QStringLiteral("/.template.jpg");
        writeFile(path, smallJpeg(k));
        tagPhoto(path, QDateTime::fromString(QString::fromLatin1(templateDate), QStringLiteral("yyyy:MM:dd HH:mm:ss")),
                 places[k].latitude, places[k].longitude);
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        templates.append(f.readAll());
        f.close();
        QFile::remove(path);
    }

    const QDateTime base(QDate(2019, 3, 1), QTime(10, 0), Qt::UTC);
    QStringList originals;
    for (int i = 0; i < folder.documents; ++i) {
        // Dates run through 1800 days, nearly five years, and then start over. Every name pattern
        // below contains `i`, so repeated dates don't cause repeated names.
        const QDateTime date = base.addDays(i % 1800);
        QString name;
        switch (i % 5) {
        case 0: name = QStringLiteral("Rechnung %1 Telekom.pdf").arg(i); break;
        case 1: name = QStringLiteral("invoice-%1.pdf").arg(i); break;
        case 2: name = QStringLiteral("scan%1.pdf").arg(i); break;
        case 3: name = QStringLiteral("%1 Holiday plan %2.pdf").arg(date.toString(QStringLiteral("yyyy-MM-dd"))).arg(i); break;
        default: name = QStringLiteral("Kontoauszug %1.pdf").arg(i); break;
        }
        writeFile(root + QLatin1Char('/') + name, textPdfBytes(invoiceLines(i)), date);
        originals.append(name);
    }
    QStringList photos;
    for (int i = 0; i < folder.photos; ++i) {
        // Trips of 150 photos over two days, three weeks apart.
        const int trip = i / 150;
        // A trip lasts 149 × 1150 seconds, about 47.6 hours. Photo 151 belongs to trip 1, so it
        // uses the second template and is taken 21 days and 1150 seconds after `base`.
        const QDateTime taken = base.addDays(qint64(trip) * 21).addSecs(qint64(i % 150) * 1150);
        QByteArray bytes = templates[trip % 3];
        // Replaces all three date tags at once. The equal length keeps the offsets inside the EXIF
        // block valid, and since no two photos have the same time, their bytes differ too.
        bytes.replace(templateDate, taken.toString(QStringLiteral("yyyy:MM:dd HH:mm:ss")).toLatin1());
        bytes.append(QByteArray(i % 4096, '\0')); // sizes differ, as cameras' do
        const QString name = i % 3 == 0 ? QStringLiteral("PXL_%1.jpg").arg(taken.toString(QStringLiteral("yyyyMMdd_hhmmss")) + QString::number(i % 10))
                                        : QStringLiteral("IMG_%1.JPG").arg(1000 + i);
        writeFile(root + QLatin1Char('/') + name, bytes, taken);
        photos.append(name);
    }
    // 8961 with the defaults. The copies are subtracted here although they are written last.
    const int others = folder.total - folder.documents - folder.photos - folder.copies;
    for (int i = 0; i < others; ++i) {
        QString name;
        switch (i % 8) {
        case 0: name = QStringLiteral("Screenshot 2024-01-%1 at %2.%3.%4.png").arg(1 + i % 28).arg(i % 24, 2, 10, QLatin1Char('0'))
                           .arg((i / 24) % 60, 2, 10, QLatin1Char('0')).arg((i / 1440) % 60, 2, 10, QLatin1Char('0')); break;
        case 1: name = QStringLiteral("Report final %1 (1).docx").arg(i); break;
        case 2: name = QStringLiteral("Budget %1 copy 2.xlsx").arg(i); break;
        case 3: name = QStringLiteral("Copy of notes %1.txt").arg(i); break;
        case 4: name = QStringLiteral("Setup-%1.dmg").arg(i); break;
        case 5: name = QStringLiteral("Café menu %1.odt").arg(i); break;
        case 6: name = QStringLiteral("track %1.mp3").arg(i); break;
        default: name = QStringLiteral("notes %1 final.txt").arg(i); break;
        }
        // The number at the start keeps any two of these files from having equal contents,
        // whatever the padding of up to 2999 spaces does to their sizes.
        writeFile(root + QLatin1Char('/') + name,
                  QByteArray("File ") + QByteArray::number(i) + QByteArray((i * 37) % 3000, ' '), base.addSecs(qint64(i) * 3571));
    }
    // Copies need at least one photo to draw from. The number in the name grows once per 700
    // copies, so an original chosen twice within such a block would have its first copy
    // overwritten. With the default counts the steps of 7 and 11 never return to the same
    // original.
    for (int i = 0; i < folder.copies; ++i) {
        // Every other copy is of a photo; some originals are copied twice.
        const QString &original = i % 2 == 0 || originals.isEmpty() ? photos[(i * 7) % photos.size()]
                                                                    : originals[(i * 11) % originals.size()];
        QFile f(root + QLatin1Char('/') + original);
        f.open(QIODevice::ReadOnly);
        const QFileInfo info(original);
        writeFile(root + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(" (%1).").arg(i / 700 + 1) + info.suffix(),
                  f.readAll());
    }
}

QString cachedTree(const QString &name, const std::function<void(const QString &)> &write)
{
    const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/data/") + name;
    // The name alone decides whether a tree is reused. After a change to what `write` produces,
    // the old folder has to be deleted or the name changed.
    if (QFileInfo(path).isDir())
        return path;
    // The tree grows under a neighbouring name and gets its real one by a rename after `write`
    // returns. An interrupted run leaves a partial folder, which the next run deletes and starts
    // again. `write` has to create the folder itself.
    const QString partial = path + QStringLiteral(".partial");
    QDir(partial).removeRecursively();
    write(partial);
    if (!QDir().rename(partial, path))
        qFatal("cannot keep %s", qPrintable(path));
    return path;
}

std::optional<double> runTool(const QString &program, const QStringList &arguments)
{
    // `storage` owns the argument bytes and `argv` points into them, so it is filled completely
    // before the pointers are taken and must outlive the spawn.
    std::vector<QByteArray> storage{QFile::encodeName(program)};
    for (const QString &a : arguments)
        storage.push_back(QFile::encodeName(a));
    std::vector<char *> argv;
    for (QByteArray &a : storage)
        argv.push_back(a.data());
    // The argument list has to end with a null pointer.
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // Started after the arguments and redirections are ready, so the time covers the spawn, the
    // run and the wait.
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    // Searches PATH when the name has no slash, and returns the error number itself instead of
    // setting errno.
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return std::nullopt;
    int status = 0;
    // A signal can interrupt the wait while the tool still runs, so it is taken up again.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) > 1) // jdupes says 1 when it found copies
        return std::nullopt;
    return ms;
}

FolderScan looseFolder(const QString &root, int count)
{
    FolderScan folder;
    folder.url = root;
    const QDateTime base(QDate(2023, 1, 1), QTime(9, 0), Qt::UTC);
    const QDateTime shot(QDate(2024, 5, 1), QTime(10, 0), Qt::UTC);
    for (int i = 0; i < count; ++i) {
        ScannedFile f;
        // The kind and the name flags are set by hand to go with each pattern; nothing here
        // derives them from the name. A change to a pattern needs a look at them.
        switch (i % 6) {
        case 0: f.name = QStringLiteral("IMG_%1.JPG").arg(i, 5, 10, QLatin1Char('0')); f.kind = FileKind::photo; f.hasDefaultName = true; break;
        // Names in one folder are unique, as on disk.
        case 1: f.name = QStringLiteral("Screenshot %1.png").arg(shot.addSecs(qint64(i) * 7).toString(QStringLiteral("yyyy-MM-dd 'at' hh.mm.ss"))); f.kind = FileKind::screenshot; break;
        case 2: f.name = QStringLiteral("Invoice_%1_Telekom.pdf").arg(10000 + i); f.kind = FileKind::invoice; break;
        case 3: f.name = QStringLiteral("Report final (%1).docx").arg(i); f.kind = FileKind::document; f.hasMessyName = true; break;
        case 4: f.name = QStringLiteral("scan%1.pdf").arg(i); f.kind = FileKind::pdf; break;
        default: f.name = QStringLiteral("notes %1.txt").arg(i); f.kind = FileKind::document; break;
        }
        f.url = root + QLatin1Char('/') + f.name;
        f.modified = base.addSecs(qint64(i) * 3571);
        f.created = f.modified;
        // Sizes rise by one per file, so no two files in the folder have the same size.
        f.size = 1000 + i;
        folder.files.append(f);
    }
    return folder;
}

} // namespace BenchTree
