#pragma once

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QVariantMap>

// One running app per session: the app owns its name on the session bus and
// answers org.freedesktop.Application there, so a second start, a desktop
// launcher and a clicked reminder all reach the running window.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    enum class Claim { owned, elsewhere, noBus };

    SingleInstance(QDBusConnection bus, QString appId, QObject *parent = nullptr);

    // Serves the app's object, then asks for the name.
    Claim claim();
    // Asks the instance that owns the name to come forward, with an action
    // ("reminder-opened") or without. False when nobody answered.
    bool activateRunning(const QString &action = {}, const QString &activationToken = {});

signals:
    void activated(const QString &activationToken);
    void actionActivated(const QString &action, const QString &activationToken);

private:
    friend class ApplicationAdaptor;

    QDBusConnection m_bus;
    QString m_appId;
};

// org.freedesktop.Application on the app's object.
class ApplicationAdaptor : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")

public:
    explicit ApplicationAdaptor(SingleInstance *owner);

public slots:
    void Activate(const QVariantMap &platformData);
    void Open(const QStringList &uris, const QVariantMap &platformData);
    void ActivateAction(const QString &name, const QVariantList &parameter, const QVariantMap &platformData);

private:
    SingleInstance *m_owner;
};
