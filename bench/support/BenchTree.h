#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

#include "Models/FolderScan.h"

#include <functional>
#include <optional>

// The folders the benchmarks work on, made on disk by one generator, so every
// benchmark measures the same kind of data: realistic names, nested trees,
// camera photos with EXIF, text and scanned PDFs, and copies.
namespace BenchTree {

// A name as they come in real folders: camera and phone photos, screenshots,
// invoices, version copies, dated files, installers, music. Files of
// different `i` get different names.
QString realisticName(QRandomGenerator &rng, int i);

// `files` files below `root`: `topFolders` folders with `subFolders` folders
// each; one file in 40 stays loose in `root`. A file's content is
// `content(i)` when given, else `size(i)` zero bytes (a sparse file).
struct Nested
{
    int files = 20000;
    int topFolders = 20;
    int subFolders = 19;
    std::function<QByteArray(int)> content;
    std::function<qint64(int)> size;
};
void writeNested(const QString &root, const Nested &tree);

// Writes `bytes` to `path`, making its folders; `modified` pins its date.
void writeFile(const QString &path, const QByteArray &bytes, const QDateTime &modified = {});

// An 800 × 600 JPEG grainy like a camera's, with EXIF date, camera tags and
// a position.
void writePhoto(const QString &path, const QDateTime &taken, double latitude, double longitude);

// A PDF whose pages hold `pages` as text (a real text layer).
void writeTextPdf(const QString &path, const QStringList &pages);

// An A4 page that is only a picture of `lines`, as a scanner makes it, and
// the same picture as a one-page PDF without any text.
QImage scanImage(const QStringList &lines);
void writeScanPdf(const QString &path, const QStringList &lines);

// The lines of a business letter, different for each `n`.
QStringList invoiceLines(int n);

// A Downloads folder as the preview meets it: `scans` image-only one-page
// scans, `textPdfs` text PDFs, `photos` photos with EXIF, `copies` byte
// copies of some of them, and ordinary documents up to `total` files.
struct Downloads
{
    int total = 150;
    int scans = 50;
    int textPdfs = 15;
    int photos = 40;
    int copies = 15;
};
void writeDownloads(const QString &root, const Downloads &folder);

// A folder of years of downloads, every file loose in it: `documents` text
// PDFs (invoices and letters), `photos` small camera JPEGs with EXIF dates
// and positions (a few trips), `copies` byte copies of some of them, and
// ordinary files up to `total`. Quick to write: the PDFs are written as
// bytes and the photos patched from a few templates.
struct Desk
{
    int total = 20000;
    int documents = 2375;
    int photos = 7067;
    int copies = 1597;
};
void writeDesk(const QString &root, const Desk &folder);

// `name` below the benchmark program's own folder, written by `write` the
// first time (a folder that only a finished `write` leaves behind), so a
// large tree is made once per build, not once per run.
QString cachedTree(const QString &name, const std::function<void(const QString &)> &write);

// Runs `program` with `arguments` as its own process, spawned directly (no
// shell, no Qt process machinery), its output thrown away; milliseconds from
// spawn to exit, or nothing when it could not run or failed.
std::optional<double> runTool(const QString &program, const QStringList &arguments);

// A scanned folder of `count` loose files with realistic names (camera
// files, screenshots, invoices, version copies, scans, notes), unique as on
// disk, without touching the disk.
FolderScan looseFolder(const QString &root, int count);

} // namespace BenchTree
