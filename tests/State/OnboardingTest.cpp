/*
 * Checks how the first-run story is loaded, resumed, changed and saved in one JSON file. Building
 * the object reads that file; a cleanup already applied or a replay cut short moves the stage on
 * and writes it back, while the other loads tested here leave the bytes alone. After that, plain
 * setters change only memory, and setting the walkthrough page or finishing the story saves the
 * whole state. The second constructor argument says whether there is history, which picks the
 * starting stage when there is no usable file. Several tests build another object on the same path
 * to see what reached the disk.
 */
#include "State/Onboarding.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
using Stage = Onboarding::Stage;
using Habit = Onboarding::Habit;
using State = Onboarding::HabitState;

class OnboardingTest : public ::testing::Test
{
protected:
    QString path() const { return dir.filePath("onboarding.json"); }
    // Returns void because the ASSERT macros need that. The file is flushed and closed on return,
    // before the test builds an object that reads it.
    void writeFile(const QByteArray &bytes) const
    {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // A missing file and an empty one both give empty bytes, so tests that care about the
    // difference ask QFile::exists.
    QByteArray readFile() const
    {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Content that does not parse, or is not an object, gives an empty object. Its keys then read
    // as an empty string, 0 or false.
    QJsonObject savedJson() const { return QJsonDocument::fromJson(readFile()).object(); }

    QTemporaryDir dir;
};
}

TEST_F(OnboardingTest, WithoutAFileStartsByHistoryAndWritesNothing)
{
    for (const bool history : {false, true}) {
        Onboarding onboarding(path(), history);
        EXPECT_EQ(onboarding.stage(), history ? Stage::done : Stage::hero);
        EXPECT_FALSE(onboarding.showSpaceIntro());
        EXPECT_TRUE(onboarding.habits().empty());
        EXPECT_EQ(onboarding.walkIndex(), 0);
        // The second pass depends on this as well: a file left by the first would be resumed, and
        // history would no longer decide the stage.
        EXPECT_FALSE(QFile::exists(path()));
    }
}

// The resume rules, and whether reading rewrites the file.
TEST_F(OnboardingTest, ResumesWhereTheUserStopped)
{
    // Two rows move on and are saved: cleanup with cleanupApplied true resumes at keepIt, and a
    // replay stopped at celebrate resumes at done. A replay already at done only drops its flag in
    // memory, so the file still says replaying. Page 7 is out of range, but that alone does not
    // cause a rewrite.
    const struct {
        const char *json;
        Stage stage;
        bool rewritten;
    } cases[] = {
        {R"({"stage":"whyKnowHow","habits":[],"walkIndex":0,"cleanupApplied":false,"showSpaceIntro":false,"replaying":false})",
         Stage::whyKnowHow, false},
        {R"({"stage":"cleanup","habits":[],"walkIndex":0,"cleanupApplied":true,"showSpaceIntro":false,"replaying":false})",
         Stage::keepIt, true},
        {R"({"stage":"cleanup","habits":[],"walkIndex":0,"cleanupApplied":false,"showSpaceIntro":false,"replaying":false})",
         Stage::cleanup, false},
        {R"({"stage":"celebrate","habits":[],"walkIndex":0,"cleanupApplied":true,"showSpaceIntro":true,"replaying":true})",
         Stage::done, true},
        {R"({"stage":"done","habits":[],"walkIndex":0,"cleanupApplied":true,"showSpaceIntro":false,"replaying":true})",
         Stage::done, false},
        {R"({"stage":"walkthrough","habits":[],"walkIndex":7,"cleanupApplied":true,"showSpaceIntro":false,"replaying":false})",
         Stage::walkthrough, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.json);
        writeFile(c.json);
        Onboarding onboarding(path(), false);
        EXPECT_EQ(onboarding.stage(), c.stage);
        EXPECT_FALSE(onboarding.replaying());
        if (c.rewritten) {
            EXPECT_EQ(savedJson().value("stage").toString(), rawValue(c.stage));
            EXPECT_FALSE(savedJson().value("replaying").toBool());
        } else {
            // Comparing bytes instead of parsed values also catches a save that kept the values
            // but changed the key order or layout.
            EXPECT_EQ(readFile(), QByteArray(c.json));
        }
    }
}

TEST_F(OnboardingTest, AnInterruptedReplayKeepsTheSpacesIntroductionAsSaved)
{
    writeFile(R"({"stage":"celebrate","habits":["weekly","done"],"walkIndex":3,"cleanupApplied":true,"showSpaceIntro":true,"replaying":true})");
    Onboarding onboarding(path(), false);
    EXPECT_EQ(onboarding.stage(), Stage::done);
    // Ending the replay resets only the stage and the replay flag. The introduction, the page and
    // the habits come from the file unchanged.
    EXPECT_TRUE(onboarding.showSpaceIntro());
    EXPECT_EQ(onboarding.walkIndex(), 3);
    EXPECT_EQ(onboarding.habits().at(Habit::weekly), State::done);
}

TEST_F(OnboardingTest, ClampsTheWalkthroughPage)
{
    // Numbers past what an integer holds are clamped, never converted first.
    const std::pair<const char *, int> cases[] = {
        {"7", 4}, {"-2", 0}, {"2", 2}, {"9223372036854775807", 4}, {"-9223372036854775808", 0},
        {"9.3e18", 4}, {"1e19", 4}, {"-1e300", 0},
    };
    for (const auto &[saved, page] : cases) {
        writeFile(QStringLiteral(R"({"stage":"walkthrough","habits":[],"walkIndex":%1,"cleanupApplied":true,"showSpaceIntro":false,"replaying":false})")
                      .arg(QLatin1String(saved))
                      .toUtf8());
        Onboarding onboarding(path(), false);
        EXPECT_EQ(onboarding.walkIndex(), page) << saved;
        // Compared as doubles because values such as 1e19 and -1e300 fit no signed 64-bit integer.
        EXPECT_EQ(savedJson().value("walkIndex").toDouble(), QByteArray(saved).toDouble())
            << "the file keeps its value until a save";
    }
}

// A bad value costs only itself: the rest of the state is kept, and nothing
// is written until the next change.
TEST_F(OnboardingTest, KeepsTheGoodPartsOfABadFile)
{
    // Habits are a flat list of name and state in turn. A trailing name without a state is
    // dropped, and an unknown name or state drops only its own pair: "holidays", "done", "naming",
    // "later" still yields naming as later. An unknown stage falls back to hero. Values of the
    // wrong type take their defaults, so the string "1" and the number 1.5 both give page 0, and
    // "yes" gives false. The last row also shows that absent keys do no harm to the rest.
    const struct {
        const char *json;
        Stage stage;
        Onboarding::Habits habits;
        int walkIndex;
        bool cleanupApplied;
    } cases[] = {
        {R"({"stage":"walkthrough","habits":["screenshots","done","downloads"],"walkIndex":2,"cleanupApplied":true,"showSpaceIntro":false,"replaying":false})",
         Stage::walkthrough, {{Habit::screenshots, State::done}}, 2, true},
        {R"({"stage":"walkthrough","habits":["holidays","done","naming","later"],"walkIndex":2,"cleanupApplied":true,"showSpaceIntro":false,"replaying":false})",
         Stage::walkthrough, {{Habit::naming, State::later}}, 2, true},
        {R"({"stage":"walkthrough","habits":["weekly","maybe","monthly","done"],"walkIndex":2,"cleanupApplied":true,"showSpaceIntro":false,"replaying":false})",
         Stage::walkthrough, {{Habit::monthly, State::done}}, 2, true},
        {R"({"stage":"lunch","habits":["weekly","done"],"walkIndex":1,"cleanupApplied":true,"showSpaceIntro":false,"replaying":false})",
         Stage::hero, {{Habit::weekly, State::done}}, 1, true},
        {R"({"stage":"trailer","habits":"weekly","walkIndex":"1","cleanupApplied":"yes","showSpaceIntro":false,"replaying":false})",
         Stage::trailer, {}, 0, false},
        {R"({"stage":"trailer","habits":[],"walkIndex":1.5,"cleanupApplied":true})", Stage::trailer, {}, 0, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.json);
        writeFile(c.json);
        Onboarding onboarding(path(), false);
        EXPECT_EQ(onboarding.stage(), c.stage);
        EXPECT_EQ(onboarding.habits(), c.habits);
        EXPECT_EQ(onboarding.walkIndex(), c.walkIndex);
        EXPECT_EQ(onboarding.cleanupApplied(), c.cleanupApplied);
        EXPECT_EQ(readFile(), QByteArray(c.json));
    }
}

TEST_F(OnboardingTest, ANonObjectFileFallsBackWholeAndStays)
{
    for (const QByteArray &bytes : {QByteArray("[]"), QByteArray("{oops"), QByteArray()}) {
        writeFile(bytes);
        Onboarding onboarding(path(), true);
        // History is true here, so the fallback is the same as with no file at all: done, not
        // hero.
        EXPECT_EQ(onboarding.stage(), Stage::done);
        EXPECT_EQ(readFile(), bytes);
    }
}

TEST_F(OnboardingTest, SavesTheFileFormat)
{
    Onboarding onboarding(path(), false);
    onboarding.setStage(Stage::walkthrough);
    onboarding.setHabitState(Habit::screenshots, State::done);
    onboarding.setHabitState(Habit::downloads, State::later);
    onboarding.setCleanupApplied(true);
    onboarding.setWalkIndex(2); // saves by itself

    const QJsonObject json = savedJson();
    EXPECT_EQ(json.value("stage").toString(), "walkthrough");
    EXPECT_EQ(json.value("walkIndex").toInt(), 2);
    EXPECT_TRUE(json.value("cleanupApplied").toBool());
    EXPECT_FALSE(json.value("showSpaceIntro").toBool());
    EXPECT_FALSE(json.value("replaying").toBool());
    const QJsonArray habits = json.value("habits").toArray();
    // Two habits make four entries, each name followed by its state.
    ASSERT_EQ(habits.size(), 4);
    // Gathered into a map so that the check does not depend on the order in which the pairs were
    // saved.
    QMap<QString, QString> pairs;
    for (int i = 0; i < habits.size(); i += 2)
        pairs.insert(habits.at(i).toString(), habits.at(i + 1).toString());
    EXPECT_EQ(pairs, (QMap<QString, QString>{{"screenshots", "done"}, {"downloads", "later"}}));

    Onboarding reread(path(), false);
    EXPECT_EQ(reread.habits(), onboarding.habits());
    EXPECT_EQ(reread.stage(), Stage::walkthrough);
}

TEST_F(OnboardingTest, OnlyTheWalkthroughPageSavesByItself)
{
    Onboarding onboarding(path(), false);
    onboarding.setStage(Stage::trailer);
    onboarding.setShowSpaceIntro(true);
    EXPECT_FALSE(QFile::exists(path()));
    onboarding.setWalkIndex(0); // the same page again still writes
    EXPECT_TRUE(QFile::exists(path()));
    // Saving the page writes the whole state, so the stage set earlier reaches the disk with it.
    EXPECT_EQ(savedJson().value("stage").toString(), "trailer");
}

TEST_F(OnboardingTest, CountsDoneHabitsAndFindsTheFirstOpenOne)
{
    // The last number is an index in the habit order. A habit put off until later still counts as
    // open, so the second row gives 1, and in the last row the first gap is at index 2 although
    // three habits are done. With all five done the index is 0, the same as with none done, so
    // only the count tells those two apart.
    const struct {
        Onboarding::Habits habits;
        int done;
        int firstOpen;
    } cases[] = {
        {{}, 0, 0},
        {{{Habit::screenshots, State::done}, {Habit::downloads, State::later}}, 1, 1},
        {{{Habit::screenshots, State::done}, {Habit::downloads, State::done}, {Habit::naming, State::done},
          {Habit::weekly, State::done}, {Habit::monthly, State::done}},
         5, 0},
        {{{Habit::screenshots, State::done}, {Habit::downloads, State::done}, {Habit::monthly, State::done}}, 3, 2},
    };
    Onboarding onboarding(path(), false);
    for (const auto &c : cases) {
        onboarding.setHabits(c.habits);
        EXPECT_EQ(onboarding.doneCount(), c.done);
        EXPECT_EQ(onboarding.firstOpenIndex(), c.firstOpen);
    }
}

TEST_F(OnboardingTest, FinishingIntroducesTheSpacesOnlyAfterTheRealStory)
{
    for (const bool replaying : {false, true}) {
        Onboarding onboarding(path(), false);
        onboarding.setStage(Stage::celebrate);
        onboarding.setReplaying(replaying);
        // Created after setStage, so it counts only the change made by finish.
        QSignalSpy stage(&onboarding, &Onboarding::stageChanged);
        onboarding.finish();
        EXPECT_EQ(onboarding.stage(), Stage::done);
        EXPECT_EQ(stage.count(), 1);
        EXPECT_FALSE(onboarding.replaying());
        EXPECT_EQ(onboarding.showSpaceIntro(), !replaying);
        EXPECT_EQ(savedJson().value("stage").toString(), "done");
        // The first pass saves the introduction as due. If that file stayed, the replay pass would
        // load it and its check for no introduction would fail.
        QFile::remove(path());
    }
}

TEST_F(OnboardingTest, ReplayStartsOverAndKeepsTheHabits)
{
    writeFile(R"({"stage":"done","habits":["naming","done"],"walkIndex":3,"cleanupApplied":true,"showSpaceIntro":false,"replaying":false})");
    Onboarding onboarding(path(), true);
    onboarding.replay();
    EXPECT_EQ(onboarding.stage(), Stage::hero);
    EXPECT_TRUE(onboarding.replaying());
    // Built while the replay is still running, as if the app had been closed and started again at
    // that point.
    Onboarding reread(path(), true);
    // A replay cut short is not resumed.
    EXPECT_EQ(reread.stage(), Stage::done);
    EXPECT_EQ(reread.habits().at(Habit::naming), State::done);
    // The page and the habit from before the replay are still there, so starting over costs the
    // user no earlier progress.
    EXPECT_EQ(reread.walkIndex(), 3);
}
