/*
 * Sends ShowItems to the desktop's file manager without waiting, and falls back to opening the
 * folder. reveal goes through revealAll, which builds the D-Bus call and leaves a watcher to
 * handle the reply. A missing bus, an error reply or a timeout leads to openParent, and
 * reportFailure runs only when that fails too.
 */
#include "Platform/FileRevealer.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace {
const QString service = QStringLiteral("org.freedesktop.FileManager1");
const QString objectPath = QStringLiteral("/org/freedesktop/FileManager1");

bool openWithDefaultHandler(const QString &folder)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}
}

DesktopFileRevealer::DesktopFileRevealer(QObject *parent)
    : DesktopFileRevealer(QDBusConnection::sessionBus(), openWithDefaultHandler, parent)
{
}

DesktopFileRevealer::DesktopFileRevealer(QDBusConnection bus, Opener openFolder, QObject *parent)
    : QObject(parent), m_bus(std::move(bus)), m_openFolder(std::move(openFolder))
{
}

void DesktopFileRevealer::reveal(const QString &path)
{
    revealAll({path});
}

void DesktopFileRevealer::revealAll(const QStringList &paths)
{
    // Only the first path is checked, and the fallback uses it alone to find the folder.
    if (paths.isEmpty() || paths.first().isEmpty())
        return;
    const QString path = paths.first();
    if (!m_bus.isConnected()) {
        openParent(path);
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(service, objectPath, service, QStringLiteral("ShowItems"));
    // The URI is percent-encoded, so any byte of a file name travels intact.
    QStringList uris;
    for (const QString &item : paths)
        uris << QString::fromLatin1(QUrl::fromLocalFile(item).toEncoded());
    call << uris << QString();
    // The watcher is a child of this object and the lambda is tied to it, so neither outlives it
    // while a reply is pending.
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, replyTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, path] {
        watcher->deleteLater();
        if (watcher->isError())
            openParent(path);
    });
}

void DesktopFileRevealer::openParent(const QString &path)
{
    if (!m_openFolder || !m_openFolder(QFileInfo(path).absolutePath()))
        reportFailure(path);
}
