#include "Platform/DesktopScreenshotSettings.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
const char *const screenshotSchema = R"(<schemalist>
  <schema id="org.gnome.gnome-screenshot" path="/org/gnome/gnome-screenshot/">
    <key name="auto-save-directory" type="s"><default>''</default></key>
  </schema>
</schemalist>
)";

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A private, compiled copy of gnome-screenshot's schema and GSettings'
// memory backend: nothing of the real desktop is read or changed.
class ScreenshotSettingsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { qputenv("GSETTINGS_BACKEND", "memory"); }

    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(schemas.filePath("with")));
        ASSERT_TRUE(QDir().mkpath(schemas.filePath("without")));
        QFile xml(schemas.filePath("with/org.gnome.gnome-screenshot.gschema.xml"));
        ASSERT_TRUE(xml.open(QIODevice::WriteOnly));
        xml.write(screenshotSchema);
        xml.close();
        const QString compiler = QStandardPaths::findExecutable("glib-compile-schemas");
        ASSERT_FALSE(compiler.isEmpty()) << "glib-compile-schemas (libglib2.0-bin) is needed";
        ASSERT_EQ(QProcess::execute(compiler, {schemas.filePath("with")}), 0);
        ASSERT_EQ(QProcess::execute(compiler, {schemas.filePath("without")}), 0);
    }

    DesktopScreenshotSettings::Places places(bool gnome, bool spectacle) const
    {
        return {schemas.filePath(gnome ? "with" : "without"), config.filePath("spectaclerc"), spectacle};
    }

    QTemporaryDir schemas;
    QTemporaryDir config;
};
}

TEST_F(ScreenshotSettingsTest, WithoutAnyToolNothingIsSetAndNothingTakesASetting)
{
    DesktopScreenshotSettings settings(places(false, false));
    EXPECT_EQ(settings.location(), std::nullopt);
    EXPECT_FALSE(settings.write(QStringLiteral("/data/shots")));
    EXPECT_FALSE(QFile::exists(config.filePath("spectaclerc")));
}

TEST_F(ScreenshotSettingsTest, GnomeScreenshotTakesAFolderUri)
{
    DesktopScreenshotSettings settings(places(true, false));
    EXPECT_EQ(settings.location(), std::nullopt);
    EXPECT_TRUE(settings.write(QStringLiteral("/data/My Shots")));
    EXPECT_EQ(settings.location(), QStringLiteral("file:///data/My%20Shots"));
    // A fresh reader sees the same value.
    EXPECT_EQ(DesktopScreenshotSettings(places(true, false)).location(), QStringLiteral("file:///data/My%20Shots"));
    EXPECT_TRUE(settings.write(std::nullopt));
    EXPECT_EQ(settings.location(), std::nullopt);
}

TEST_F(ScreenshotSettingsTest, SpectacleKeepsTheRestOfItsFile)
{
    const QString path = config.filePath("spectaclerc");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[General]\nlaunchAction=TakeFullscreenScreenshot\n\n[Save]\nsaveFilenameFormat=Screenshot_%Y%M%D\n");
    file.close();

    DesktopScreenshotSettings settings(places(false, true));
    EXPECT_TRUE(settings.write(QStringLiteral("/data/shots")));
    EXPECT_EQ(readAll(path), "[General]\nlaunchAction=TakeFullscreenScreenshot\n\n[Save]\nsaveFilenameFormat=Screenshot_%Y%M%D\n"
                             "defaultSaveLocation=file:///data/shots\n");
    EXPECT_EQ(settings.location(), QStringLiteral("file:///data/shots"));
    EXPECT_TRUE(settings.write(std::nullopt));
    EXPECT_EQ(settings.location(), std::nullopt);
    EXPECT_EQ(readAll(path), "[General]\nlaunchAction=TakeFullscreenScreenshot\n\n[Save]\nsaveFilenameFormat=Screenshot_%Y%M%D\n");
}

TEST_F(ScreenshotSettingsTest, BothToolsGetTheSameFolder)
{
    DesktopScreenshotSettings settings(places(true, true));
    EXPECT_TRUE(settings.write(QStringLiteral("/data/shots")));
    EXPECT_EQ(settings.location(), QStringLiteral("file:///data/shots"));
    EXPECT_EQ(DesktopScreenshotSettings(places(false, true)).location(), QStringLiteral("file:///data/shots"));
    EXPECT_TRUE(settings.write(std::nullopt));
}

TEST(KdeConfigEntry, ChangesOneKeyOfOneGroup)
{
    const struct {
        const char *name;
        QByteArray before;
        std::optional<QString> value;
        QByteArray after;
    } cases[] = {
        {"empty file", "", "file:///a", "[Save]\ndefaultSaveLocation=file:///a\n"},
        {"other groups only", "[General]\nx=1\n", "file:///a", "[General]\nx=1\n\n[Save]\ndefaultSaveLocation=file:///a\n"},
        {"group without the key", "[Save]\ny=2\n\n[Other]\nz=3\n", "file:///a",
         "[Save]\ny=2\ndefaultSaveLocation=file:///a\n\n[Other]\nz=3\n"},
        {"replaces the key", "# note\n[Save]\ndefaultSaveLocation=file:///old\ny=2\n", "file:///a",
         "# note\n[Save]\ndefaultSaveLocation=file:///a\ny=2\n"},
        {"a localised form of the key is the key", "[Save]\ndefaultSaveLocation[$e]=file:///old\n", "file:///a",
         "[Save]\ndefaultSaveLocation=file:///a\n"},
        {"a key of the same name elsewhere stays", "[Other]\ndefaultSaveLocation=keep\n[Save]\n", std::nullopt,
         "[Other]\ndefaultSaveLocation=keep\n[Save]\n"},
        {"removes the key", "[Save]\ndefaultSaveLocation=file:///old\ny=2\n", std::nullopt, "[Save]\ny=2\n"},
        {"escapes what KDE escapes", "", QString(" lead\\back\nline"),
         "[Save]\ndefaultSaveLocation=\\slead\\\\back\\nline\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray after =
            DesktopScreenshotSettings::withKdeEntry(c.before, "Save", "defaultSaveLocation", c.value);
        EXPECT_EQ(after, c.after);
        EXPECT_EQ(DesktopScreenshotSettings::kdeEntry(after, "Save", "defaultSaveLocation"), c.value);
    }
}
