#pragma once

#include "Models/CleanupDefaults.h"
#include "Models/CustomStructure.h"
#include "Models/DocumentRead.h"
#include "State/CleanupRunner.h"
#include "State/Executor.h"
#include "State/SessionValues.h"
#include "State/StructureSaver.h"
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

// The one observable model of a cleanup: the steps of the flow, the scan, the
// answers and chosen system, the live plan of the preview with the work that
// refines it in the background, and applying, undoing and the history.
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
    enum class PlaceLookup { Pending, Found, Failed };
    Q_ENUM(PlaceLookup)

    // The answers and systems as the screens name them; the same order as
    // the records' own enumerations.
    enum class PurposeAnswer { Work, Personal, Both };
    Q_ENUM(PurposeAnswer)
    enum class ThinkingAnswer { Projects, Topics, Dates, Unsure };
    Q_ENUM(ThinkingAnswer)
    enum class FindingAnswer { Browse, Search };
    Q_ENUM(FindingAnswer)
    enum class SystemKind { ProjectClient, LifeAreas, DateBased, FileType };
    Q_ENUM(SystemKind)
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
    Q_PROPERTY(PurposeAnswer purpose READ purpose NOTIFY answersChanged)
    Q_PROPERTY(bool hasThinking READ hasThinking NOTIFY answersChanged)
    Q_PROPERTY(ThinkingAnswer thinking READ thinking NOTIFY answersChanged)
    Q_PROPERTY(bool hasFinding READ hasFinding NOTIFY answersChanged)
    Q_PROPERTY(FindingAnswer finding READ finding NOTIFY answersChanged)
    Q_PROPERTY(int quizIndex READ quizIndex NOTIFY quizIndexChanged)
    Q_PROPERTY(bool hasChosenSystem READ hasChosenSystem NOTIFY chosenSystemChanged)
    Q_PROPERTY(SystemKind chosenSystem READ chosenSystemValue NOTIFY chosenSystemChanged)
    Q_PROPERTY(bool useCustomStructure READ useCustomStructure WRITE setUseCustomStructure NOTIFY useCustomStructureChanged)
    Q_PROPERTY(bool hasCustomStructure READ hasCustomStructure NOTIFY customStructureChanged)
    Q_PROPERTY(bool renameFiles READ renameFiles NOTIFY planOptionsChanged)
    Q_PROPERTY(bool sortFiles READ sortFiles NOTIFY planOptionsChanged)
    Q_PROPERTY(bool readText READ readText NOTIFY planOptionsChanged)
    Q_PROPERTY(bool placeNames READ placeNamesOn NOTIFY planOptionsChanged)
    Q_PROPERTY(bool hasOrganizeFolder READ hasOrganizeFolder NOTIFY organizeFolderChanged)
    Q_PROPERTY(QString organizeFolderPath READ organizeFolderPath NOTIFY organizeFolderChanged)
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

    void setFolderPicker(std::shared_ptr<FolderPicker> picker);
    // The clock that dates proposed names; the system clock unless a test pins one.
    void setClock(const Clock &clock);
    void setPlaceProvider(std::shared_ptr<PlaceNameProvider> provider);

    // Published state.
    StepDirection stepDirection() const { return m_stepDirection; }
    Step step() const { return m_step; }
    void setStep(Step step);
    bool isScanning() const { return m_isScanning; }
    const std::optional<ScanSummary> &summary() const { return m_summary; }
    const StyleAnswers &answers() const { return m_answers; }
    void setAnswers(const StyleAnswers &answers);
    int quizIndex() const { return m_quizIndex; }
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
    const PlanOptions &planOptions() const { return m_planOptions; }
    void setPlanOptions(const PlanOptions &options);
    const std::optional<FolderScan> &organizeFolder() const { return m_organizeFolder; }
    const QList<ScannedFile> &looseFiles() const { return m_looseFiles; }
    const QHash<QString, DocumentRead> &documentReads() const { return m_documentReads; }
    bool isReadingText() const { return m_isReadingText; }
    int readsDone() const { return m_readsDone; }
    int readsTotal() const { return m_readsTotal; }
    const std::vector<Trip> &trips() const { return m_trips; }
    const QHash<QString, TripAssignment> &tripAssignments() const { return m_tripAssignments; }
    const QHash<QString, PlaceLookup> &placeLookups() const { return m_placeLookups; }
    const QHash<QString, PhotoInfo> &photoInfo() const { return m_photoInfo; }
    const QHash<QString, QString> &placeNames() const { return m_placeNames; }
    const QSet<QString> &excluded() const { return m_excluded; }
    const QHash<QString, QString> &nameEdits() const { return m_nameEdits; }
    const QSet<QString> &existingPaths() const { return m_existingPaths; }
    const QHash<QString, QString> &duplicates() const { return m_duplicates; }
    bool isFindingDuplicates() const { return m_isFindingDuplicates; }
    const QSet<QString> &untrustedDates() const { return m_untrustedDates; }
    const QStringList &existingFolders() const { return m_existingFolders; }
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
    const QStringList &lastPickedFolders() const { return m_lastPickedFolders; }

    // The same state in the forms the screens read (see the properties).
    bool hasSummary() const { return m_summary.has_value(); }
    ScanSummaryValue summaryValue() const { return ScanSummaryValue(m_summary); }
    bool hasPurpose() const { return m_answers.purpose.has_value(); }
    PurposeAnswer purpose() const;
    bool hasThinking() const { return m_answers.thinking.has_value(); }
    ThinkingAnswer thinking() const;
    bool hasFinding() const { return m_answers.finding.has_value(); }
    FindingAnswer finding() const;
    bool hasChosenSystem() const { return m_chosenSystem.has_value(); }
    SystemKind chosenSystemValue() const;
    bool hasCustomStructure() const { return m_customStructure.has_value(); }
    bool renameFiles() const { return m_planOptions.rename; }
    bool sortFiles() const { return m_planOptions.sort; }
    bool readText() const { return m_planOptions.readText; }
    bool placeNamesOn() const { return m_planOptions.placeNames; }
    bool hasOrganizeFolder() const { return m_organizeFolder.has_value(); }
    QString organizeFolderPath() const { return m_organizeFolder ? m_organizeFolder->url : QString(); }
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
    Q_INVOKABLE void setPurpose(PurposeAnswer answer);
    Q_INVOKABLE void setThinking(ThinkingAnswer answer);
    Q_INVOKABLE void setFinding(FindingAnswer answer);
    Q_INVOKABLE void chooseSystem(SystemKind kind);
    // Back to the suggestion of the answers.
    Q_INVOKABLE void followSuggestion();
    Q_INVOKABLE void setPlanOption(PlanOption option, bool on);
    // Opens the list of a group of scanned files (a sheet while it is set).
    Q_INVOKABLE void listFiles(const PreviewFilterValue &filter);
    Q_INVOKABLE void closeFileList();
    Q_INVOKABLE void showInPreview(const PreviewFilterValue &filter);
    Q_INVOKABLE void setIncluded(const QString &url, bool included);
    Q_INVOKABLE void setName(const QString &url, const QString &name);
    Q_INVOKABLE void undoFromHistory(const QString &id);

    // Scan, questions and system choice.
    Q_INVOKABLE void chooseFolders();
    void scan(const QStringList &folders);
    Q_INVOKABLE void startQuiz();
    bool canContinueQuiz() const;
    Q_INVOKABLE void quizNext();
    Q_INVOKABLE void quizBack();
    Q_INVOKABLE void backToQuiz();
    Q_INVOKABLE void applySystemPreference();
    std::optional<FolderSystemKind> activeSystemKind() const;
    Q_INVOKABLE void chooseCustomStructure();
    std::optional<CustomStructure> activeCustomStructure() const;
    Q_INVOKABLE void openStructureBuilder();
    bool canOpenStructureBuilder() const;
    Q_INVOKABLE void startOver();

    // Preview and live plan. `plan` and `proposals` are computed at most once
    // per change of what they depend on; reading them is cheap otherwise.
    Q_INVOKABLE void startOrganize();
    void showInPreview(const PreviewFilter &filter);
    void selectOrganizeFolder(const FolderScan &folder);
    const QList<NameProposal> &proposals() const;
    const QList<PlannedChange> &plan() const;
    int plannedCount() const;
    QList<NameProposal> nameExamples() const;
    // How many times the plan was built so far; the preview's promise is one
    // build per burst of changes, however often it is read.
    quint64 planBuildCount() const { return m_planBuilds; }
    // How many times the sorting rules read the files and folders anew: once
    // per choice of folder, not when copies or photos arrive.
    int sortFactsBuildCount() const { return m_typeContexts.factsBuilds(); }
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
    void cancelBackgroundRuns();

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
    void quizStateChanged();

private:
    // What a change makes stale in the live plan.
    enum Stale : unsigned { staleProposals = 1, staleContext = 2, stalePlan = 4, staleAll = 7 };
    void invalidate(unsigned what);
    void publishPlan();

    void updateReading();
    struct ReadQueue;
    void readNext(CancelToken token, std::shared_ptr<ReadQueue> queue);
    void loadPhotoInfo();
    void recomputeTrips();
    void updatePlaceLookups();
    void askNextPlace(CancelToken token, std::vector<Trip> queue, std::size_t next);
    void findDuplicates();
    void refreshScan();
    void setScanning(bool scanning);

    std::shared_ptr<Executor> m_executor;
    // Applies and undoes on the file-move lane, and keeps their results.
    CleanupRunner *m_runner;
    std::shared_ptr<FolderPicker> m_folderPicker;
    std::shared_ptr<PlaceNameProvider> m_placeProvider;
    const Clock *m_clock = &Clock::system();

    StepDirection m_stepDirection = StepDirection::Forward;
    Step m_step = Step::Welcome;
    bool m_isScanning = false;
    std::optional<ScanSummary> m_summary;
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
    PlanOptions m_planOptions;
    std::optional<FolderScan> m_organizeFolder;
    QList<ScannedFile> m_looseFiles;
    QHash<QString, DocumentRead> m_documentReads;
    bool m_isReadingText = false;
    int m_readsDone = 0;
    int m_readsTotal = 0;
    std::vector<Trip> m_trips;
    QHash<QString, TripAssignment> m_tripAssignments;
    QHash<QString, PlaceLookup> m_placeLookups;
    QHash<QString, PhotoInfo> m_photoInfo;
    QSet<QString> m_photoInfoAttempted;
    QHash<QString, QString> m_placeNames;
    std::optional<CancelToken> m_placeTask;
    std::optional<CancelToken> m_photoTask;
    QSet<QString> m_readAttempted;
    std::optional<CancelToken> m_readTask;
    quint64 m_readToken = 0;
    QSet<QString> m_excluded;
    QHash<QString, QString> m_nameEdits;
    QSet<QString> m_existingPaths;
    QHash<QString, QString> m_duplicates;
    bool m_isFindingDuplicates = false;
    std::optional<CancelToken> m_duplicateTask;
    QSet<QString> m_untrustedDates;
    QStringList m_existingFolders;
    std::optional<QString> m_applyMessage;
    std::optional<PreviewFilter> m_previewFilter;
    std::optional<PreviewFilter> m_listedFilter;
    QStringList m_lastPickedFolders;

    // Run bookkeeping. A scan or rescan publishes its summary only while it
    // is the newest one started; the scanning flag follows the newest scan.
    quint64 m_summaryGeneration = 0;
    quint64 m_scanGeneration = 0;
    quint64 m_runGeneration = 0; // source of fresh tokens for the cancellable runs

    // The live plan, computed lazily.
    mutable unsigned m_stale = staleAll;
    mutable QList<NameProposal> m_proposals;
    mutable NameProposalCache m_proposalCache;
    mutable TypeSortContext m_typeContext;
    mutable TypeSorter::ContextCache m_typeContexts;
    mutable PlanBuilder::BuildCache m_planRows;
    mutable QList<PlannedChange> m_plan;
    mutable quint64 m_planBuilds = 0;
    bool m_publishQueued = false;
};
