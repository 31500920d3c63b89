/*
 * Probes OpenGL with a throwaway offscreen context and switches Qt Quick to software drawing when
 * the renderer string names a CPU driver. A separate function sets the frame delay through the
 * environment. Both leave values the user has set alone.
 */
#include "App/Shell/SceneGraphBackend.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>
#include <QSGRendererInterface>

namespace SceneGraphBackend {

bool isEmulatedGl(QByteArrayView renderer)
{
    // Mesa's CPU drivers, by the names their renderer strings carry.
    const QByteArray name = renderer.toByteArray().toLower();
    // The list is lower case to match the lowered name, and a match anywhere in it counts.
    for (const char *emulation : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "lavapipe"}) {
        if (name.contains(emulation))
            return true;
    }
    return false;
}

void chooseForThisMachine()
{
    if (qEnvironmentVariableIsSet("QT_QUICK_BACKEND") || qEnvironmentVariableIsSet("QSG_RHI_BACKEND"))
        return;
    QOffscreenSurface surface;
    surface.create();
    QOpenGLContext context;
    // No OpenGL at all: Qt Quick finds its way without it.
    if (!context.create() || !context.makeCurrent(&surface))
        return;
    // glGetString needs the context to be current, so the string is read and judged before
    // doneCurrent.
    const auto *renderer = reinterpret_cast<const char *>(context.functions()->glGetString(GL_RENDERER));
    const bool emulated = renderer && isEmulatedGl(renderer);
    context.doneCurrent();
    if (emulated)
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

void startFramesAtOnce()
{
    if (!qEnvironmentVariableIsSet("QT_QPA_UPDATE_IDLE_TIME"))
        qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
}

}
