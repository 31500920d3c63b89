#pragma once

#include "Models/CleanupDefaults.h"
#include "Models/CustomStructure.h"
#include "Models/FolderSystem.h"
#include "Models/StyleAnswers.h"
#include "Services/CleanupDefaultsStore.h"
#include "Services/CustomStructureStore.h"
#include "State/StructureSaver.h"

#include <QObject>

#include <memory>
#include <optional>

// The style a cleanup follows: the quiz answers and how far the quiz got,
// the chosen ready-made system or the user's own structure, and the defaults
// of the settings that preset both. The own structure and the defaults are
// saved as they change; loading them sets no value through its setter, so
// nothing is saved back and a broken file stays untouched.
class StyleChoice final : public QObject
{
    Q_OBJECT

public:
    StyleChoice(CustomStructureStore customStore, CleanupDefaultsStore defaultsStore, QObject *parent = nullptr);
    ~StyleChoice() override;

    const StyleAnswers &answers() const { return m_answers; }
    void setAnswers(const StyleAnswers &answers);
    bool hasAllAnswers() const { return m_answers.purpose && m_answers.thinking && m_answers.finding; }
    int quizIndex() const { return m_quizIndex; }
    void setQuizIndex(int index);
    // Whether the question at the quiz index has its answer.
    bool canContinueQuiz() const;

    std::optional<FolderSystemKind> chosenSystem() const { return m_chosenSystem; }
    void setChosenSystem(std::optional<FolderSystemKind> kind);
    bool useCustomStructure() const { return m_useCustomStructure; }
    void setUseCustomStructure(bool use);
    const std::optional<CustomStructure> &customStructure() const { return m_customStructure; }
    // Saved off the GUI thread; waitForSaves() returns once the newest is on disk.
    void setCustomStructure(const std::optional<CustomStructure> &structure);
    void waitForSaves();
    const CleanupDefaults &cleanupDefaults() const { return m_cleanupDefaults; }
    void setCleanupDefaults(const CleanupDefaults &defaults);

    // The system of the settings' default, or the user's own structure.
    void applySystemPreference();
    // The chosen system, else the one the answers suggest.
    std::optional<FolderSystemKind> activeSystemKind() const;
    // Switches to the own structure, starting one from the answers if there is none yet.
    void chooseCustomStructure();
    std::optional<CustomStructure> activeCustomStructure() const;

signals:
    void answersChanged();
    void quizIndexChanged();
    void chosenSystemChanged();
    void useCustomStructureChanged();
    void customStructureChanged();
    void cleanupDefaultsChanged();

private:
    StyleAnswers m_answers;
    int m_quizIndex = 0;
    std::optional<FolderSystemKind> m_chosenSystem;
    bool m_useCustomStructure = false;
    std::optional<CustomStructure> m_customStructure;
    CustomStructureStore m_customStore;
    // Saves edits of the own structure off the GUI thread; flushed on destruction.
    std::unique_ptr<StructureSaver> m_customSaver;
    CleanupDefaults m_cleanupDefaults;
    CleanupDefaultsStore m_defaultsStore;
};
