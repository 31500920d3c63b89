#pragma once

#include <QByteArrayView>

// Qt Quick draws its window through OpenGL. Without a GPU driver (a virtual
// machine, a remote or virtual display) OpenGL is emulated on the CPU and
// every frame is drawn whole by several threads: the window then takes cores
// and a hundred megabytes from the work it shows. Qt Quick's own software
// renderer draws only what changed, and the screens are made for it too.
namespace SceneGraphBackend {

// Whether an OpenGL renderer string names an emulation on the CPU.
bool isEmulatedGl(QByteArrayView renderer);

// Picks the software renderer where OpenGL would be emulated. Call after the
// application object is made and before any window; a renderer the user
// chose (QT_QUICK_BACKEND) holds.
void chooseForThisMachine();

// Frames start as soon as they are asked for. Qt otherwise waits a few
// milliseconds first, to gather events, and with the CPU drawing, that wait
// and a frame's drawing no longer fit in a display's frame. A wait the user
// set (QT_QPA_UPDATE_IDLE_TIME) holds. Call before the first window shows.
void startFramesAtOnce();

}
