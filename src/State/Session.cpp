#include "State/Session.h"

#include "Platform/FolderPicker.h"
#include "Services/FileScanner.h"
#include "Services/FolderAccess.h"
#include "Services/MessScore.h"
#include "Services/StructureRules.h"
#include "Services/SystemSuggester.h"

#include <QFileInfo>
#include <QMetaObject>


Session::Session(UndoStore undoStore, CustomStructureStore customStore, CleanupDefaultsStore defaultsStore,
                 std::shared_ptr<Executor> executor, QObject *parent)
    : QObject(parent),
      m_executor(executor ? std::move(executor) : std::make_shared<ThreadPoolExecutor>()),
      m_customStore(std::move(customStore)),
      m_defaultsStore(std::move(defaultsStore)),
      m_undoStore(std::move(undoStore))
{
    // Loading sets the values directly: no observer runs, so nothing is saved
    // back, and a broken file stays untouched until the next real change.
    m_cleanupDefaults = m_defaultsStore.load();
    m_planOptions = m_cleanupDefaults.options;
    m_customStructure = m_customStore.load();
    m_customSaver = std::make_unique<StructureSaver>(m_customStore);

    m_lastUndoableBatch = m_undoStore.latestUndoable();
}

Session::~Session()
{
    cancelBackgroundRuns();
    // The last edit of the own structure reaches the disk before the app ends.
    m_customSaver->flush();
}

void Session::setFolderPicker(std::shared_ptr<FolderPicker> picker)
{
    m_folderPicker = std::move(picker);
}

void Session::setClock(const Clock &clock)
{
    m_clock = &clock;
    invalidate(staleAll);
}

void Session::setPlaceProvider(std::shared_ptr<PlaceNameProvider> provider)
{
    m_placeProvider = std::move(provider);
}

void Session::cancelBackgroundRuns()
{
    for (auto *task : {&m_readTask, &m_photoTask, &m_placeTask, &m_duplicateTask}) {
        if (*task)
            (*task)->cancel();
    }
}

// ---- Published properties and their observers ----

void Session::setStep(Step step)
{
    const Step old = m_step;
    m_step = step;
    emit stepChanged();
    m_stepDirection = step < old ? StepDirection::Back : StepDirection::Forward;
    emit stepDirectionChanged();
}

void Session::setAnswers(const StyleAnswers &answers)
{
    m_answers = answers;
    emit answersChanged();
    emit quizStateChanged();
    invalidate(staleAll);
}

void Session::setChosenSystem(std::optional<FolderSystemKind> kind)
{
    m_chosenSystem = kind;
    emit chosenSystemChanged();
    invalidate(staleContext | stalePlan);
}

void Session::setUseCustomStructure(bool use)
{
    m_useCustomStructure = use;
    emit useCustomStructureChanged();
    invalidate(staleContext | stalePlan);
}

void Session::setCustomStructure(const std::optional<CustomStructure> &structure)
{
    const std::optional<CustomStructure> old = m_customStructure;
    m_customStructure = structure;
    emit customStructureChanged();
    if (m_customStructure && m_customStructure != old)
        m_customSaver->save(*m_customStructure);
    invalidate(stalePlan);
}

void Session::waitForSaves()
{
    m_customSaver->flush();
}

void Session::setCleanupDefaults(const CleanupDefaults &defaults)
{
    const CleanupDefaults old = m_cleanupDefaults;
    m_cleanupDefaults = defaults;
    emit cleanupDefaultsChanged();
    if (m_cleanupDefaults != old)
        m_defaultsStore.save(m_cleanupDefaults);
}

void Session::setPlanOptions(const PlanOptions &options)
{
    const PlanOptions old = m_planOptions;
    m_planOptions = options;
    emit planOptionsChanged();
    invalidate(old.readText != options.readText ? unsigned(staleAll) : unsigned(stalePlan));
    if (options.readText != old.readText)
        updateReading();
    if (options.placeNames != old.placeNames) {
        recomputeTrips();
        updatePlaceLookups();
    }
}

void Session::setPreviewFilter(const std::optional<PreviewFilter> &filter)
{
    m_previewFilter = filter;
    emit previewFilterChanged();
}

void Session::setListedFilter(const std::optional<PreviewFilter> &filter)
{
    m_listedFilter = filter;
    emit listedFilterChanged();
}

void Session::setScanning(bool scanning)
{
    m_isScanning = scanning;
    emit isScanningChanged();
}

void Session::setWorking(bool working)
{
    m_isWorking = working;
    emit isWorkingChanged();
}

void Session::refreshLastUndoable()
{
    m_lastUndoableBatch = m_undoStore.latestUndoable();
    emit lastUndoableBatchChanged();
}

// ---- Scan, questions and system choice ----

void Session::chooseFolders()
{
    if (!m_folderPicker)
        return;
    std::optional<QString> start;
    if (!m_lastPickedFolders.isEmpty())
        start = QFileInfo(m_lastPickedFolders.first()).path();
    const QStringList picked = FolderAccess::pickFolders(*m_folderPicker, start);
    if (picked.isEmpty())
        return;
    m_lastPickedFolders = picked;
    scan(picked);
}

void Session::scan(const QStringList &folders)
{
    setScanning(true);
    setPreviewFilter(std::nullopt);

    for (auto *task : {&m_readTask, &m_photoTask, &m_placeTask}) {
        if (*task)
            (*task)->cancel();
    }
    if (m_duplicateTask)
        m_duplicateTask->cancel();
    m_duplicateTask.reset();

    m_duplicates.clear();
    emit duplicatesChanged();
    m_untrustedDates.clear();
    m_existingFolders.clear();
    m_isFindingDuplicates = false;
    emit isFindingDuplicatesChanged();
    m_isReadingText = false;
    emit isReadingTextChanged();
    m_organizeFolder.reset();
    emit organizeFolderChanged();
    m_trips.clear();
    emit tripsChanged();
    m_tripAssignments.clear();
    emit tripAssignmentsChanged();
    m_photoInfo.clear();
    m_photoInfoAttempted.clear();
    m_placeNames.clear();
    m_placeLookups.clear();
    emit placeLookupsChanged();
    m_looseFiles.clear();
    m_documentReads.clear();
    emit documentReadsChanged();
    m_readAttempted.clear();
    invalidate(staleAll);

    setPlanOptions(m_cleanupDefaults.options);
    setStep(Step::Scan);

    const quint64 generation = ++m_scanGeneration;
    const quint64 summaryGeneration = ++m_summaryGeneration;
    m_executor->run(
        Executor::Lane::background, this,
        [folders] {
            QList<FolderScan> scans;
            scans.reserve(folders.size());
            for (const QString &folder : folders)
                scans.append(FileScanner::scan(folder));
            return MessScore::summary(std::move(scans));
        },
        [this, generation, summaryGeneration](ScanSummary summary) {
            // Only the newest scan publishes: an older one that ends later
            // must not replace what a newer one found, nor end the scanning.
            if (summaryGeneration == m_summaryGeneration) {
                m_summary = std::move(summary);
                emit summaryChanged();
                emit quizStateChanged();
            }
            if (generation == m_scanGeneration)
                setScanning(false);
        });
}

void Session::startQuiz()
{
    m_quizIndex = 0;
    emit quizIndexChanged();
    emit quizStateChanged();
    setStep(Step::Quiz);
}

bool Session::canContinueQuiz() const
{
    switch (m_quizIndex) {
    case 0:
        return m_answers.purpose.has_value();
    case 1:
        return m_answers.thinking.has_value();
    default:
        return m_answers.finding.has_value();
    }
}

void Session::quizNext()
{
    if (!canContinueQuiz())
        return;
    if (m_quizIndex >= 2) {
        applySystemPreference();
        setStep(Step::Setup);
        return;
    }
    ++m_quizIndex;
    emit quizIndexChanged();
    emit quizStateChanged();
}

void Session::quizBack()
{
    if (m_quizIndex <= 0) {
        setStep(Step::Scan);
        return;
    }
    --m_quizIndex;
    emit quizIndexChanged();
    emit quizStateChanged();
}

void Session::backToQuiz()
{
    m_quizIndex = 2;
    emit quizIndexChanged();
    emit quizStateChanged();
    setStep(Step::Quiz);
}

void Session::applySystemPreference()
{
    using Preference = CleanupDefaults::SystemPreference;
    const Preference preference = m_cleanupDefaults.system;
    if (preference == Preference::custom) {
        setChosenSystem(std::nullopt);
        chooseCustomStructure();
        return;
    }
    setUseCustomStructure(false);
    switch (preference) {
    case Preference::projectClient:
        setChosenSystem(FolderSystemKind::projectClient);
        break;
    case Preference::lifeAreas:
        setChosenSystem(FolderSystemKind::lifeAreas);
        break;
    case Preference::dateBased:
        setChosenSystem(FolderSystemKind::dateBased);
        break;
    case Preference::fileType:
        setChosenSystem(FolderSystemKind::fileType);
        break;
    case Preference::suggest:
    case Preference::custom:
        setChosenSystem(std::nullopt);
        break;
    }
}

std::optional<FolderSystemKind> Session::activeSystemKind() const
{
    if (m_chosenSystem)
        return m_chosenSystem;
    if (const auto suggestion = SystemSuggester::suggest(m_answers))
        return suggestion->kind;
    return std::nullopt;
}

void Session::chooseCustomStructure()
{
    if (!m_customStructure)
        setCustomStructure(CustomStructure::starting(activeSystemKind(), m_answers));
    setUseCustomStructure(true);
}

std::optional<CustomStructure> Session::activeCustomStructure() const
{
    if (m_useCustomStructure && m_customStructure)
        return StructureRules::cleaned(*m_customStructure);
    return std::nullopt;
}

bool Session::canOpenStructureBuilder() const
{
    return m_summary && m_answers.purpose && m_answers.thinking && m_answers.finding;
}

void Session::openStructureBuilder()
{
    if (!m_summary) {
        setStep(Step::Welcome);
        return;
    }
    chooseCustomStructure();
    if (!m_answers.purpose || !m_answers.thinking || !m_answers.finding)
        startQuiz();
    else
        setStep(Step::Setup);
}

void Session::startOver()
{
    setPreviewFilter(std::nullopt);
    setStep(Step::Welcome);
}

// ---- Plan publishing ----

void Session::invalidate(unsigned what)
{
    m_stale |= what;
    if (m_publishQueued)
        return;
    m_publishQueued = true;
    // One recomputation per burst of changes: the plan is published once the
    // current event has finished changing things.
    QMetaObject::invokeMethod(this, &Session::publishPlan, Qt::QueuedConnection);
}

void Session::publishPlan()
{
    m_publishQueued = false;
    plan(); // a read since the change may have computed it already

    emit planChanged();
}
