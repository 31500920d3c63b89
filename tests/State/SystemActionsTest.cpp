/*
 * Checks how the app reads, changes and restores the system's screenshot folder, opens browsers
 * and lists old files. Fakes stand in for the system setting and the app launcher, while QSettings
 * holds the location to put back later. A change makes the folder first, then remembers the
 * earlier location and writes the setting; a restore writes the remembered value back and forgets
 * it. Listing runs through a manual executor, so a test decides when the result arrives.
 */
#include "State/SystemActions.h"

#include "HabitFakes.h"
#include "SessionManualExecutor.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <utime.h>

namespace {
class SystemActionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // QSettings outlives a single test, so a location remembered by an earlier one would
        // otherwise leak into this one.
        QSettings().clear();
        ASSERT_TRUE(dir.isValid());
    }
    // Tells a missing key from a stored empty string. Missing means nothing is remembered; empty
    // means the app did change the setting and there was no custom folder before.
    std::optional<QString> remembered() const
    {
        QSettings settings;
        if (!settings.contains(SystemActions::previousLocationKey))
            return std::nullopt;
        return settings.value(SystemActions::previousLocationKey).toString();
    }

    QTemporaryDir dir;
    SessionManualExecutor executor;
    std::shared_ptr<FakeScreenshotSettings> screenshots = std::make_shared<FakeScreenshotSettings>();
    std::shared_ptr<FakeAppLauncher> launcher = std::make_shared<FakeAppLauncher>();
    // Declared last because it is built from the members above, and so it is also destroyed before
    // them.
    SystemActions actions{screenshots, launcher, &executor};
};
}

TEST_F(SystemActionsTest, ReadsTheLocationAsAFolderPath)
{
    // A missing and an empty setting both read as no location. Otherwise the home sign is
    // expanded, a trailing slash dropped, and a file URL decoded, so %20 becomes a space.
    const struct {
        std::optional<QString> stored;
        std::optional<QString> expected;
    } cases[] = {
        {std::nullopt, std::nullopt},
        {QString(), std::nullopt},
        {"~/Pictures/Screenshots", QDir::homePath() + "/Pictures/Screenshots"},
        {"/data/shots/", "/data/shots"},
        {"file:///data/My%20Shots", "/data/My Shots"},
    };
    for (const auto &c : cases) {
        screenshots->value = c.stored;
        EXPECT_EQ(actions.screenshotLocation(), c.expected) << c.stored.value_or("(none)").toStdString();
    }
}

// The remembered location through changes and restores: what the app puts
// back, and when the user's own later choice wins.
TEST_F(SystemActionsTest, RemembersTheLocationBeforeTheFirstChange)
{
    const QString first = dir.filePath("first");
    // Two levels that don't exist yet, so the change has to create the parent as well.
    const QString second = dir.filePath("second/deeper");
    const struct {
        const char *name;
        std::optional<QString> initial;
        QStringList changes;
        std::optional<QString> byHand; // set in the system after the app's changes
        std::optional<QString> rememberedBeforeRestore;
        std::optional<QString> afterRestore;
    } cases[] = {
        {"no custom folder before", std::nullopt, {first}, std::nullopt, QString(), std::nullopt},
        {"two changes keep the first location", "/old/shots", {first, second}, std::nullopt, "/old/shots",
         "/old/shots"},
        {"restoring with nothing remembered removes the custom folder", "/old/shots", {}, std::nullopt,
         std::nullopt, std::nullopt},
        {"a folder set by hand afterwards stays", "/old/shots", {first}, "/mine/by/hand", "/old/shots",
         "/mine/by/hand"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QSettings().clear();
        // Set on the fake directly, past the actions object, so nothing is remembered until the
        // first change.
        screenshots->value = c.initial;
        for (const QString &folder : c.changes) {
            EXPECT_EQ(actions.setScreenshotLocation(folder), std::nullopt);
            EXPECT_TRUE(QFileInfo(folder).isDir());
            EXPECT_EQ(actions.screenshotLocation(), folder);
        }
        if (c.byHand)
            screenshots->value = c.byHand;
        // With two changes the setting goes from /old/shots to first to second, yet /old/shots
        // stays remembered, because the second change does not overwrite it.
        EXPECT_EQ(remembered(), c.rememberedBeforeRestore);
        // Also succeeds when the folder set by hand is kept, and the remembered value is dropped
        // in that case too.
        EXPECT_EQ(actions.restoreScreenshotLocation(), std::nullopt);
        EXPECT_EQ(screenshots->value, c.afterRestore);
        EXPECT_EQ(remembered(), std::nullopt);
        EXPECT_FALSE(actions.hasRememberedLocation());
    }
}

TEST_F(SystemActionsTest, ARefusedSettingIsReportedAndTheRememberedValueStays)
{
    screenshots->value = "/old/shots";
    screenshots->accept = false;
    EXPECT_EQ(actions.setScreenshotLocation(dir.filePath("new")), "The system didn\u2019t accept the new setting");
    EXPECT_EQ(remembered(), "/old/shots");
    EXPECT_EQ(actions.restoreScreenshotLocation(), "The system didn\u2019t accept the new setting");
    // A failed restore must not forget the location, or the retry below would have nothing to put
    // back.
    EXPECT_EQ(remembered(), "/old/shots");
    screenshots->accept = true;
    EXPECT_EQ(actions.restoreScreenshotLocation(), std::nullopt);
    EXPECT_EQ(screenshots->value, "/old/shots");
}

TEST_F(SystemActionsTest, ScreensSeeEachChange)
{
    QSignalSpy changed(&actions, &SystemActions::screenshotLocationChanged);
    const QString folder = dir.filePath("shots");
    // This pair of methods reports success as an empty string, where setScreenshotLocation and
    // restoreScreenshotLocation return nullopt.
    EXPECT_EQ(actions.changeScreenshotFolder(folder), "");
    EXPECT_EQ(actions.property("screenshotFolder").toString(), folder);
    EXPECT_TRUE(actions.property("hasRememberedLocation").toBool());
    EXPECT_EQ(actions.restoreScreenshotFolder(), "");
    EXPECT_EQ(actions.property("screenshotFolder").toString(), "");
    EXPECT_FALSE(actions.property("hasRememberedLocation").toBool());
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(SystemActionsTest, AFolderThatCantBeMadeChangesNothing)
{
    const QString file = dir.filePath("a-file");
    QFile(file).open(QIODevice::WriteOnly);
    // A plain file is in the way, both as the folder itself and as its parent. No write may reach
    // the setting, since it would then point to a folder that doesn't exist.
    for (const QString &folder : {file, file + "/below"}) {
        const auto error = actions.setScreenshotLocation(folder);
        ASSERT_TRUE(error.has_value());
        EXPECT_FALSE(error->isEmpty());
        EXPECT_EQ(screenshots->writes, 0);
        EXPECT_EQ(remembered(), std::nullopt);
    }
}

TEST_F(SystemActionsTest, BrowsersTableAndOpening)
{
    const auto &browsers = SystemActions::browsers();
    ASSERT_EQ(browsers.size(), 3u);
    EXPECT_EQ(browsers[0].name, "Chromium");
    EXPECT_EQ(browsers[1].name, "Chrome");
    EXPECT_EQ(browsers[2].name, "Firefox");
    EXPECT_EQ(browsers[1].settingsAddress, "chrome://settings/downloads");
    EXPECT_EQ(browsers[2].settingsAddress, "about:preferences");

    actions.open(browsers[1]); // not installed: ignored
    EXPECT_TRUE(launcher->launched.isEmpty());
    launcher->installed = {"firefox-esr.desktop"}; // Debian's packaging of Firefox
    // The id asked for is not installed, but another id of the same browser is, and that one is
    // launched.
    actions.openBrowser("firefox.desktop");
    EXPECT_EQ(launcher->launched, QStringList{"firefox-esr.desktop"});
}

namespace {
void touch(const QString &path, const QDateTime &modified, bool folder = false)
{
    if (folder)
        QDir().mkpath(path);
    else
        QFile(path).open(QIODevice::WriteOnly);
    // The first entry is the access time, the second the modification time. With
    // AT_SYMLINK_NOFOLLOW a link would get the times itself, not its target.
    const struct timespec times[2] = {{modified.toSecsSinceEpoch(), 0}, {modified.toSecsSinceEpoch(), 0}};
    ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW);
}
}

TEST_F(SystemActionsTest, ListsOldItemsInFileManagerOrder)
{
    // A fixed clock keeps the limit stable: 30 days before is 16 November, so 31 days is old and
    // 29 is not.
    const QDateTime now(QDate(2026, 12, 16), QTime(12, 0), QTimeZone::utc());
    const QDateTime old = now.addDays(-31);
    touch(dir.filePath("File 10"), old);
    touch(dir.filePath("file 2"), old);
    touch(dir.filePath("File 1"), old);
    touch(dir.filePath("recent.pdf"), now.addDays(-29));
    touch(dir.filePath("forty.pdf"), now.addDays(-40));
    touch(dir.filePath(".hidden-old"), old);
    touch(dir.filePath("Old folder"), old, true);
    touch(dir.filePath("Old folder/inside-old.txt"), old);
    touch(dir.filePath("Old folder"), old, true); // the file above touched it
    touch(dir.filePath("New folder"), now, true);
    touch(dir.filePath("New folder/inside-old.txt"), old);
    // Creating the file set the folder's time to the real clock, which may lie well before the
    // fixed one and would make the folder count as old.
    touch(dir.filePath("New folder"), now, true);

    const QStringList items = SystemActions::itemsOlder(30, dir.path(), now);
    QStringList names;
    for (const QString &item : items)
        names << QFileInfo(item).fileName();
    // Case is ignored and numbers compare by value, so 2 comes before 10. The hidden file is left
    // out, and so are the old files inside folders: only direct entries are listed.
    EXPECT_EQ(names, (QStringList{"File 1", "file 2", "File 10", "forty.pdf", "Old folder"}));
    EXPECT_EQ(items.first(), dir.filePath("File 1"));

    EXPECT_TRUE(SystemActions::itemsOlder(30, dir.filePath("missing"), now).isEmpty());
}

TEST_F(SystemActionsTest, ListsOldItemsOffTheGuiThread)
{
    // listItemsOlder takes no clock, so the age is measured from the real one, with a wide margin
    // over 30 days.
    touch(dir.filePath("ancient"), QDateTime::currentDateTimeUtc().addDays(-100));
    QSignalSpy listed(&actions, &SystemActions::oldItemsListed);
    actions.listItemsOlder(30, dir.path());
    // Nothing may be announced before the executor has run the job, which shows that the call
    // itself doesn't do the listing.
    EXPECT_EQ(listed.count(), 0);
    ASSERT_EQ(executor.pending(), 1);
    executor.drain();
    ASSERT_EQ(listed.count(), 1);
    EXPECT_EQ(listed.at(0).at(2).toStringList(), QStringList{dir.filePath("ancient")});
}
