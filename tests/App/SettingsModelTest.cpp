/*
 * Drives the settings window's model against a real session and the onboarding, and checks both
 * what the model shows and what it changes there. Choices about cleanups go into the session's
 * cleanup defaults, which later sessions start from, while the cleanup already open is left alone.
 * The replay button acts on the onboarding, and the data folder button on a file revealer that is
 * replaced by a fake. SetUp connects session and onboarding before a test begins.
 */
#include "App/Shell/AppModels.h"
#include "App/Settings/SettingsModel.h"
#include "Platform/DataPaths.h"

#include "FakeFileRevealer.h"
#include "SessionFixtures.h"

#include <gtest/gtest.h>

#include <QDir>

namespace {

using Preference = CleanupDefaults::SystemPreference;

struct SettingsModelTest : ::testing::Test {
    SessionHarness harness;
    // Takes its path from the harness's data folder, so the harness has to be declared above it.
    Onboarding onboarding{harness.data.filePath(QStringLiteral("onboarding.json")), true};
    SettingsModel model;

    void SetUp() override
    {
        model.setSession(&harness.start());
        model.setOnboarding(&onboarding);
    }
    Session &session() { return *harness.session; }
};

}

TEST_F(SettingsModelTest, TheSystemNoteAndTheFirstOwnStructureFollowTheDefaultPreference)
{
    // Thinking in dates gives the starting structure something to react to when no system is
    // named.
    const StyleAnswers answers{Purpose::Work, Thinking::Dates, {}};
    // The rows stand in the order of systemChoices(), because the loop index also serves as the
    // model's systemIndex. Moving a row here means moving the choice too.
    const struct {
        Preference preference;
        bool suggestNote;
        // Empty for suggest and custom, since neither names one of the four systems. The structure
        // then starts from the answers alone.
        std::optional<FolderSystemKind> startedFrom;
    } cases[] = {
        {Preference::suggest, true, std::nullopt},
        {Preference::projectClient, false, FolderSystemKind::ProjectClient},
        {Preference::lifeAreas, false, FolderSystemKind::LifeAreas},
        {Preference::dateBased, false, FolderSystemKind::DateBased},
        {Preference::fileType, false, FolderSystemKind::FileType},
        {Preference::custom, false, std::nullopt},
    };
    const QVariantList choices = SettingsModel::systemChoices();
    // Stops here if the count is off, because the entries are read by index up to 5.
    ASSERT_EQ(choices.size(), 6);
    EXPECT_EQ(choices[0].toMap()["label"], "Suggest one for me");
    EXPECT_EQ(choices[5].toMap()["label"], "Make my own");
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const auto &c = cases[i];
        SCOPED_TRACE(rawValue(c.preference).toStdString());
        EXPECT_EQ(choices[i].toMap()["value"], rawValue(c.preference));
        // Without this the structure made in the previous round would still be there: the button
        // would offer to edit it, and prepareStructure would leave it alone.
        session().setCustomStructure(std::nullopt);
        session().setAnswers(answers);
        model.setSystemIndex(i);
        EXPECT_EQ(session().cleanupDefaults().system, c.preference);
        EXPECT_EQ(model.systemIndex(), i);
        EXPECT_EQ(model.systemNote(),
                  c.suggestNote ? "Setup opens on the system Nimbrel suggests from your answers. You can still look at the others."
                                : "Setup opens on this system and marks it as your default. You can still switch for one cleanup.");

        EXPECT_EQ(model.structureButtonTitle(), "Set up my own structure\u2026");
        model.prepareStructure();
        ASSERT_TRUE(session().customStructure().has_value());
        // Built from the same system and answers as the model should use, then compared by the
        // number and names of the folders.
        const CustomStructure expected = CustomStructure::starting(c.startedFrom, answers);
        EXPECT_EQ(session().customStructure()->folders.size(), expected.folders.size());
        for (qsizetype f = 0; f < expected.folders.size(); ++f)
            EXPECT_EQ(session().customStructure()->folders[f].name, expected.folders[f].name);
        EXPECT_EQ(model.structureButtonTitle(), "Edit my own structure\u2026");
    }
    // An existing structure is opened as it is, never replaced.
    CustomStructure own = *session().customStructure();
    // One extra folder makes the structure differ from any that the loop produced, so a
    // replacement would show in the count.
    own.folders.append({QUuid::createUuid(), QStringLiteral("Taxes"), {}});
    session().setCustomStructure(own);
    model.prepareStructure();
    EXPECT_EQ(session().customStructure()->folders.size(), own.folders.size());
    // Still 5 from the last round. Valid indexes run from 0 to 5, so the two calls below fall just
    // outside at either end and leave the preference as it was.
    EXPECT_EQ(model.systemIndex(), 5);
    model.setSystemIndex(6);
    model.setSystemIndex(-1);
    EXPECT_EQ(session().cleanupDefaults().system, Preference::custom);
}

TEST_F(SettingsModelTest, SwitchesChangeWhatTheNextCleanupStartsWithAndAreKept)
{
    EXPECT_TRUE(model.renameFiles());
    EXPECT_TRUE(model.sortFiles());
    EXPECT_TRUE(model.readText());
    EXPECT_FALSE(model.placeNames());
    // A copy, taken before the switches change, to compare the open cleanup with afterwards.
    const PlanOptions before = session().planOptions();
    model.setOption(QStringLiteral("rename"), false);
    model.setOption(QStringLiteral("readText"), false);
    model.setOption(QStringLiteral("placeNames"), true);
    model.setOption(QStringLiteral("nonsense"), false);
    // rename and readText are off and placeNames is on. Sorting was not touched and stays on, and
    // the unknown name changed nothing.
    EXPECT_EQ(session().cleanupDefaults().options, (PlanOptions{false, true, false, true}));
    // The cleanup already open keeps its own switches.
    EXPECT_EQ(session().planOptions(), before);

    // A fresh session on the same files starts with them.
    model.setSession(nullptr);
    // Nothing is carried over by hand: the second session has to find the choices in what the
    // first one stored.
    Session &again = harness.start();
    model.setSession(&again);
    EXPECT_EQ(again.cleanupDefaults().options, (PlanOptions{false, true, false, true}));
    EXPECT_FALSE(model.renameFiles());
    EXPECT_TRUE(model.placeNames());
}

TEST_F(SettingsModelTest, ReplayIsOfferedOnlyOnceTheStoryIsDoneAndItsNoteFollowsTheCleanup)
{
    EXPECT_TRUE(model.replayEnabled());
    EXPECT_EQ(model.replayNote(), "Plays the welcome and \u201Cwhy this happens\u201D again in the main window.");
    // Being at the quiz counts as a cleanup in progress, which alone switches the note.
    session().setStep(Session::Step::Quiz);
    EXPECT_EQ(model.replayNote(), "Plays the welcome again. Your cleanup in progress stays exactly where it is.");

    model.replayWelcome();
    EXPECT_EQ(onboarding.stage(), Onboarding::Stage::hero);
    EXPECT_TRUE(onboarding.replaying());
    EXPECT_FALSE(model.replayEnabled());
    // While the story runs, the button does nothing.
    onboarding.setReplaying(false);
    // The stage is still hero, so the story counts as running. The flag was cleared just before so
    // that an accepted second replay would show up as true.
    model.replayWelcome();
    EXPECT_FALSE(onboarding.replaying());
}

TEST_F(SettingsModelTest, TheWindowOpensOnGeneralEveryTime)
{
    using Tab = SettingsModel::Tab;
    EXPECT_EQ(model.tab(), Tab::General);
    model.setTab(Tab::Habits);
    EXPECT_EQ(model.tab(), Tab::Habits);
    // QML writes plain numbers: one that is no tab changes nothing.
    model.setProperty("tab", 7);
    EXPECT_EQ(model.tab(), Tab::Habits);
    // Stands for the window being opened again, which must drop the tab that was left selected.
    model.opened();
    EXPECT_EQ(model.tab(), Tab::General);
}

TEST_F(SettingsModelTest, TheDataFolderIsMadeWhenMissingThenShown)
{
    // The settings model isn't given these models, yet it reaches the revealer set on them. They
    // have to exist before showDataFolder is called.
    AppModels models(nullptr);
    auto revealer = std::make_shared<FakeFileRevealer>();
    models.setFileRevealer(revealer);
    // Removes the folder with all its contents, to force the branch that creates it.
    QDir(DataPaths::appDataDir()).removeRecursively();
    ASSERT_FALSE(QDir(DataPaths::appDataDir()).exists());
    model.showDataFolder();
    EXPECT_TRUE(QDir(DataPaths::appDataDir()).exists());
    EXPECT_EQ(revealer->revealed, QStringList{DataPaths::appDataDir()});
    // An existing folder is shown as it is.
    model.showDataFolder();
    EXPECT_EQ(revealer->revealed.size(), 2);
}
