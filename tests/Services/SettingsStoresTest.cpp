// The two small settings files: custom-structure.json and cleanup-defaults.json.
#include "Services/CleanupDefaultsStore.h"
#include "Services/CustomStructureStore.h"
#include "Services/StructureRules.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Gives empty bytes for a file that cannot be opened as well as for an empty one, so a test that
// needs the file to exist must also check for content.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Creates the parent folders first, since the fixture's folder does not exist at the start. The
// file is closed on return, so a store that loads next sees all the bytes. A failed open ends only
// this helper, not the test that called it.
void writeAll(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

class SettingsStoresTest : public ::testing::Test
{
protected:
    // Each test gets a fresh folder, which is deleted with the fixture.
    QTemporaryDir dir;
    // Only builds the path, with a space in it on purpose of the checks: nothing below the
    // temporary folder exists until a save or writeAll creates it.
    QString path(const QString &name) const { return dir.path() + "/Application Support/Nimbrel/" + name; }
};

} // namespace

TEST_F(SettingsStoresTest, DefaultFilesLiveInTheDataFolder)
{
    // This location is shared by all programs of the user, so the stores have to add their own
    // folder name.
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    EXPECT_EQ(CustomStructureStore::defaultFileURL(), data + "/Nimbrel/custom-structure.json");
    EXPECT_EQ(CleanupDefaultsStore::defaultFileURL(), data + "/Nimbrel/cleanup-defaults.json");
}

TEST_F(SettingsStoresTest, StructureIsSavedCleanedIntoAMissingFolder)
{
    CustomStructureStore store{path("custom-structure.json")};
    CustomStructure structure = CustomStructure::starting(FolderSystemKind::FileType, {});
    // A name that cleaning has to change, which makes the cleaning visible: "documents" comes back
    // as "documents 2".
    structure.folders[1].name = "documents";
    store.save(structure);

    const QByteArray bytes = readAll(store.fileURL);
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_FALSE(bytes.contains('\n')) << "written compactly";
    const auto loaded = store.load();
    ASSERT_TRUE(loaded.has_value());
    // Compared with the cleaned structure, because the one passed to save is not what ends up in
    // the file.
    EXPECT_EQ(*loaded, StructureRules::cleaned(structure));
    EXPECT_EQ(loaded->folders[1].name, "documents 2");
}

TEST_F(SettingsStoresTest, DefaultsRoundTripUnchanged)
{
    CleanupDefaultsStore store{path("cleanup-defaults.json")};
    EXPECT_EQ(store.load(), CleanupDefaults::fallback()) << "missing file";
    const CleanupDefaults fallback = CleanupDefaults::fallback();
    EXPECT_EQ(fallback.system, CleanupDefaults::SystemPreference::suggest);
    EXPECT_EQ(fallback.options, (PlanOptions{true, true, true, false}));

    // Differs from the fallback in the system and in the fourth option, so a load that merely fell
    // back would be noticed.
    const CleanupDefaults custom{CleanupDefaults::SystemPreference::custom, {true, true, true, true}};
    store.save(custom);
    EXPECT_EQ(store.load(), custom);
    // Saved over the first file, so it also shows that a second save replaces the earlier values.
    const CleanupDefaults quiet{CleanupDefaults::SystemPreference::dateBased, {false, true, false, false}};
    store.save(quiet);
    EXPECT_EQ(store.load(), quiet);
    // The system is stored by name and not as a number, so the order of the enum does not matter
    // to saved files.
    EXPECT_EQ(QJsonDocument::fromJson(readAll(store.fileURL)).object()["system"].toString(), "dateBased");
}

TEST_F(SettingsStoresTest, BrokenFilesFallBackAndStayUntouched)
{
    // Valid on its own, so a row that uses it can only fail because of its system value.
    const QByteArray goodOptions = R"({"rename":true,"sort":false,"readText":true,"placeNames":false})";
    // One bad part spoils the whole file: with an unknown system, good options are not kept
    // either. The names are case-sensitive, each option must be present, and 1 does not pass for
    // true.
    const QByteArray brokenDefaults[] = {
        "",
        "{",
        "[]",
        R"({"system":"Suggest","options":)" + goodOptions + "}",
        R"({"system":"weekly","options":)" + goodOptions + "}",
        R"({"options":)" + goodOptions + "}",
        R"({"system":"custom"})",
        R"({"system":"custom","options":{"rename":true,"sort":false,"placeNames":false}})",
        R"({"system":"custom","options":{"rename":1,"sort":false,"readText":true,"placeNames":false}})",
        R"({"system":3,"options":)" + goodOptions + "}",
    };
    CleanupDefaultsStore defaults{path("cleanup-defaults.json")};
    for (const QByteArray &bytes : brokenDefaults) {
        writeAll(defaults.fileURL, bytes);
        EXPECT_EQ(defaults.load(), CleanupDefaults::fallback()) << bytes.toStdString();
        // Loading must not repair or overwrite a file it could not use.
        EXPECT_EQ(readAll(defaults.fileURL), bytes);
    }
    // An unknown key is no error, unlike a missing one.
    const QByteArray extraKey = R"({"system":"fileType","later":[1],"options":)" + goodOptions + "}";
    writeAll(defaults.fileURL, extraKey);
    EXPECT_EQ(defaults.load(),
              (CleanupDefaults{CleanupDefaults::SystemPreference::fileType, {true, false, true, false}}));

    CustomStructureStore structures{path("custom-structure.json")};
    // Well-formed JSON that is still refused: it has no folders, so its catch-all ID cannot belong
    // to one.
    const QByteArray brokenStructure = R"({"folders":[],"catchAllID":"x","yearFolders":false})";
    writeAll(structures.fileURL, brokenStructure);
    EXPECT_EQ(structures.load(), std::nullopt);
    EXPECT_EQ(readAll(structures.fileURL), brokenStructure);
    QFile::remove(structures.fileURL);
    // A missing file gives the same answer as a broken one.
    EXPECT_EQ(structures.load(), std::nullopt);
}

TEST_F(SettingsStoresTest, UnwritableLocationsLeaveNoTrace)
{
    // A plain file where the folder should be: nothing can be created below it.
    writeAll(dir.path() + "/blocker", "keep");
    CustomStructureStore structures{dir.path() + "/blocker/custom-structure.json"};
    CleanupDefaultsStore defaults{dir.path() + "/blocker/cleanup-defaults.json"};
    structures.save(CustomStructure::starting(std::nullopt, {}));
    defaults.save(CleanupDefaults::fallback());
    EXPECT_EQ(readAll(dir.path() + "/blocker"), "keep");
    // Hidden entries are listed too, so a temporary file left behind by a failed save would show
    // up.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"blocker"});
}

// A settings file far beyond what Nimbrel writes would stall the start of a
// cleanup: above 1 MiB it counts as broken and is not read.
TEST_F(SettingsStoresTest, OversizedFilesCountAsBroken)
{
    // Trailing spaces are allowed in JSON, so the padded text stays valid and only its size can
    // make it fail.
    auto padded = [](QByteArray json, qint64 size) { return json + QByteArray(size - json.size(), ' '); };
    const QByteArray defaultsJson =
        R"({"system":"fileType","options":{"rename":true,"sort":false,"readText":true,"placeNames":false}})";
    CleanupDefaultsStore defaults{path("cleanup-defaults.json")};
    writeAll(defaults.fileURL, padded(defaultsJson, CleanupDefaultsStore::maxFileBytes + 1));
    EXPECT_EQ(defaults.load(), CleanupDefaults::fallback());
    // The limit itself is still accepted; one byte more is not.
    writeAll(defaults.fileURL, padded(defaultsJson, CleanupDefaultsStore::maxFileBytes));
    EXPECT_EQ(defaults.load(), (CleanupDefaults{CleanupDefaults::SystemPreference::fileType, {true, false, true, false}}));

    CustomStructureStore structures{path("custom-structure.json")};
    const CustomStructure saved = CustomStructure::starting(std::nullopt, StyleAnswers{});
    structures.save(saved);
    // Taken from a real save, so the unpadded text is known to be in the store's own format.
    const QByteArray structureJson = readAll(structures.fileURL);
    writeAll(structures.fileURL, padded(structureJson, CustomStructureStore::maxFileBytes + 1));
    EXPECT_EQ(structures.load(), std::nullopt);
    EXPECT_EQ(readAll(structures.fileURL).size(), CustomStructureStore::maxFileBytes + 1) << "left for the user";
    writeAll(structures.fileURL, padded(structureJson, CustomStructureStore::maxFileBytes));
    EXPECT_EQ(structures.load(), StructureRules::cleaned(saved));
}
