// nimbrel-notify: shows one reminder as a desktop notification and, when it
// is clicked, brings Nimbrel forward on its Tidy space. A systemd user timer
// starts it; it ends when the notification is clicked or closed.
#include "Platform/AppIdentity.h"
#include "Platform/SingleInstance.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTimer>

namespace {
// The same string serves as bus name and as interface name in every call and connection below.
const QString notifications = QStringLiteral("org.freedesktop.Notifications");
const QString notificationsPath = QStringLiteral("/org/freedesktop/Notifications");

// show() puts the notification up and blocks until its id is known; what follows happens in slots
// run by the event loop, and the process lives until one of them calls exit. The service's signals
// may concern other programs' notifications, so each slot first compares the id with m_id.
class Notifier : public QObject
{
    Q_OBJECT

public:
    Notifier(QString appId, QString appPath) : m_appId(std::move(appId)), m_appPath(std::move(appPath)) {}

    bool show(const QString &title, const QString &body)
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected())
            return false;
        // Listen before asking, so no answer about our notification is missed.
        bus.connect(notifications, notificationsPath, notifications, QStringLiteral("ActionInvoked"), this,
                    SLOT(actionInvoked(uint, QString)));
        bus.connect(notifications, notificationsPath, notifications, QStringLiteral("NotificationClosed"), this,
                    SLOT(closed(uint, uint)));
        bus.connect(notifications, notificationsPath, notifications, QStringLiteral("ActivationToken"), this,
                    SLOT(activationToken(uint, QString)));
        QDBusMessage notify = QDBusMessage::createMethodCall(notifications, notificationsPath, notifications,
                                                             QStringLiteral("Notify"));
        // The urgency must travel as a D-Bus byte, hence uchar; a plain int would go out as
        // another type. 1 is normal urgency.
        const QVariantMap hints{
            {QStringLiteral("desktop-entry"), m_appId},
            {QStringLiteral("sound-name"), QStringLiteral("message-new-instant")},
            {QStringLiteral("urgency"), QVariant::fromValue(uchar(1))},
        };
        // The arguments are positional: 0 replaces no earlier notification, the action list holds
        // pairs of key and label, and -1 leaves the display time to the server. The key "default"
        // is the one a click on the notification itself invokes.
        notify << QStringLiteral("Nimbrel") << uint(0) << m_appId << title << body
               << QStringList{QStringLiteral("default"), QStringLiteral("Open Nimbrel")} << hints << int(-1);
        // Waits at most 30 seconds. Signals that arrive meanwhile are delivered only once the
        // event loop runs, by which time m_id is set.
        const QDBusMessage reply = bus.call(notify, QDBus::Block, 30000);
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return false;
        m_id = reply.arguments().first().toUInt();
        return true;
    }

private slots:
    void activationToken(uint id, const QString &token)
    {
        // The server sends the token before the action it belongs to, so it is kept here for
        // actionInvoked() to pass on.
        if (id == m_id)
            m_token = token;
    }

    // Every reminder click leads to the Tidy space, whichever action it was.
    void actionInvoked(uint id, const QString &)
    {
        if (id != m_id)
            return;
        SingleInstance app(QDBusConnection::sessionBus(), m_appId);
        // The call starts an installed app through D-Bus activation; a copy
        // run from its build folder is started directly.
        if (!app.activateRunning(AppIdentity::reminderAction(), m_token) && !m_appPath.isEmpty()) {
            QProcess process;
            process.setProgram(m_appPath);
            process.setArguments({QStringLiteral("--reminder-opened")});
            if (!m_token.isEmpty()) {
                // setProcessEnvironment() replaces the whole environment, so the token is added to
                // a copy of the current one; alone it would leave the app without its display and
                // bus variables.
                QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
                environment.insert(QStringLiteral("XDG_ACTIVATION_TOKEN"), m_token);
                process.setProcessEnvironment(environment);
            }
            // Detached, so that the app outlives this process, which ends right below.
            process.startDetached();
        }
        QCoreApplication::exit(0);
    }

    void closed(uint id, uint)
    {
        // Expiry and dismissal end the program alike, since the reason is not looked at.
        if (id == m_id)
            QCoreApplication::exit(0);
    }

private:
    QString m_appId;
    QString m_appPath;
    QString m_token;
    uint m_id = 0;
};
}

// Exit codes: 2 without a title, 1 when the notification could not be shown, 0 once it is clicked
// or closed.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption guide(QStringLiteral("guide"), QStringLiteral("The reminder's guide."), QStringLiteral("guide"));
    const QCommandLineOption title(QStringLiteral("title"), QStringLiteral("The notification's title."), QStringLiteral("text"));
    const QCommandLineOption body(QStringLiteral("body"), QStringLiteral("The notification's text."), QStringLiteral("text"));
    const QCommandLineOption appPath(QStringLiteral("app"), QStringLiteral("The app to start when none runs."),
                                     QStringLiteral("path"));
    const QCommandLineOption appId(QStringLiteral("app-id"), QStringLiteral("The app's bus name."), QStringLiteral("id"),
                                   AppIdentity::id());
    parser.addOptions({guide, title, body, appPath, appId});
    parser.addHelpOption();
    parser.process(app);
    if (parser.value(title).isEmpty())
        return 2;

    Notifier notifier(parser.value(appId), parser.value(appPath));
    if (!notifier.show(parser.value(title), parser.value(body)))
        return 1;
    return app.exec();
}

#include "main.moc"
