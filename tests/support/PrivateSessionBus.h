#pragma once

#include <QDBusConnection>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <memory>

// A session bus of the test's own (dbus-daemon), and optionally a mock
// notification server on it (python3-dbusmock). Nothing of the user's
// session is touched. Both end with the object.
class PrivateSessionBus
{
public:
    PrivateSessionBus();
    ~PrivateSessionBus();

    bool isRunning() const { return !m_address.isEmpty(); }
    // Why the bus could not be started, for the skip message.
    const QString &problem() const { return m_problem; }
    const QString &address() const { return m_address; }
    // A connection of this process to the bus, under a name of its own.
    QDBusConnection connect(const QString &name) const;
    // The environment a child needs to find the bus.
    QProcessEnvironment environment() const;

    // Starts the mock notification server and waits until it owns its name.
    bool startNotificationServer();
    // The mock's record of calls to `method` (each call's arguments).
    QList<QVariantList> notificationCalls(const QString &method) const;
    // Makes the mock send one of the server's signals.
    bool emitNotificationSignal(const QString &name, const QString &signature, const QVariantList &arguments) const;

private:
    std::unique_ptr<QProcess> m_daemon;
    std::unique_ptr<QProcess> m_mock;
    QString m_address;
    QString m_problem;
    mutable QStringList m_connections;
};
