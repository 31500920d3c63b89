#pragma once

#include <QString>

// Writes a folder that looks like a real, untidy Downloads folder: camera
// files, screenshots, invoices, version copies, installers and documents,
// most loose, some in dated subfolders. For the screen renders and the
// benchmarks, which need a real folder to scan.
namespace DemoFolder {
// `count` empty files under `root`, which is made when missing; false when a
// file could not be written.
bool write(const QString &root, int count);
}
