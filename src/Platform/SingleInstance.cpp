/*
 * Makes one process the holder of the app's bus name and lets later starts reach it. claim()
 * exports the object and then asks for the name; from then on the adaptor turns incoming calls
 * into this object's signals. A process that finds the name taken can use activateRunning(), which
 * calls the same interface on the holder and waits for the reply.
 */
#include "Platform/SingleInstance.h"

#include "Platform/AppIdentity.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QStringList>
#include <QVariantList>

namespace {
// Prefers the newer key and falls back to the older startup id; empty when the caller sent
// neither.
QString tokenOf(const QVariantMap &platformData)
{
    const QString token = platformData.value(QStringLiteral("activation-token")).toString();
    return token.isEmpty() ? platformData.value(QStringLiteral("desktop-startup-id")).toString() : token;
}
}

ApplicationAdaptor::ApplicationAdaptor(SingleInstance *owner)
    : QDBusAbstractAdaptor(owner)
    , m_owner(owner)
{
}

void ApplicationAdaptor::Activate(const QVariantMap &platformData)
{
    emit m_owner->activated(tokenOf(platformData));
}

// The URIs are ignored: opening files only brings the app forward, as Activate does.
void ApplicationAdaptor::Open(const QStringList &, const QVariantMap &platformData)
{
    emit m_owner->activated(tokenOf(platformData));
}

void ApplicationAdaptor::ActivateAction(const QString &name, const QVariantList &, const QVariantMap &platformData)
{
    emit m_owner->actionActivated(name, tokenOf(platformData));
}

SingleInstance::SingleInstance(QDBusConnection bus, QString appId, QObject *parent)
    : QObject(parent)
    , m_bus(std::move(bus))
    , m_appId(std::move(appId))
{
}

SingleInstance::Claim SingleInstance::claim()
{
    if (!m_bus.isConnected())
        return Claim::noBus;
    new ApplicationAdaptor(this);
    if (!m_bus.registerObject(AppIdentity::objectPath(m_appId), this, QDBusConnection::ExportAdaptors))
        return Claim::elsewhere;
    // The object is already exported here, so whoever sees the name appear can call it at once.
    // Without queueing, a taken name is answered immediately instead of being handed over later.
    const auto reply = m_bus.interface()->registerService(m_appId, QDBusConnectionInterface::DontQueueService,
                                                          QDBusConnectionInterface::DontAllowReplacement);
    if (reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered)
        return Claim::owned;
    m_bus.unregisterObject(AppIdentity::objectPath(m_appId));
    return reply.isValid() ? Claim::elsewhere : Claim::noBus;
}

bool SingleInstance::activateRunning(const QString &action, const QString &activationToken)
{
    if (!m_bus.isConnected())
        return false;
    QVariantMap platformData;
    // The token goes out under both keys that tokenOf() looks for.
    if (!activationToken.isEmpty()) {
        platformData.insert(QStringLiteral("activation-token"), activationToken);
        platformData.insert(QStringLiteral("desktop-startup-id"), activationToken);
    }
    const QString path = AppIdentity::objectPath(m_appId);
    const QString interface = QStringLiteral("org.freedesktop.Application");
    QDBusMessage call = action.isEmpty()
        ? QDBusMessage::createMethodCall(m_appId, path, interface, QStringLiteral("Activate"))
        : QDBusMessage::createMethodCall(m_appId, path, interface, QStringLiteral("ActivateAction"));
    if (action.isEmpty())
        call << platformData;
    else
        call << action << QVariantList() << platformData;
    // Blocks the calling thread for up to 30 seconds; an error reply or a time-out counts as no
    // answer.
    return m_bus.call(call, QDBus::Block, 30000).type() == QDBusMessage::ReplyMessage;
}
