/*
 * Keeps the first-run state in memory and mirrors it to a small JSON file. The constructor reads
 * the file once, turns what it finds into a stage to resume at, and falls back to a default for
 * each value it can't use. Setters then change one member and emit its signal, even when the value
 * is unchanged, and save() writes all the members together. Because a save takes everything,
 * setters that don't save leave their change in memory until the next save() from any path.
 * finish() and replay() are built from those setters and end with a save.
 */
#include "State/Onboarding.h"

#include "Platform/AtomicFile.h"
#include "Platform/DataPaths.h"
#include "Platform/IgnoredFailures.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>

namespace {
// What the file gave, key by key: a key that is missing or bad stays empty
// and falls back on its own, so one bad value never discards the rest.
struct Saved
{
    std::optional<Onboarding::Stage> stage;
    Onboarding::Habits habits;
    std::optional<int> walkIndex;
    std::optional<bool> cleanupApplied;
    std::optional<bool> showSpaceIntro;
    std::optional<bool> replaying;
};

// Only a real JSON true or false counts: 1 or "true" comes back empty, just like a missing key.
std::optional<bool> boolean(const QJsonObject &json, const char *key)
{
    const QJsonValue value = json.value(QLatin1String(key));
    return value.isBool() ? std::optional<bool>(value.toBool()) : std::nullopt;
}

// Empty when the file can't be opened or its content isn't a JSON object; malformed JSON ends up
// here too, as it parses to a null document.
std::optional<Saved> readSaved(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    if (!document.isObject())
        return std::nullopt;
    const QJsonObject json = document.object();

    Saved saved;
    const QJsonValue stage = json.value(QStringLiteral("stage"));
    if (stage.isString())
        saved.stage = fromRawValue<Onboarding::Stage>(stage.toString());
    // Alternating habit, state; a pair with an unknown name (or a lone last
    // entry) is dropped, the others are kept.
    const QJsonArray habits = json.value(QStringLiteral("habits")).toArray();
    for (qsizetype i = 0; i + 1 < habits.size(); i += 2) {
        const auto habit = fromRawValue<Onboarding::Habit>(habits.at(i).toString());
        const auto state = fromRawValue<Onboarding::HabitState>(habits.at(i + 1).toString());
        // A habit listed twice ends up with the state of its last valid pair.
        if (habit && state && habits.at(i).isString() && habits.at(i + 1).isString())
            saved.habits[*habit] = *state;
    }
    const QJsonValue walkIndex = json.value(QStringLiteral("walkIndex"));
    // Any whole number, however large, is clamped to a page below; clamping
    // before converting keeps the conversion defined.
    const double index = walkIndex.toDouble();
    // 3.0 passes as 3, while 2.5 is left empty and so becomes page 0 in the constructor.
    if (walkIndex.isDouble() && std::trunc(index) == index)
        saved.walkIndex = int(std::clamp(index, -1e6, 1e6));
    saved.cleanupApplied = boolean(json, "cleanupApplied");
    saved.showSpaceIntro = boolean(json, "showSpaceIntro");
    saved.replaying = boolean(json, "replaying");
    return saved;
}
}

Onboarding::Onboarding(const QString &fileURL, bool hasHistory, QObject *parent)
    : QObject(parent)
    , m_fileURL(fileURL)
{
    // Used both without a readable file and when the saved stage is missing or unknown.
    const Stage fallback = hasHistory ? Stage::done : Stage::hero;
    const auto saved = readSaved(fileURL);
    if (!saved) {
        m_stage = fallback;
        return;
    }
    const bool replaying = saved->replaying.value_or(false);
    const bool cleanupApplied = saved->cleanupApplied.value_or(false);
    // Replay is tested first, so it wins over whatever stage was saved: a replay left at "cleanup"
    // still resumes at done. Without a replay, "cleanup" with the cleanup already applied moves on
    // to keepIt, so that step isn't offered twice.
    if (replaying)
        m_stage = Stage::done; // an interrupted replay is not resumed
    else if (saved->stage == Stage::cleanup && cleanupApplied)
        m_stage = Stage::keepIt;
    else
        m_stage = saved->stage.value_or(fallback);
    m_habits = saved->habits;
    // Keeps the page within 0 to 4: a saved 9 gives 4, a saved -2 gives 0.
    m_walkIndex = std::clamp(saved->walkIndex.value_or(0), 0, 4);
    m_cleanupApplied = cleanupApplied;
    m_showSpaceIntro = saved->showSpaceIntro.value_or(false);
    m_replaying = false;
    // Has to come last, since save() writes the members as they stand. A fallback used for a
    // missing stage isn't written back.
    if (saved->stage && *saved->stage != m_stage)
        save();
}

QString Onboarding::defaultFileURL()
{
    return DataPaths::dataFile(QStringLiteral("onboarding.json"));
}

void Onboarding::setStage(Stage stage)
{
    m_stage = stage;
    emit stageChanged();
}

QString Onboarding::stageRaw() const
{
    return rawValue(m_stage);
}

// An unknown name leaves the stage as it is and emits nothing.
void Onboarding::setStageRaw(const QString &raw)
{
    if (const auto stage = fromRawValue<Stage>(raw))
        setStage(*stage);
}

void Onboarding::setHabits(const Habits &habits)
{
    m_habits = habits;
    emit habitsChanged();
}

// No state erases the entry, so an open habit is one absent from the map.
void Onboarding::setHabitState(Habit habit, std::optional<HabitState> state)
{
    if (state)
        m_habits[habit] = *state;
    else
        m_habits.erase(habit);
    emit habitsChanged();
}

QVariantMap Onboarding::habitsMap() const
{
    QVariantMap map;
    for (const auto &[habit, state] : m_habits)
        map.insert(rawValue(habit), rawValue(state));
    return map;
}

// An unknown habit is ignored, but an unknown state isn't: it converts to no state and reopens the
// habit.
void Onboarding::setHabit(const QString &habit, const QString &state)
{
    const auto which = fromRawValue<Habit>(habit);
    if (!which)
        return;
    setHabitState(*which, fromRawValue<HabitState>(state));
}

// Stores the index unclamped; the range is applied only when the file is next read.
void Onboarding::setWalkIndex(int index)
{
    m_walkIndex = index;
    emit walkIndexChanged();
    save();
}

void Onboarding::setCleanupApplied(bool applied)
{
    m_cleanupApplied = applied;
    emit cleanupAppliedChanged();
}

void Onboarding::setShowSpaceIntro(bool show)
{
    m_showSpaceIntro = show;
    emit showSpaceIntroChanged();
}

void Onboarding::setReplaying(bool replaying)
{
    m_replaying = replaying;
    emit replayingChanged();
}

// Habits put off as later are in the map too, so its size would count too many.
int Onboarding::doneCount() const
{
    return int(std::count_if(m_habits.begin(), m_habits.end(),
                             [](const auto &entry) { return entry.second == HabitState::done; }));
}

// Goes by the order of allHabits: with screenshots done and downloads later, the result is 1. It
// is 0 when the first habit is open and also when all are done; doneCount() tells the two apart.
int Onboarding::firstOpenIndex() const
{
    for (std::size_t i = 0; i < allHabits.size(); ++i) {
        const auto it = m_habits.find(allHabits[i]);
        if (it == m_habits.end() || it->second != HabitState::done)
            return int(i);
    }
    return 0;
}

void Onboarding::save()
{
    QJsonArray habits;
    // Written as a flat list that readSaved() takes two at a time, such as "downloads", "done",
    // "naming", "later".
    for (const auto &[habit, state] : m_habits) {
        habits.append(rawValue(habit));
        habits.append(rawValue(state));
    }
    const QJsonObject json{
        {QStringLiteral("stage"), rawValue(m_stage)},
        {QStringLiteral("habits"), habits},
        {QStringLiteral("walkIndex"), m_walkIndex},
        {QStringLiteral("cleanupApplied"), m_cleanupApplied},
        {QStringLiteral("showSpaceIntro"), m_showSpaceIntro},
        {QStringLiteral("replaying"), m_replaying},
    };
    // A failed write keeps the old file whole; the state in memory stays.
    if (QString error; !AtomicFile::write(m_fileURL, QJsonDocument(json).toJson(QJsonDocument::Compact), &error))
        qCDebug(lcIgnored) << "onboarding state not saved:" << error;
}

void Onboarding::finish()
{
    // Must be checked before the flag is cleared below, or the end of a replay would turn on the
    // introduction as well.
    if (!m_replaying)
        setShowSpaceIntro(true);
    setReplaying(false);
    setStage(Stage::done);
    save();
}

void Onboarding::replay()
{
    // Saved together with the hero stage, the flag lets the next start recognise an unfinished
    // replay and go to done. Habits and walk page are kept.
    setReplaying(true);
    setStage(Stage::hero);
    save();
}
