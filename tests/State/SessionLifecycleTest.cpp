/*
 * Checks what a session reads when it starts and what it writes while it runs. The start-up tests
 * put files in place first, start a session and compare snapshots of the folders to show that
 * reading leaves the disk alone. The later ones change a value and look for the file: cleanup
 * defaults are there as soon as the setter returns, while the own structure is saved in the
 * background and needs waitForSaves or the end of the session. Deleting the file between two calls
 * is how a test tells a skipped save from a repeated one.
 */
#include "Services/StructureRules.h"

#include "SessionFixtures.h"
#include "SessionSignalLog.h"


#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

// What a session falls back to when the defaults file is absent or can't be used.
const PlanOptions fallbackOptions{.rename = true, .sort = true, .readText = true, .placeNames = false};

// A file that can't be opened reads as empty, so a check on its content fails.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct StartCase
{
    const char *name;
    QByteArray defaultsFile; // empty: no file
    QByteArray customFile;
    CleanupDefaults::SystemPreference system;
    PlanOptions options;
    bool hasCustom;
};

// Holds no state; each test makes its own harness, so the cases don't see one another's files.
class SessionStartUp : public ::testing::TestWithParam<StartCase>
{
};

} // namespace

TEST_P(SessionStartUp, readsTheStoredFilesAndWritesNothing)
{
    const StartCase &c = GetParam();
    SessionHarness h;
    if (!c.defaultsFile.isEmpty())
        sessionWriteFile(h.defaultsFile(), c.defaultsFile);
    if (!c.customFile.isEmpty())
        sessionWriteFile(h.customFile(), c.customFile);
    // Taken after the input files are written, so any difference later comes from the session. The
    // second snapshot covers the user's general data location, where a session ignoring the
    // harness's paths might write.
    const QStringList before = sessionSnapshot(h.data.path());
    const QStringList dataBefore = sessionSnapshot(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));

    Session &s = h.start();

    EXPECT_EQ(s.cleanupDefaults().system, c.system);
    EXPECT_EQ(s.cleanupDefaults().options, c.options);
    // The running cleanup starts out with the stored options, not just the defaults object.
    EXPECT_EQ(s.planOptions(), c.options);
    EXPECT_EQ(s.customStructure().has_value(), c.hasCustom);
    EXPECT_FALSE(s.lastUndoableBatch().has_value());
    EXPECT_EQ(s.step(), Session::Step::Welcome);
    EXPECT_EQ(s.stepDirection(), Session::StepDirection::Forward);
    EXPECT_FALSE(s.summary().has_value());
    EXPECT_EQ(h.executor->pending(), 0) << "start-up starts no background work";
    EXPECT_EQ(sessionSnapshot(h.data.path()), before);
    EXPECT_EQ(sessionSnapshot(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)), dataBefore);
    EXPECT_FALSE(QFileInfo::exists(h.undoDir()));
}

// One bad value discards the whole defaults file. With "FileType" in the wrong case, the valid
// options beside it are dropped too: rename is false in the file and true in the session. A
// missing readText likewise turns the system from custom into suggest. Unusable structure files
// count as having none. Each case's name becomes part of a test name, so it must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Files, SessionStartUp,
    ::testing::Values(
        StartCase{"noFiles", {}, {}, CleanupDefaults::SystemPreference::suggest, fallbackOptions, false},
        StartCase{"storedDefaults",
                  R"({"system":"fileType","options":{"rename":false,"sort":true,"readText":false,"placeNames":true}})",
                  {}, CleanupDefaults::SystemPreference::fileType,
                  PlanOptions{.rename = false, .sort = true, .readText = false, .placeNames = true}, false},
        StartCase{"preferenceInWrongCase",
                  R"({"system":"FileType","options":{"rename":false,"sort":true,"readText":false,"placeNames":true}})",
                  "{broken", CleanupDefaults::SystemPreference::suggest, fallbackOptions, false},
        StartCase{"optionMissing", R"({"system":"custom","options":{"rename":true,"sort":true,"placeNames":true}})",
                  "[]", CleanupDefaults::SystemPreference::suggest, fallbackOptions, false}),
    [](const auto &info) { return std::string(info.param.name); });

// Shares its suite name with the parameterised test, whose cases run under the prefix "Files/", so
// the two don't clash.
TEST(SessionStartUp, loadsTheOwnStructureAndTheNewestUndoableCleanup)
{
    SessionHarness first;
    Session &s = first.start();
    s.setAnswers(sessionAllAnswers());
    s.chooseCustomStructure(); // saves a starter structure
    s.waitForSaves();
    ASSERT_TRUE(QFileInfo::exists(first.customFile()));
    // A copy, because the session and everything `s` refers to are gone after the reset.
    const CustomStructure saved = *s.customStructure();
    first.session.reset();

    SessionHarness second;
    // QFile::copy never overwrites, which is fine here because the second harness has no structure
    // file yet.
    QFile::copy(first.customFile(), second.customFile());
    const QStringList before = sessionSnapshot(second.data.path());
    Session &again = second.start();
    ASSERT_TRUE(again.customStructure().has_value());
    // Compared with the cleaned form, since the stored structure may differ from the one held in
    // memory before saving.
    EXPECT_EQ(*again.customStructure(), StructureRules::cleaned(saved));
    EXPECT_FALSE(again.useCustomStructure()) << "a stored structure is not switched on by itself";
    EXPECT_EQ(sessionSnapshot(second.data.path()), before);
}

TEST(SessionObservers, cleanupDefaultsAreSavedOnlyWhenTheyChange)
{
    SessionHarness h;
    Session &s = h.start();
    s.setCleanupDefaults(s.cleanupDefaults());
    EXPECT_FALSE(QFileInfo::exists(h.defaultsFile())) << "an equal value writes nothing";

    CleanupDefaults changed = s.cleanupDefaults();
    changed.options.placeNames = true;
    s.setCleanupDefaults(changed);
    // No wait is needed: the defaults are on disk when the setter returns.
    ASSERT_TRUE(QFileInfo::exists(h.defaultsFile()));
    const QByteArray written = readAll(h.defaultsFile());
    EXPECT_TRUE(written.contains("\"placeNames\":true"));

    // With the file gone, a second save of the same value would bring it back and be noticed.
    QFile::remove(h.defaultsFile());
    s.setCleanupDefaults(changed);
    EXPECT_FALSE(QFileInfo::exists(h.defaultsFile()));
    EXPECT_EQ(s.planOptions().placeNames, false) << "the defaults do not change the running cleanup";
}

TEST(SessionObservers, ownStructureIsSavedWhenPresentAndDifferent)
{
    SessionHarness h;
    Session &s = h.start();
    const CustomStructure structure = StructureRules::cleaned(
        CustomStructure::starting(FolderSystemKind::FileType, sessionAllAnswers()));
    s.setCustomStructure(structure);
    s.waitForSaves();
    ASSERT_TRUE(QFileInfo::exists(h.customFile()));

    QFile::remove(h.customFile());
    s.setCustomStructure(structure);
    s.waitForSaves();
    EXPECT_FALSE(QFileInfo::exists(h.customFile())) << "an equal value writes nothing";
    s.setCustomStructure(std::nullopt);
    s.waitForSaves();
    EXPECT_FALSE(QFileInfo::exists(h.customFile())) << "clearing it never touches the file";
    // This is the value saved first, but the session holds none at the moment. The comparison is
    // with the current value, not with the last one written, so it counts as a change.
    s.setCustomStructure(structure);
    s.waitForSaves();
    EXPECT_TRUE(QFileInfo::exists(h.customFile())) << "a value replacing none is saved";
}

// Edits are written off the GUI thread, newest last; none is lost when the
// session ends right after a burst of them, as when the app quits.
TEST(SessionObservers, theLastEditOfTheOwnStructureSurvivesTheSessionEnding)
{
    SessionHarness h;
    CustomStructure structure = StructureRules::cleaned(
        CustomStructure::starting(FolderSystemKind::FileType, sessionAllAnswers()));
    {
        Session &s = h.start();
        for (int i = 0; i < 40; ++i) {
            structure.folders.first().name = QStringLiteral("Folder %1").arg(i);
            s.setCustomStructure(structure);
        }
        // Ends the session without waitForSaves, so the edits still queued must be written on the
        // way out. `s` is dangling from here on, and the block keeps it from being used later.
        h.session.reset();
    }
    const std::optional<CustomStructure> stored = CustomStructureStore{h.customFile()}.load();
    ASSERT_TRUE(stored.has_value());
    // The loop's last index is 39; an older name would mean a late edit was lost or overtaken by
    // an earlier one.
    EXPECT_EQ(stored->folders.first().name, QStringLiteral("Folder 39"));
    EXPECT_EQ(*stored, StructureRules::cleaned(structure));
    EXPECT_EQ(h.start().customStructure(), StructureRules::cleaned(structure)) << "the next start reads the last edit";
}

TEST(SessionObservers, stepDirectionFollowsTheOrderOfTheSteps)
{
    using Step = Session::Step;
    using Direction = Session::StepDirection;
    struct Case
    {
        Step from;
        Step to;
        Direction direction;
    };
    // A step to an earlier stage is Back and one to a later stage is Forward. Staying in place,
    // Setup to Setup, counts as Forward.
    const Case cases[] = {
        {Step::Setup, Step::Quiz, Direction::Back},       {Step::Quiz, Step::Setup, Direction::Forward},
        {Step::Setup, Step::Setup, Direction::Forward},   {Step::Done, Step::Welcome, Direction::Back},
        {Step::Welcome, Step::Done, Direction::Forward},  {Step::Organize, Step::Scan, Direction::Back},
    };
    SessionHarness h;
    Session &s = h.start();
    SessionSignalLog log(&s);
    for (const Case &c : cases) {
        s.setStep(c.from);
        // Moving to the starting step is announced too, so the log is emptied to count just the
        // change under test.
        log.clear();
        s.setStep(c.to);
        EXPECT_EQ(s.step(), c.to);
        EXPECT_EQ(s.stepDirection(), c.direction) << int(c.from) << " -> " << int(c.to);
        EXPECT_EQ(log.count(QStringLiteral("stepChanged")), 1) << "every assignment is announced, equal or not";
    }
}
