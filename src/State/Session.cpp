/*
 * Moves a cleanup from step to step and joins its parts: the scan, the style choice, the live
 * preview and the runner. The constructor creates the parts and passes their signals on as the
 * session's own; changes to the style also mark the affected share of the preview's plan as stale.
 * The navigation methods first bring the parts into the state the next screen needs and then call
 * setStep. State such as the quiz index and the summary stays in the parts and is read through
 * them.
 */
#include "State/Session.h"

#include <QMetaObject>

// Members are initialized in the order the header declares them, and this order matters:
// m_executor is needed by three parts, and m_preview takes a reference to *m_style. The parts get
// m_executor, since the `executor` parameter may have been moved from.
Session::Session(UndoStore undoStore, CustomStructureStore customStore, CleanupDefaultsStore defaultsStore,
                 std::shared_ptr<Executor> executor, QObject *parent)
    : QObject(parent),
      m_executor(executor ? std::move(executor) : std::make_shared<ThreadPoolExecutor>()),
      m_scan(new ScanStep(m_executor, this)),
      m_style(new StyleChoice(std::move(customStore), std::move(defaultsStore), this)),
      m_preview(new LivePreview(*m_style, m_executor, this)),
      m_runner(new CleanupRunner(std::move(undoStore), m_executor, this))
{
    // The parts' changes reach the screens as the session's own, and make
    // what depends on them in the live plan stale.
    connect(m_scan, &ScanStep::isScanningChanged, this, &Session::isScanningChanged);
    connect(m_scan, &ScanStep::summaryChanged, this, &Session::summaryChanged);
    // canOpenStructureBuilder depends on the summary as well as on the answers, so a new summary
    // has to refresh the quiz state too.
    connect(m_scan, &ScanStep::summaryChanged, this, &Session::quizStateChanged);

    // The answers are the widest input: a change makes everything in the preview stale, while the
    // handlers below mark only the context and plan, or the plan alone.
    connect(m_style, &StyleChoice::answersChanged, this, [this] {
        emit answersChanged();
        emit quizStateChanged();
        m_preview->invalidate(LivePreview::staleAll);
    });
    // Moving between questions changes no answer, so the plan stays valid.
    connect(m_style, &StyleChoice::quizIndexChanged, this, [this] {
        emit quizIndexChanged();
        emit quizStateChanged();
    });
    connect(m_style, &StyleChoice::chosenSystemChanged, this, [this] {
        emit chosenSystemChanged();
        m_preview->invalidate(LivePreview::staleContext | LivePreview::stalePlan);
    });
    connect(m_style, &StyleChoice::useCustomStructureChanged, this, [this] {
        emit useCustomStructureChanged();
        m_preview->invalidate(LivePreview::staleContext | LivePreview::stalePlan);
    });
    // Editing the structure leaves the context as it is; only the plan is built again.
    connect(m_style, &StyleChoice::customStructureChanged, this, [this] {
        emit customStructureChanged();
        m_preview->invalidate(LivePreview::stalePlan);
    });
    // Nothing becomes stale here, because the saved defaults reach the plan options when scan()
    // copies them.
    connect(m_style, &StyleChoice::cleanupDefaultsChanged, this, &Session::cleanupDefaultsChanged);

    connect(m_preview, &LivePreview::planOptionsChanged, this, &Session::planOptionsChanged);
    connect(m_preview, &LivePreview::organizeFolderChanged, this, &Session::organizeFolderChanged);
    connect(m_preview, &LivePreview::documentReadsChanged, this, &Session::documentReadsChanged);
    connect(m_preview, &LivePreview::isReadingTextChanged, this, &Session::isReadingTextChanged);
    connect(m_preview, &LivePreview::readsDoneChanged, this, &Session::readsDoneChanged);
    connect(m_preview, &LivePreview::readsTotalChanged, this, &Session::readsTotalChanged);
    connect(m_preview, &LivePreview::tripsChanged, this, &Session::tripsChanged);
    connect(m_preview, &LivePreview::tripAssignmentsChanged, this, &Session::tripAssignmentsChanged);
    connect(m_preview, &LivePreview::placeLookupsChanged, this, &Session::placeLookupsChanged);
    connect(m_preview, &LivePreview::excludedChanged, this, &Session::excludedChanged);
    connect(m_preview, &LivePreview::nameEditsChanged, this, &Session::nameEditsChanged);
    connect(m_preview, &LivePreview::duplicatesChanged, this, &Session::duplicatesChanged);
    connect(m_preview, &LivePreview::isFindingDuplicatesChanged, this, &Session::isFindingDuplicatesChanged);
    connect(m_preview, &LivePreview::planChanged, this, &Session::planChanged);
    // The one signal of the preview that is passed on under another name.
    connect(m_preview, &LivePreview::firstPlanPendingChanged, this, &Session::isPreparingPreviewChanged);

    connect(m_runner, &CleanupRunner::isWorkingChanged, this, &Session::isWorkingChanged);
    connect(m_runner, &CleanupRunner::applyResultChanged, this, &Session::applyResultChanged);
    connect(m_runner, &CleanupRunner::undoResultChanged, this, &Session::undoResultChanged);
    connect(m_runner, &CleanupRunner::lastUndoableBatchChanged, this, &Session::lastUndoableBatchChanged);
    connect(m_runner, &CleanupRunner::historyChanged, this, &Session::historyChanged);
    connect(m_runner, &CleanupRunner::historyBlockersChanged, this, &Session::historyBlockersChanged);
    connect(m_runner, &CleanupRunner::historyResultsChanged, this, &Session::historyResultsChanged);
    connect(m_runner, &CleanupRunner::historyBusyChanged, this, &Session::historyBusyChanged);
}

Session::~Session()
{
    // Both calls need the parts alive. They are children of this object, so QObject's destructor
    // deletes them only after this body has ended.
    cancelBackgroundRuns();
    // The last edit of the own structure reaches the disk before the app ends.
    m_style->waitForSaves();
}

// ---- Published properties and their observers ----

void Session::setStep(Step step)
{
    const Step old = m_step;
    m_step = step;
    emit stepChanged();
    // Relies on the order of the Step values: Scan to Quiz is Forward, Done to Welcome is Back,
    // and setting the current step again counts as Forward.
    m_stepDirection = step < old ? StepDirection::Back : StepDirection::Forward;
    emit stepDirectionChanged();
}

// Passing nullopt clears the filter. The signal is emitted even if the value is the same as
// before.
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

// ---- Scan, questions and system choice ----

void Session::chooseFolders()
{
    // The list is empty when there is no picker or nothing was picked; the current scan, preview
    // and step then stay as they are.
    const QStringList picked = m_scan->pickFolders();
    if (!picked.isEmpty())
        scan(picked);
}

void Session::scan(const QStringList &folders)
{
    // Nothing of the scan lands before this returns: the preview of the
    // folders scanned before is cleared first.
    m_scan->scan(folders);
    setPreviewFilter(std::nullopt);
    m_preview->clear();

    // Each scan starts from the saved defaults, so options switched for the previous folders don't
    // carry over.
    setPlanOptions(cleanupDefaults().options);
    setStep(Step::Scan);
}

// Starts at the first question but keeps the answers already given.
void Session::startQuiz()
{
    m_style->setQuizIndex(0);
    setStep(Step::Quiz);
}

void Session::quizNext()
{
    if (!canContinueQuiz())
        return;
    // The questions are numbered 0 to 2. From 0 and 1 the index goes up by one; at 2 the system
    // preference is applied first, so Setup opens with it in place.
    if (quizIndex() >= 2) {
        applySystemPreference();
        setStep(Step::Setup);
        return;
    }
    m_style->setQuizIndex(quizIndex() + 1);
}

// From question 2 this goes to 1, then 0, and from there to the Scan step, leaving the index at 0.
void Session::quizBack()
{
    if (quizIndex() <= 0) {
        setStep(Step::Scan);
        return;
    }
    m_style->setQuizIndex(quizIndex() - 1);
}

// Returns to the last question, so quizBack can walk through the earlier ones from there.
void Session::backToQuiz()
{
    m_style->setQuizIndex(2);
    setStep(Step::Quiz);
}

bool Session::canOpenStructureBuilder() const
{
    return summary() && m_style->hasAllAnswers();
}

// Works without canOpenStructureBuilder being checked first: with no summary it goes to Welcome
// and chooses nothing. With a summary the own structure is chosen first, and missing answers then
// lead through the quiz instead of straight to Setup.
void Session::openStructureBuilder()
{
    if (!summary()) {
        setStep(Step::Welcome);
        return;
    }
    chooseCustomStructure();
    if (!m_style->hasAllAnswers())
        startQuiz();
    else
        setStep(Step::Setup);
}

// Only the filter and the step change. The summary, answers and preview stay until a new scan or
// new answers replace them.
void Session::startOver()
{
    setPreviewFilter(std::nullopt);
    setStep(Step::Welcome);
}


