/*
 * Holds the choices behind a cleanup's style, announces each change by signal and works out which
 * system or own structure applies. A chosen system outranks the one suggested from the answers,
 * and the own structure counts only while its switch is on. Changed defaults are saved right in
 * their setter, edits of the own structure through the saver. The constructor loads the defaults
 * but doesn't apply their preference; that takes a call of applySystemPreference().
 */
#include "State/StyleChoice.h"

#include "Services/StructureRules.h"
#include "Services/SystemSuggester.h"

StyleChoice::StyleChoice(CustomStructureStore customStore, CleanupDefaultsStore defaultsStore, QObject *parent)
    : QObject(parent), m_customStore(std::move(customStore)), m_defaultsStore(std::move(defaultsStore))
{
    m_cleanupDefaults = m_defaultsStore.load();
    m_customStructure = m_customStore.load();
    m_customSaver = std::make_unique<StructureSaver>(m_customStore);
}

StyleChoice::~StyleChoice()
{
    // The last edit of the own structure reaches the disk before the app ends.
    m_customSaver->flush();
}

void StyleChoice::setAnswers(const StyleAnswers &answers)
{
    m_answers = answers;
    emit answersChanged();
}

void StyleChoice::setQuizIndex(int index)
{
    m_quizIndex = index;
    emit quizIndexChanged();
}

bool StyleChoice::canContinueQuiz() const
{
    switch (m_quizIndex) {
    case 0:
        return m_answers.purpose.has_value();
    case 1:
        return m_answers.thinking.has_value();
    // Index 2, and any index outside the quiz, asks for the last answer.
    default:
        return m_answers.finding.has_value();
    }
}

void StyleChoice::setChosenSystem(std::optional<FolderSystemKind> kind)
{
    m_chosenSystem = kind;
    emit chosenSystemChanged();
}

void StyleChoice::setUseCustomStructure(bool use)
{
    m_useCustomStructure = use;
    emit useCustomStructureChanged();
}

void StyleChoice::setCustomStructure(const std::optional<CustomStructure> &structure)
{
    const std::optional<CustomStructure> old = m_customStructure;
    m_customStructure = structure;
    emit customStructureChanged();
    // Setting none writes nothing, so the saved file stays as it is. The member is read after the
    // signal: if a slot sets another structure meanwhile, that newer one is saved.
    if (m_customStructure && m_customStructure != old)
        m_customSaver->save(*m_customStructure);
}

void StyleChoice::waitForSaves()
{
    m_customSaver->flush();
}

void StyleChoice::setCleanupDefaults(const CleanupDefaults &defaults)
{
    const CleanupDefaults old = m_cleanupDefaults;
    m_cleanupDefaults = defaults;
    emit cleanupDefaultsChanged();
    if (m_cleanupDefaults != old)
        m_defaultsStore.save(m_cleanupDefaults);
}

void StyleChoice::applySystemPreference()
{
    using Preference = CleanupDefaults::SystemPreference;
    const Preference preference = m_cleanupDefaults.system;
    if (preference == Preference::custom) {
        // Cleared first, so that a structure started by the next call builds on the system the
        // answers suggest and not on an earlier choice.
        setChosenSystem(std::nullopt);
        chooseCustomStructure();
        return;
    }
    setUseCustomStructure(false);
    switch (preference) {
    case Preference::projectClient:
        setChosenSystem(FolderSystemKind::ProjectClient);
        break;
    case Preference::lifeAreas:
        setChosenSystem(FolderSystemKind::LifeAreas);
        break;
    case Preference::dateBased:
        setChosenSystem(FolderSystemKind::DateBased);
        break;
    case Preference::fileType:
        setChosenSystem(FolderSystemKind::FileType);
        break;
    // With no chosen system, activeSystemKind() falls back to the suggestion. `custom` has already
    // returned above and is listed only to complete the switch.
    case Preference::suggest:
    case Preference::custom:
        setChosenSystem(std::nullopt);
        break;
    }
}

std::optional<FolderSystemKind> StyleChoice::activeSystemKind() const
{
    if (m_chosenSystem)
        return m_chosenSystem;
    if (const auto suggestion = SystemSuggester::suggest(m_answers))
        return suggestion->kind;
    return std::nullopt;
}

void StyleChoice::chooseCustomStructure()
{
    // An existing structure is kept, whatever the answers say now. A new one goes through the
    // setter, so it is announced and saved, and it is in place before the switch turns on.
    if (!m_customStructure)
        setCustomStructure(CustomStructure::starting(activeSystemKind(), m_answers));
    setUseCustomStructure(true);
}

std::optional<CustomStructure> StyleChoice::activeCustomStructure() const
{
    // Cleaning works on what is handed out; m_customStructure itself stays as edited.
    if (m_useCustomStructure && m_customStructure)
        return StructureRules::cleaned(*m_customStructure);
    return std::nullopt;
}
