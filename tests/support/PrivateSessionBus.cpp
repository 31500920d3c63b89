/*
 * Runs a dbus-daemon as a child process and talks to it over named connections. The constructor
 * reads the bus address from the daemon's output, and all later steps depend on it: connect() and
 * environment() hand it on, and the mock server is started with that environment. Calls to the
 * mock share the connection "mock-watch". A failed start leaves its reason in m_problem, and
 * without an address isRunning() stays false.
 */
#include "PrivateSessionBus.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusMetaType>
#include <QFile>
#include <QStandardPaths>
#include <QTest>

namespace {
const QString notifications = QStringLiteral("org.freedesktop.Notifications");
const QString notificationsPath = QStringLiteral("/org/freedesktop/Notifications");
const QString mockInterface = QStringLiteral("org.freedesktop.DBus.Mock");
// dbusmock is a Debian package of the system Python, whatever python3 is first on the PATH.
const QString systemPython = QStringLiteral("/usr/bin/python3");
}

PrivateSessionBus::PrivateSessionBus()
{
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (daemon.isEmpty()) {
        m_problem = QStringLiteral("dbus-daemon is not installed");
        return;
    }
    m_daemon = std::make_unique<QProcess>();
    // Without forking, the daemon stays the child that m_daemon can stop. It prints its address on
    // standard output, where it is read below.
    m_daemon->start(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--nopidfile"),
                             QStringLiteral("--print-address=1")});
    if (!m_daemon->waitForStarted(10000)) {
        m_problem = QStringLiteral("dbus-daemon did not start");
        return;
    }
    // Output can arrive in pieces, so this waits for a whole line. It ends when 10 seconds pass
    // without new output or the daemon exits; the address may then be empty.
    while (!m_daemon->canReadLine() && m_daemon->waitForReadyRead(10000)) {
    }
    m_address = QString::fromUtf8(m_daemon->readLine()).trimmed();
    if (m_address.isEmpty())
        m_problem = QStringLiteral("dbus-daemon gave no address");
}

PrivateSessionBus::~PrivateSessionBus()
{
    for (const QString &name : std::as_const(m_connections))
        QDBusConnection::disconnectFromBus(name);
    // The mock is a client of the bus, so it is stopped before the daemon. Either pointer is null
    // if its process was never created.
    for (auto *process : {m_mock.get(), m_daemon.get()}) {
        if (process && process->state() != QProcess::NotRunning) {
            process->terminate();
            // A process that ignores the polite request for 5 seconds is killed, so that it does
            // not outlive the test.
            if (!process->waitForFinished(5000)) {
                process->kill();
                process->waitForFinished(5000);
            }
        }
    }
}

QDBusConnection PrivateSessionBus::connect(const QString &name) const
{
    // Connections are kept by name for the process: name them after this bus.
    const QString unique = m_address + QLatin1Char('#') + name;
    // The same name may be asked for repeatedly; it is noted once, for the destructor to
    // disconnect.
    if (!m_connections.contains(unique))
        m_connections << unique;
    return QDBusConnection::connectToBus(m_address, unique);
}

QProcessEnvironment PrivateSessionBus::environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_address);
    return environment;
}

bool PrivateSessionBus::startNotificationServer()
{
    if (!QFile::exists(systemPython)) {
        m_problem = QStringLiteral("python3 is not installed");
        return false;
    }
    m_mock = std::make_unique<QProcess>();
    m_mock->setProcessEnvironment(environment());
    m_mock->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_mock->start(systemPython, {QStringLiteral("-m"), QStringLiteral("dbusmock"), QStringLiteral("--template"),
                                 QStringLiteral("notification_daemon")});
    const QDBusConnection bus = connect(QStringLiteral("mock-watch"));
    // Up to 200 rounds of 50 ms, about 10 seconds in all. A started process is not enough: the
    // server is ready only once it owns its name on the bus.
    for (int i = 0; i < 200; ++i) {
        if (bus.interface()->isServiceRegistered(notifications))
            return true;
        // If the mock has already exited, for example because the module is missing, waiting
        // longer is pointless.
        if (m_mock->state() == QProcess::NotRunning)
            break;
        QTest::qWait(50);
    }
    m_problem = QStringLiteral("python3-dbusmock's notification server did not start");
    return false;
}

QList<QVariantList> PrivateSessionBus::notificationCalls(const QString &method) const
{
    QDBusMessage call =
        QDBusMessage::createMethodCall(notifications, notificationsPath, mockInterface, QStringLiteral("GetMethodCalls"));
    call << method;
    const QDBusMessage reply = connect(QStringLiteral("mock-watch")).call(call);
    QList<QVariantList> calls;
    // An error reply gives the same empty list as a method that was not called.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return calls;
    // a(tav): a time stamp and the call's arguments.
    const QDBusArgument list = reply.arguments().first().value<QDBusArgument>();
    // The reply is read strictly in sequence, so every begin needs its matching end, and the time
    // stamp must be read to reach the arguments even though it is not kept.
    list.beginArray();
    while (!list.atEnd()) {
        qulonglong stamp = 0;
        QVariantList arguments;
        list.beginStructure();
        list >> stamp;
        list.beginArray();
        while (!list.atEnd()) {
            QDBusVariant value;
            list >> value;
            QVariant plain = value.variant();
            // Simple values such as strings and numbers are already usable; only containers still
            // need unpacking. A container that is neither map nor array is passed on as it is.
            if (plain.canConvert<QDBusArgument>()) {
                // Arrays and maps arrive as raw arguments; the tests read lists and string maps.
                const QDBusArgument inner = plain.value<QDBusArgument>();
                if (inner.currentType() == QDBusArgument::MapType) {
                    QVariantMap map;
                    inner >> map;
                    plain = map;
                } else if (inner.currentType() == QDBusArgument::ArrayType) {
                    QStringList strings;
                    inner >> strings;
                    plain = strings;
                }
            }
            arguments << plain;
        }
        list.endArray();
        list.endStructure();
        calls << arguments;
    }
    list.endArray();
    return calls;
}

bool PrivateSessionBus::emitNotificationSignal(const QString &name, const QString &signature,
                                               const QVariantList &arguments) const
{
    // Wrapping each argument as a D-Bus variant lets values of different types share one array;
    // `signature` tells the mock which types to send.
    QVariantList wrapped;
    for (const QVariant &argument : arguments)
        wrapped << QVariant::fromValue(QDBusVariant(argument));
    QDBusMessage call =
        QDBusMessage::createMethodCall(notifications, notificationsPath, mockInterface, QStringLiteral("EmitSignal"));
    // The first argument is the signal's interface, which has the same name as the service.
    call << notifications << name << signature << QVariant::fromValue(wrapped);
    return connect(QStringLiteral("mock-watch")).call(call).type() == QDBusMessage::ReplyMessage;
}
