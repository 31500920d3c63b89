#pragma once

#include "Models/RawValue.h"

#include <QObject>
#include <QString>
#include <QVariantMap>

#include <array>
#include <map>

// The first-run story and the five habits: where the user is, which habits
// are done or put off, and the walkthrough page, kept in "onboarding.json"
// so a user who quits halfway resumes where they stopped.
//
// Only walkIndex saves by itself; every other writer calls save() after its
// change.
class Onboarding : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString stage READ stageRaw WRITE setStageRaw NOTIFY stageChanged)
    Q_PROPERTY(bool isDone READ isDone NOTIFY stageChanged)
    Q_PROPERTY(QVariantMap habits READ habitsMap NOTIFY habitsChanged)
    Q_PROPERTY(int walkIndex READ walkIndex WRITE setWalkIndex NOTIFY walkIndexChanged)
    Q_PROPERTY(bool cleanupApplied READ cleanupApplied WRITE setCleanupApplied NOTIFY cleanupAppliedChanged)
    Q_PROPERTY(bool showSpaceIntro READ showSpaceIntro WRITE setShowSpaceIntro NOTIFY showSpaceIntroChanged)
    Q_PROPERTY(bool replaying READ replaying WRITE setReplaying NOTIFY replayingChanged)
    Q_PROPERTY(int doneCount READ doneCount NOTIFY habitsChanged)
    Q_PROPERTY(int firstOpenIndex READ firstOpenIndex NOTIFY habitsChanged)

public:
    enum class Stage { hero, whyStructure, whyKnowHow, whyFine, cleanup, keepIt, trailer, walkthrough, celebrate, done };
    enum class Habit { screenshots, downloads, naming, weekly, monthly };
    enum class HabitState { done, later };
    using Habits = std::map<Habit, HabitState>;

    static constexpr std::array<Stage, 3> whyStages{Stage::whyStructure, Stage::whyKnowHow, Stage::whyFine};
    static constexpr std::array<Habit, 5> allHabits{Habit::screenshots, Habit::downloads, Habit::naming,
                                                    Habit::weekly, Habit::monthly};

    // Reads the file and applies the resume rules; writes the file once when
    // the stage it resumes at differs from the saved one.
    Onboarding(const QString &fileURL, bool hasHistory, QObject *parent = nullptr);

    // "onboarding.json" in the app's data folder.
    static QString defaultFileURL();

    const QString &fileURL() const { return m_fileURL; }

    Stage stage() const { return m_stage; }
    void setStage(Stage stage);
    QString stageRaw() const;
    void setStageRaw(const QString &raw);
    bool isDone() const { return m_stage == Stage::done; }

    const Habits &habits() const { return m_habits; }
    void setHabits(const Habits &habits);
    void setHabitState(Habit habit, std::optional<HabitState> state);
    QVariantMap habitsMap() const;
    // For the screens: an empty state opens the habit again.
    Q_INVOKABLE void setHabit(const QString &habit, const QString &state);

    int walkIndex() const { return m_walkIndex; }
    void setWalkIndex(int index);

    bool cleanupApplied() const { return m_cleanupApplied; }
    void setCleanupApplied(bool applied);
    bool showSpaceIntro() const { return m_showSpaceIntro; }
    void setShowSpaceIntro(bool show);
    bool replaying() const { return m_replaying; }
    void setReplaying(bool replaying);

    int doneCount() const;
    int firstOpenIndex() const;

    Q_INVOKABLE void save();
    Q_INVOKABLE void finish();
    // The replay commands: from the first screen again, without the spaces introduction.
    Q_INVOKABLE void replay();

signals:
    void stageChanged();
    void habitsChanged();
    void walkIndexChanged();
    void cleanupAppliedChanged();
    void showSpaceIntroChanged();
    void replayingChanged();

private:
    QString m_fileURL;
    Stage m_stage = Stage::hero;
    Habits m_habits;
    int m_walkIndex = 0;
    bool m_cleanupApplied = false;
    bool m_showSpaceIntro = false;
    bool m_replaying = false;
};

template <>
struct RawValues<Onboarding::Stage>
{
    using S = Onboarding::Stage;
    static constexpr std::pair<S, const char *> table[] = {
        {S::hero, "hero"},       {S::whyStructure, "whyStructure"}, {S::whyKnowHow, "whyKnowHow"},
        {S::whyFine, "whyFine"}, {S::cleanup, "cleanup"},           {S::keepIt, "keepIt"},
        {S::trailer, "trailer"}, {S::walkthrough, "walkthrough"},   {S::celebrate, "celebrate"},
        {S::done, "done"},
    };
};

template <>
struct RawValues<Onboarding::Habit>
{
    using H = Onboarding::Habit;
    static constexpr std::pair<H, const char *> table[] = {
        {H::screenshots, "screenshots"}, {H::downloads, "downloads"}, {H::naming, "naming"},
        {H::weekly, "weekly"},           {H::monthly, "monthly"},
    };
};

template <>
struct RawValues<Onboarding::HabitState>
{
    static constexpr std::pair<Onboarding::HabitState, const char *> table[] = {
        {Onboarding::HabitState::done, "done"},
        {Onboarding::HabitState::later, "later"},
    };
};
