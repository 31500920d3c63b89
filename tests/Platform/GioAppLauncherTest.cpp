/*
 * Launches real programs through GioAppLauncher and looks for the file each one leaves behind. The
 * suite setup writes a desktop entry and a default handler list below XDG_DATA_HOME and
 * XDG_CONFIG_HOME, so both must already point to the test's own folders. A program may still be
 * starting when the launch call returns, so the tests poll for its file.
 */
#include "Platform/GioAppLauncher.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

namespace {
// A desktop entry in the test's private data folder whose program leaves a
// marker file; it is also the default handler of text/calendar there.
class GioAppLauncherTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        const QString data = qEnvironmentVariable("XDG_DATA_HOME");
        const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
        ASSERT_FALSE(data.isEmpty());
        QDir().mkpath(data + "/applications");
        QDir().mkpath(config);
        // The space makes the launch depend on the quotes in the Exec line being honoured.
        marker() = data + "/launched marker";
        QFile entry(data + "/applications/nimbrel-test-calendar.desktop");
        ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
        entry.write("[Desktop Entry]\nType=Application\nName=Test Calendar\nExec=/usr/bin/touch \"" +
                    QFile::encodeName(marker()) + "\"\nMimeType=text/calendar;\n");
        entry.close();
        QFile mimeApps(config + "/mimeapps.list");
        ASSERT_TRUE(mimeApps.open(QIODevice::WriteOnly));
        mimeApps.write("[Default Applications]\ntext/calendar=nimbrel-test-calendar.desktop\n");
    }
    // A marker left by an earlier test would make launched() true at once.
    void SetUp() override { QFile::remove(marker()); }

    static QString &marker()
    {
        static QString path;
        return path;
    }
    static bool launched()
    {
        // Gives up after 100 waits of 50 ms, about five seconds.
        for (int i = 0; i < 100 && !QFile::exists(marker()); ++i)
            QTest::qWait(50);
        return QFile::exists(marker());
    }

    GioAppLauncher launcher;
};
}

TEST_F(GioAppLauncherTest, LaunchesByDesktopId)
{
    EXPECT_TRUE(launcher.launch("nimbrel-test-calendar.desktop"));
    EXPECT_TRUE(launched());
}

TEST_F(GioAppLauncherTest, LaunchesTheDefaultHandlerOfAType)
{
    EXPECT_TRUE(launcher.launchDefaultFor("text/calendar"));
    EXPECT_TRUE(launched());
}

TEST_F(GioAppLauncherTest, PassesProgramArgumentsLiterally)
{
    // A shell would expand $HOME and act on the quotes and semicolon, and an Exec line gives "%" a
    // meaning of its own; the file gets this exact name only if touch receives the argument
    // unchanged.
    const QString target = QFileInfo(marker()).dir().filePath("it's 100% $HOME; \"quoted\"");
    QFile::remove(target);
    EXPECT_TRUE(launcher.launchProgram("touch", {target}));
    for (int i = 0; i < 100 && !QFile::exists(target); ++i)
        QTest::qWait(50);
    EXPECT_TRUE(QFile::exists(target));
}

TEST_F(GioAppLauncherTest, MissingApplicationsAreIgnored)
{
    EXPECT_FALSE(launcher.launch("no-such-browser.desktop"));
    EXPECT_FALSE(launcher.launchDefaultFor("application/x-nimbrel-nothing-opens-this"));
    EXPECT_FALSE(launcher.launchProgram("no-such-settings-program", {"notifications"}));
}
