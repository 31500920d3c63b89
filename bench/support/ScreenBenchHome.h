#pragma once

#include "App/Shell/SceneGraphBackend.h"

#include <QFile>
#include <QTemporaryDir>

// Screen benchmarks draw offscreen unless told otherwise, start frames as the
// app does and keep their settings and data in a home of their own, never the
// user's. Made before the application object.
struct ScreenBenchHome
{
    QTemporaryDir dir;

    ScreenBenchHome()
    {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        for (const char *var : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
            qputenv(var, QFile::encodeName(dir.path()));
        SceneGraphBackend::startFramesAtOnce();
    }
};
