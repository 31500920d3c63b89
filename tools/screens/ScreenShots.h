#pragma once

#include <QSize>

#include <functional>

class ComponentStage;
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
// Opens the main window at `size` on a fresh stage, lets it settle for
// `settleMs`, runs `act` and saves the picture as NAME.png. False, with the
// reason printed, when the window would not load or the picture not save.
bool shootMainWindow(const QDir &out, const char *name, QSize size, int settleMs,
                     const std::function<void(ComponentStage &)> &act = {});
