#pragma once

class QDir;
class QImage;
class QQuickItem;
class QString;

// What the picture programs of `./dev screens` share.

// Writes one picture as NAME.png in `out` and prints where.
bool saveShot(const QImage &image, const QDir &out, const QString &name);
// The first item of that object name below `root`, itself included; with
// `shownOnly`, only one that is visible.
QQuickItem *findNamedItem(QQuickItem *root, const QString &name, bool shownOnly = false);
