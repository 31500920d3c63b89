/*
 * Runs DesktopFileRevealer against a real dbus-daemon started inside the test, so that both the
 * request to a file manager and the fallback to the parent folder are seen from outside. The
 * fixture's opener records folders instead of opening them, and its answer decides whether the
 * fallback succeeds. Over a live bus the outcome arrives later, so those tests run the event loop
 * until it shows; without a connection it is checked straight after the call. Objects holding a
 * live bus connection sit in an inner block, which ends before the connection is dropped by name.
 */
#include "Platform/FileRevealer.h"

#include <gtest/gtest.h>

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A private session bus for the test, started and stopped by it.
class PrivateBus
{
public:
    PrivateBus()
    {
        // The daemon gets a configuration of its own, so the machine's session bus setup plays no
        // part, and its socket lies in the same temporary folder.
        const QString config = m_dir.filePath(QStringLiteral("bus.conf"));
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly))
            return;
        file.write("<busconfig><type>session</type><listen>unix:tmpdir=" + QFile::encodeName(m_dir.path())
                   + "</listen><auth>EXTERNAL</auth><policy context=\"default\">"
                     "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
                     "<allow own=\"*\"/></policy></busconfig>");
        // Closing flushes the buffered text; the daemon reads the file as soon as it starts.
        file.close();
        m_daemon.start(QStringLiteral("dbus-daemon"),
                       {QStringLiteral("--nofork"), QStringLiteral("--print-address=1"),
                        QStringLiteral("--config-file=") + config});
        // The daemon prints its address to standard output, so the first readable line also says
        // that clients can connect. If a step fails, address stays empty, and that is what the
        // tests assert on.
        if (!m_daemon.waitForStarted(5000) || !m_daemon.waitForReadyRead(5000))
            return;
        address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    }
    ~PrivateBus()
    {
        // Waiting after the kill lets the process end before its QProcess and then the folder with
        // its socket are destroyed.
        m_daemon.kill();
        m_daemon.waitForFinished(5000);
    }

    QString address;

private:
    QTemporaryDir m_dir;
    QProcess m_daemon;
};

// Stands in for the desktop's file manager on the bus.
class FileManager : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")

public:
    // Collects the URIs of all calls in order, so a repeated request would show up as an extra
    // entry.
    QStringList shown;

public slots:
    void ShowItems(const QStringList &uris, const QString &) { shown << uris; }
};

// Each test gets a new fixture, so opened starts empty and folderOpens starts true.
struct FileRevealerTest : ::testing::Test {
    QStringList opened;
    bool folderOpens = true;
    DesktopFileRevealer::Opener opener = [this](const QString &folder) {
        opened << folder;
        return folderOpens;
    };
};

}

TEST_F(FileRevealerTest, AsksTheFileManagerToShowTheFile)
{
    PrivateBus bus;
    ASSERT_FALSE(bus.address.isEmpty()) << "dbus-daemon did not start";
    FileManager manager;
    {
        QDBusConnection managerSide = QDBusConnection::connectToBus(bus.address, QStringLiteral("manager"));
        QDBusConnection appSide = QDBusConnection::connectToBus(bus.address, QStringLiteral("app"));
        ASSERT_TRUE(managerSide.registerObject(QStringLiteral("/org/freedesktop/FileManager1"), &manager,
                                               QDBusConnection::ExportAllSlots));
        // The name is claimed after the object is registered, so a caller that finds the name also
        // finds the object behind it.
        ASSERT_TRUE(managerSide.registerService(QStringLiteral("org.freedesktop.FileManager1")));

        DesktopFileRevealer revealer(appSide, opener);
        // Spaces, "#" and "%" must survive as the file's own bytes.
        revealer.reveal(QStringLiteral("/home/u/My Files/a #1 100%.pdf"));
        // The manager lives in this same thread, so its slot can only run while the event loop
        // does; qWaitFor runs it for up to 5 seconds.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !manager.shown.isEmpty(); }, 5000));
        // A bare "#" would begin a URL fragment and a bare "%" an escape, so they travel as %23
        // and %25.
        EXPECT_EQ(manager.shown, QStringList{QStringLiteral("file:///home/u/My%20Files/a%20%231%20100%25.pdf")});
        // Gives a late fallback time to show itself before the check that no folder was opened.
        QTest::qWait(50);
        EXPECT_TRUE(opened.isEmpty());
        managerSide.unregisterObject(QStringLiteral("/org/freedesktop/FileManager1"));
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("manager"));
    QDBusConnection::disconnectFromBus(QStringLiteral("app"));
}

TEST_F(FileRevealerTest, OpensTheParentFolderWhenNoFileManagerAnswers)
{
    PrivateBus bus;
    ASSERT_FALSE(bus.address.isEmpty()) << "dbus-daemon did not start";
    {
        DesktopFileRevealer revealer(QDBusConnection::connectToBus(bus.address, QStringLiteral("lonely")), opener);
        bool failed = false;
        revealer.setFailureHandler([&](const QString &) { failed = true; });
        revealer.reveal(QStringLiteral("/home/u/Downloads/Old/a.pdf"));
        // The bus works but nobody owns the file manager's name, so the fallback follows from the
        // failed call.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !opened.isEmpty(); }, 5000));
        EXPECT_FALSE(failed);
        EXPECT_EQ(opened, QStringList{QStringLiteral("/home/u/Downloads/Old")});
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("lonely"));
}

TEST_F(FileRevealerTest, OpensTheParentFolderWithoutASessionBus)
{
    QDBusConnection none = QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"),
                                                         QStringLiteral("none"));
    ASSERT_FALSE(none.isConnected());
    DesktopFileRevealer revealer(none, opener);
    revealer.reveal(QStringLiteral("/home/u/a.pdf"));
    revealer.reveal(QString());
    // No event loop has run, so without a bus the fallback must happen within reveal itself. The
    // empty path added nothing to the list.
    EXPECT_EQ(opened, QStringList{QStringLiteral("/home/u")});
    QDBusConnection::disconnectFromBus(QStringLiteral("none"));
}

// With no file manager on the bus (or no bus) and no program to open the
// folder either, the owner is told which item could not be shown.
TEST_F(FileRevealerTest, ReportsWhenNothingCouldShowTheItem)
{
    // The opener still records the folder but now answers false, which leaves no way to show the
    // item.
    folderOpens = false;
    QStringList failed;
    const auto record = [&](const QString &path) { failed << path; };
    {
        QDBusConnection none = QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"),
                                                             QStringLiteral("none"));
        DesktopFileRevealer revealer(none, opener);
        revealer.setFailureHandler(record);
        revealer.reveal(QStringLiteral("/home/u/a.pdf"));
        EXPECT_EQ(failed, QStringList{QStringLiteral("/home/u/a.pdf")});
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("none"));

    failed.clear();
    PrivateBus bus;
    ASSERT_FALSE(bus.address.isEmpty()) << "dbus-daemon did not start";
    {
        DesktopFileRevealer revealer(QDBusConnection::connectToBus(bus.address, QStringLiteral("lonely")), opener);
        revealer.setFailureHandler(record);
        // For several items the report names the first: b.pdf stands for c.pdf too.
        revealer.revealAll({QStringLiteral("/home/u/Downloads/b.pdf"), QStringLiteral("/home/u/Downloads/c.pdf")});
        EXPECT_TRUE(QTest::qWaitFor([&] { return !failed.isEmpty(); }, 10000));
        EXPECT_EQ(failed, QStringList{QStringLiteral("/home/u/Downloads/b.pdf")});
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("lonely"));
}

#include "FileRevealerTest.moc"
