// glib names a struct field "signals": include it before any Qt header.
#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include "Platform/GioAppLauncher.h"

#include <QFile>
#include <QStandardPaths>

namespace {
// Takes over the caller's reference to `info` and drops it whether or not the launch worked, so
// callers pass a freshly obtained one and don't touch it afterwards. A null `info`, from a lookup
// that found nothing, counts as a failed launch.
bool start(GAppInfo *info)
{
    if (!info)
        return false;
    GError *error = nullptr;
    const bool started = g_app_info_launch(info, nullptr, nullptr, &error);
    if (error)
        g_error_free(error);
    g_object_unref(info);
    return started;
}
}

bool GioAppLauncher::launch(const QString &desktopId)
{
    return start(G_APP_INFO(g_desktop_app_info_new(desktopId.toUtf8().constData())));
}

bool GioAppLauncher::isInstalled(const QString &desktopId) const
{
    GDesktopAppInfo *info = g_desktop_app_info_new(desktopId.toUtf8().constData());
    if (!info)
        return false;
    g_object_unref(info);
    return true;
}

bool GioAppLauncher::launchDefaultFor(const QString &contentType)
{
    // FALSE also accepts handlers that can't take URIs; none is passed at launch.
    return start(g_app_info_get_default_for_type(contentType.toUtf8().constData(), FALSE));
}

bool GioAppLauncher::launchProgram(const QString &program, const QStringList &arguments)
{
    // Resolved up front, so a program that isn't on the PATH fails here instead of at launch.
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty())
        return false;
    // Every word quoted for the shell-like parser of the command line; no
    // field codes, so nothing of the arguments is expanded.
    QByteArray commandLine;
    for (const QString &word : QStringList{path} + arguments) {
        gchar *quoted = g_shell_quote(QFile::encodeName(word).constData());
        QByteArray piece(quoted);
        g_free(quoted);
        // The launcher reads % as the start of a field code and %% as a plain percent sign, so an
        // argument 50% is written as 50%% and arrives as 50%.
        piece.replace('%', "%%");
        commandLine += (commandLine.isEmpty() ? "" : " ") + piece;
    }
    GError *error = nullptr;
    GAppInfo *info = g_app_info_create_from_commandline(commandLine.constData(), nullptr, G_APP_INFO_CREATE_NONE, &error);
    if (error)
        g_error_free(error);
    // When the command line can't be parsed, `info` is null and start() returns false.
    return start(info);
}
