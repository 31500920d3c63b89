#pragma once

#include "Models/CleanupDefaults.h"
#include "Models/CustomStructure.h"
#include "Models/DocumentRead.h"
#include "State/CleanupRunner.h"
#include "State/Executor.h"
#include "State/LivePreview.h"
#include "State/ScanStep.h"
#include "State/SessionValues.h"
#include "State/StyleChoice.h"
#include "Models/FolderScan.h"
#include "Models/FolderSystem.h"
#include "Models/NameProposal.h"
#include "Models/PhotoInfo.h"
#include "Models/PlannedChange.h"
#include "Models/PreviewFilter.h"
#include "Models/ScanSummary.h"
#include "Models/StyleAnswers.h"
#include "Models/Trip.h"
#include "Models/UndoModels.h"
#include "Platform/Clock.h"
#include "Services/CancelToken.h"
#include "Services/CleanupDefaultsStore.h"
#include "Services/CustomStructureStore.h"
#include "Services/NamingEngine.h"
#include "Services/PlanBuilder.h"
#include "Services/TypeSorter.h"
#include "Services/UndoStore.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <memory>
#include <functional>
#include <optional>
#include <vector>

class FolderPicker;
class PlaceNameProvider;

// The step machine of a cleanup that the screens bind to. It steps through
// the parts a cleanup goes through: the scan (ScanStep), the style choice
// (StyleChoice), the live plan of the preview with the work that refines it
// in the background, and the runner that applies, undoes and lists the
// history (CleanupRunner); their state reaches the screens as its own.
//
// Everything here lives on the GUI thread. Background work gets copies and
// goes through the executor; a result that a newer run has superseded is
// dropped without touching any property.
class Session final : public QObject
{
    Q_OBJECT

public:
    enum class Step { Welcome, Scan, Quiz, Setup, Organize, Done };
    Q_ENUM(Step)
    enum class StepDirection { Forward, Back };
    Q_ENUM(StepDirection)
    using PlaceLookup = LivePreview::PlaceLookup;
    enum class PlanOption { Rename, Sort, ReadText, PlaceNames };
    Q_ENUM(PlanOption)

private:
    // What the screens see: plain values, value types with `valid` or `has…`
    // flags for what may be missing; lists reach them as list models.
    Q_PROPERTY(StepDirection stepDirection READ stepDirection NOTIFY stepDirectionChanged)
    Q_PROPERTY(Step step READ step WRITE setStep NOTIFY stepChanged)
    Q_PROPERTY(bool isScanning READ isScanning NOTIFY isScanningChanged)
    Q_PROPERTY(bool hasSummary READ hasSummary NOTIFY summaryChanged)
    Q_PROPERTY(ScanSummaryValue summary READ summaryValue NOTIFY summaryChanged)
    Q_PROPERTY(bool hasPurpose READ hasPurpose NOTIFY answersChanged)
    Q_PROPERTY(Style::Purpose purpose READ purpose NOTIFY answersChanged)
    Q_PROPERTY(bool hasThinking READ hasThinking NOTIFY answersChanged)
    Q_PROPERTY(Style::Thinking thinking READ thinking NOTIFY answersChanged)
    Q_PROPERTY(bool hasFinding READ hasFinding NOTIFY answersChanged)
    Q_PROPERTY(Style::Finding finding READ finding NOTIFY answersChanged)
    Q_PROPERTY(int quizIndex READ quizIndex NOTIFY quizIndexChanged)
    Q_PROPERTY(bool hasChosenSystem READ hasChosenSystem NOTIFY chosenSystemChanged)
    Q_PROPERTY(FolderSystems::FolderSystemKind chosenSystem READ chosenSystemValue NOTIFY chosenSystemChanged)
    Q_PROPERTY(bool useCustomStructure READ useCustomStructure WRITE setUseCustomStructure NOTIFY useCustomStructureChanged)
    Q_PROPERTY(bool hasCustomStructure READ hasCustomStructure NOTIFY customStructureChanged)
    Q_PROPERTY(bool renameFiles READ renameFiles NOTIFY planOptionsChanged)
    Q_PROPERTY(bool sortFiles READ sortFiles NOTIFY planOptionsChanged)
    Q_PROPERTY(bool readText READ readText NOTIFY planOptionsChanged)
    Q_PROPERTY(bool placeNames READ placeNamesOn NOTIFY planOptionsChanged)
    Q_PROPERTY(bool hasOrganizeFolder READ hasOrganizeFolder NOTIFY organizeFolderChanged)
    Q_PROPERTY(QString organizeFolderPath READ organizeFolderPath NOTIFY organizeFolderChanged)
    Q_PROPERTY(bool isPreparingPreview READ isPreparingPreview NOTIFY isPreparingPreviewChanged)
    Q_PROPERTY(bool isReadingText READ isReadingText NOTIFY isReadingTextChanged)
    Q_PROPERTY(int readsDone READ readsDone NOTIFY readsDoneChanged)
    Q_PROPERTY(int readsTotal READ readsTotal NOTIFY readsTotalChanged)
    Q_PROPERTY(bool isFindingDuplicates READ isFindingDuplicates NOTIFY isFindingDuplicatesChanged)
    Q_PROPERTY(bool isWorking READ isWorking NOTIFY isWorkingChanged)
    Q_PROPERTY(bool hasApplyMessage READ hasApplyMessage NOTIFY applyMessageChanged)
    Q_PROPERTY(QString applyMessage READ applyMessageText NOTIFY applyMessageChanged)
    Q_PROPERTY(bool hasApplyResult READ hasApplyResult NOTIFY applyResultChanged)
    Q_PROPERTY(bool hasUndoResult READ hasUndoResult NOTIFY undoResultChanged)
    Q_PROPERTY(CleanupValue lastUndoableBatch READ lastUndoableValue NOTIFY lastUndoableBatchChanged)
    Q_PROPERTY(bool hasHistoryBusy READ hasHistoryBusy NOTIFY historyBusyChanged)
    Q_PROPERTY(QString historyBusy READ historyBusyText NOTIFY historyBusyChanged)
    Q_PROPERTY(PreviewFilterValue previewFilter READ previewFilterValue NOTIFY previewFilterChanged)
    Q_PROPERTY(PreviewFilterValue listedFilter READ listedFilterValue NOTIFY listedFilterChanged)
    Q_PROPERTY(int plannedCount READ plannedCount NOTIFY planChanged)
    Q_PROPERTY(bool canContinueQuiz READ canContinueQuiz NOTIFY quizStateChanged)
    Q_PROPERTY(bool canOpenStructureBuilder READ canOpenStructureBuilder NOTIFY quizStateChanged)

public:
    // Background work goes to `executor` (a thread pool of our own when null);
    // the folder picker and the place-name provider are the platform's.
    Session(UndoStore undoStore, CustomStructureStore customStore, CleanupDefaultsStore defaultsStore,
            std::shared_ptr<Executor> executor = {}, QObject *parent = nullptr);
    ~Session() override;

    void setFolderPicker(std::shared_ptr<FolderPicker> picker) { m_scan->setFolderPicker(std::move(picker)); }
    // The clock that dates proposed names; the system clock unless a test pins one.
    void setClock(const Clock &clock) { m_preview->setClock(clock); }
    void setPlaceProvider(std::shared_ptr<PlaceNameProvider> provider) { m_preview->setPlaceProvider(std::move(provider)); }

    // Published state.
    StepDirection stepDirection() const { return m_stepDirection; }
    Step step() const { return m_step; }
    void setStep(Step step);
    bool isScanning() const { return m_scan->isScanning(); }
    const std::optional<ScanSummary> &summary() const { return m_scan->summary(); }
    const StyleAnswers &answers() const { return m_style->answers(); }
    void setAnswers(const StyleAnswers &answers) { m_style->setAnswers(answers); }
    int quizIndex() const { return m_style->quizIndex(); }
    std::optional<FolderSystemKind> chosenSystem() const { return m_style->chosenSystem(); }
    void setChosenSystem(std::optional<FolderSystemKind> kind) { m_style->setChosenSystem(kind); }
    bool useCustomStructure() const { return m_style->useCustomStructure(); }
    void setUseCustomStructure(bool use) { m_style->setUseCustomStructure(use); }
    const std::optional<CustomStructure> &customStructure() const { return m_style->customStructure(); }
    // Saved off the GUI thread; waitForSaves() returns once the newest is on disk.
    void setCustomStructure(const std::optional<CustomStructure> &structure) { m_style->setCustomStructure(structure); }
    void waitForSaves() { m_style->waitForSaves(); }
    const CleanupDefaults &cleanupDefaults() const { return m_style->cleanupDefaults(); }
    void setCleanupDefaults(const CleanupDefaults &defaults) { m_style->setCleanupDefaults(defaults); }
    const PlanOptions &planOptions() const { return m_preview->planOptions(); }
    void setPlanOptions(const PlanOptions &options) { m_preview->setPlanOptions(options); }
    const std::optional<FolderScan> &organizeFolder() const { return m_preview->organizeFolder(); }
    const QList<ScannedFile> &looseFiles() const { return m_preview->looseFiles(); }
    const QHash<QString, DocumentRead> &documentReads() const { return m_preview->documentReads(); }
    bool isReadingText() const { return m_preview->isReadingText(); }
    int readsDone() const { return m_preview->readsDone(); }
    int readsTotal() const { return m_preview->readsTotal(); }
    const std::vector<Trip> &trips() const { return m_preview->trips(); }
    const QHash<QString, TripAssignment> &tripAssignments() const { return m_preview->tripAssignments(); }
    const QHash<QString, PlaceLookup> &placeLookups() const { return m_preview->placeLookups(); }
    const QHash<QString, PhotoInfo> &photoInfo() const { return m_preview->photoInfo(); }
    const QHash<QString, QString> &placeNames() const { return m_preview->placeNames(); }
    const QSet<QString> &excluded() const { return m_preview->excluded(); }
    const QHash<QString, QString> &nameEdits() const { return m_preview->nameEdits(); }
    const QSet<QString> &existingPaths() const { return m_preview->existingPaths(); }
    const QHash<QString, QString> &duplicates() const { return m_preview->duplicates(); }
    bool isFindingDuplicates() const { return m_preview->isFindingDuplicates(); }
    const QSet<QString> &untrustedDates() const { return m_preview->untrustedDates(); }
    const QStringList &existingFolders() const { return m_preview->existingFolders(); }
    bool isWorking() const { return m_runner->isWorking(); }
    const std::optional<QString> &applyMessage() const { return m_applyMessage; }
    const std::optional<ApplyResult> &applyResult() const { return m_runner->applyResult(); }
    const std::optional<UndoResult> &undoResult() const { return m_runner->undoResult(); }
    const std::optional<UndoBatch> &lastUndoableBatch() const { return m_runner->lastUndoableBatch(); }
    const QList<UndoBatch> &history() const { return m_runner->history(); }
    const QHash<QUuid, QStringList> &historyBlockers() const { return m_runner->historyBlockers(); }
    const QHash<QUuid, UndoResult> &historyResults() const { return m_runner->historyResults(); }
    std::optional<QUuid> historyBusy() const { return m_runner->historyBusy(); }
    const std::optional<PreviewFilter> &previewFilter() const { return m_previewFilter; }
    void setPreviewFilter(const std::optional<PreviewFilter> &filter);
    const std::optional<PreviewFilter> &listedFilter() const { return m_listedFilter; }
    void setListedFilter(const std::optional<PreviewFilter> &filter);
    const QStringList &lastPickedFolders() const { return m_scan->lastPickedFolders(); }

    // The same state in the forms the screens read (see the properties).
    bool hasSummary() const { return summary().has_value(); }
    ScanSummaryValue summaryValue() const { return ScanSummaryValue(summary()); }
    bool hasPurpose() const { return answers().purpose.has_value(); }
    Purpose purpose() const { return answers().purpose.value_or(Purpose::Work); }
    bool hasThinking() const { return answers().thinking.has_value(); }
    Thinking thinking() const { return answers().thinking.value_or(Thinking::Projects); }
    bool hasFinding() const { return answers().finding.has_value(); }
    Finding finding() const { return answers().finding.value_or(Finding::Browse); }
    bool hasChosenSystem() const { return chosenSystem().has_value(); }
    FolderSystemKind chosenSystemValue() const { return chosenSystem().value_or(FolderSystemKind::ProjectClient); }
    bool hasCustomStructure() const { return customStructure().has_value(); }
    bool renameFiles() const { return planOptions().rename; }
    bool sortFiles() const { return planOptions().sort; }
    bool readText() const { return planOptions().readText; }
    bool placeNamesOn() const { return planOptions().placeNames; }
    bool hasOrganizeFolder() const { return organizeFolder().has_value(); }
    QString organizeFolderPath() const { return organizeFolder() ? organizeFolder()->url : QString(); }
    bool hasApplyMessage() const { return m_applyMessage.has_value(); }
    QString applyMessageText() const { return m_applyMessage.value_or(QString()); }
    bool hasApplyResult() const { return applyResult().has_value(); }
    bool hasUndoResult() const { return undoResult().has_value(); }
    CleanupValue lastUndoableValue() const { return CleanupValue(lastUndoableBatch()); }
    bool hasHistoryBusy() const { return historyBusy().has_value(); }
    QString historyBusyText() const;
    PreviewFilterValue previewFilterValue() const { return m_previewFilter; }
    PreviewFilterValue listedFilterValue() const { return m_listedFilter; }

    // Commands of the screens that take the screens' forms.
    Q_INVOKABLE void setPurpose(Style::Purpose answer);
    Q_INVOKABLE void setThinking(Style::Thinking answer);
    Q_INVOKABLE void setFinding(Style::Finding answer);
    Q_INVOKABLE void chooseSystem(FolderSystems::FolderSystemKind kind);
    // Back to the suggestion of the answers.
    Q_INVOKABLE void followSuggestion();
    Q_INVOKABLE void setPlanOption(PlanOption option, bool on);
    // Opens the list of a group of scanned files (a sheet while it is set).
    Q_INVOKABLE void listFiles(const PreviewFilterValue &filter);
    Q_INVOKABLE void closeFileList();
    Q_INVOKABLE void showInPreview(const PreviewFilterValue &filter);
    Q_INVOKABLE void setIncluded(const QString &url, bool included) { m_preview->setIncluded(url, included); }
    Q_INVOKABLE void setName(const QString &url, const QString &name) { m_preview->setName(url, name); }
    Q_INVOKABLE void undoFromHistory(const QString &id);

    // Scan, questions and system choice.
    Q_INVOKABLE void chooseFolders();
    void scan(const QStringList &folders);
    Q_INVOKABLE void startQuiz();
    bool canContinueQuiz() const { return m_style->canContinueQuiz(); }
    Q_INVOKABLE void quizNext();
    Q_INVOKABLE void quizBack();
    Q_INVOKABLE void backToQuiz();
    Q_INVOKABLE void applySystemPreference() { m_style->applySystemPreference(); }
    std::optional<FolderSystemKind> activeSystemKind() const { return m_style->activeSystemKind(); }
    Q_INVOKABLE void chooseCustomStructure() { m_style->chooseCustomStructure(); }
    std::optional<CustomStructure> activeCustomStructure() const { return m_style->activeCustomStructure(); }
    Q_INVOKABLE void openStructureBuilder();
    bool canOpenStructureBuilder() const;
    Q_INVOKABLE void startOver();

    // Preview and live plan. `plan` and `proposals` are computed at most once
    // per change of what they depend on; reading them is cheap otherwise.
    // Goes to the preview, choosing the first folder when none is chosen;
    // its first plan may be worked out aside (isPreparingPreview meanwhile).
    void startOrganize(LivePreview::FirstPlan first = LivePreview::FirstPlan::here);
    bool isPreparingPreview() const { return m_preview->isFirstPlanPending(); }
    void showInPreview(const PreviewFilter &filter);
    void selectOrganizeFolder(const FolderScan &folder,
                              LivePreview::FirstPlan first = LivePreview::FirstPlan::here)
    {
        m_preview->selectOrganizeFolder(folder, first);
    }
    const QList<NameProposal> &proposals() const { return m_preview->proposals(); }
    const QList<PlannedChange> &plan() const { return m_preview->plan(); }
    // The plan on screen: the last one published (see LivePreview).
    const QList<PlannedChange> &shownPlan() const { return m_preview->shownPlan(); }
    int plannedCount() const { return m_preview->plannedCount(); }
    QList<NameProposal> nameExamples() const;
    // How many times the plan was built so far; the preview's promise is one
    // build per burst of changes, however often it is read.
    quint64 planBuildCount() const { return m_preview->planBuildCount(); }
    bool isPlanPending() const { return m_preview->isPlanPending(); }
    // Where the session's work runs; the screens send theirs there too.
    Executor &executor() const { return *m_executor; }
    // How many times the sorting rules read the files and folders anew: once
    // per choice of folder, not when copies or photos arrive.
    int sortFactsBuildCount() const { return m_preview->sortFactsBuildCount(); }
    bool nameExamplesAreFromScan() const;

    // Applying, undoing and the history.
    Q_INVOKABLE void applyPlan();
    Q_INVOKABLE void openLastCleanup();
    Q_INVOKABLE void backToPlan();
    Q_INVOKABLE void undoCleanup();
    Q_INVOKABLE void reloadHistory();
    void undoFromHistory(const QUuid &id);

    // For quitting: cancels reading, photo, place-name and duplicate work.
    // File moves are never cancelled; the executor finishes them.
    void cancelBackgroundRuns() { m_preview->cancelBackgroundRuns(); }

signals:
    void stepDirectionChanged();
    void stepChanged();
    void isScanningChanged();
    void summaryChanged();
    void answersChanged();
    void quizIndexChanged();
    void chosenSystemChanged();
    void useCustomStructureChanged();
    void customStructureChanged();
    void cleanupDefaultsChanged();
    void planOptionsChanged();
    void organizeFolderChanged();
    void documentReadsChanged();
    void isReadingTextChanged();
    void readsDoneChanged();
    void readsTotalChanged();
    void tripsChanged();
    void tripAssignmentsChanged();
    void placeLookupsChanged();
    void excludedChanged();
    void nameEditsChanged();
    void duplicatesChanged();
    void isFindingDuplicatesChanged();
    void isWorkingChanged();
    void applyMessageChanged();
    void applyResultChanged();
    void undoResultChanged();
    void lastUndoableBatchChanged();
    void historyChanged();
    void historyBlockersChanged();
    void historyResultsChanged();
    void historyBusyChanged();
    void previewFilterChanged();
    void listedFilterChanged();
    // The live plan was recomputed after a change (once per burst of changes).
    void planChanged();
    void isPreparingPreviewChanged();
    void quizStateChanged();

private:
    void refreshScan();

    std::shared_ptr<Executor> m_executor;
    // The parts a cleanup goes through; the session steps between them.
    ScanStep *m_scan;
    StyleChoice *m_style;
    LivePreview *m_preview;
    // Applies and undoes on the file-move lane, and keeps their results.
    CleanupRunner *m_runner;
    StepDirection m_stepDirection = StepDirection::Forward;
    Step m_step = Step::Welcome;
    std::optional<QString> m_applyMessage;
    std::optional<PreviewFilter> m_previewFilter;
    std::optional<PreviewFilter> m_listedFilter;
};
