#include "State/LivePreview.h"

#include "Platform/DirectoryWalker.h"
#include "Platform/PlaceNameProvider.h"
#include "Platform/Text.h"
#include "Platform/ThreadPriority.h"
#include "Services/DuplicateFinder.h"
#include "Services/InvoiceReader.h"
#include "Services/PhotoTrips.h"
#include "State/StyleChoice.h"

#include <QDir>
#include <QFile>
#include <QFuture>
#include <QFutureWatcher>
#include <QMetaObject>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <mutex>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

// Names of the direct subfolders the user can see: no hidden ones, no
// packages, no links. The directory's own entry types answer for nearly every
// entry, so a folder of many files costs no call per file.
QStringList visibleSubfolders(const QString &folder)
{
    QStringList names;
    DIR *dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return names;
    const int fd = ::dirfd(dir);
    while (const dirent *entry = ::readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue; // hidden, and "." and ".."
        bool isFolder = entry->d_type == DT_DIR;
        if (entry->d_type == DT_UNKNOWN) {
            struct stat st;
            isFolder = ::fstatat(fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode);
        }
        if (!isFolder)
            continue;
        const QString name = QFile::decodeName(entry->d_name);
        if (!DirectoryWalker::isPackageName(name))
            names.append(name);
    }
    ::closedir(dir);
    return names;
}

// Whether QDir::cleanPath surely gives the path back unchanged: absolute, no
// doubled slash, no component starting with a dot, no slash at the end.
bool isCleanPath(QStringView path)
{
    if (path.size() < 2 || path.front() != u'/' || path.back() == u'/')
        return false;
    for (qsizetype i = 0; i + 1 < path.size(); ++i) {
        if (path[i] == u'/' && (path[i + 1] == u'/' || path[i + 1] == u'.'))
            return false;
    }
    return true;
}

} // namespace

// What the plan is worked out from, taken on the GUI thread: copies that
// share their data, so taking them costs next to nothing.
struct LivePreview::PlanInputs
{
    std::optional<FolderScan> factsFrom; // a folder whose facts are still to gather
    QList<ScannedFile> looseFiles;
    QHash<QString, DocumentRead> reads; // none when text is not read
    QHash<QString, TripAssignment> tripAssignments;
    QSet<QString> untrustedDates;
    QHash<QString, PhotoInfo> photoInfo;
    QStringList existingFolders;
    QHash<QString, QString> duplicates;
    bool typeSorted = false;
    PlanBuilder::Inputs build; // all but the sorting context and the types read
    const Clock *clock = nullptr;

    void useFacts(const FolderFacts &facts)
    {
        looseFiles = facts.looseFiles;
        untrustedDates = facts.untrustedDates;
        existingFolders = facts.existingFolders;
        build.existingPaths = facts.existingPaths;
    }
};

// The live plan and what of it is stale.
struct LivePreview::PlanState
{
    unsigned stale = staleAll;
    QList<NameProposal> proposals;
    TypeSortContext typeContext;
    QList<PlannedChange> plan;
    bool planBuilt = false;
    std::optional<FolderFacts> facts; // gathered with the plan
    quint64 folderChoice = 0;         // of the folder they are of
};

struct LivePreview::PlanCaches
{
    std::mutex mutex;
    bool closed = false;
    NameProposalCache proposals;
    TypeSorter::ContextCache contexts;
    PlanBuilder::BuildCache rows;
};

LivePreview::LivePreview(const StyleChoice &style, std::shared_ptr<Executor> executor, QObject *parent)
    : QObject(parent), m_style(style), m_executor(std::move(executor)), m_planOptions(style.cleanupDefaults().options),
      m_caches(std::make_shared<PlanCaches>())
{
    m_publishPacer.setSingleShot(true);
    connect(&m_publishPacer, &QTimer::timeout, this, &LivePreview::publishPlan);
}

LivePreview::~LivePreview()
{
    // A plan being worked out off the GUI thread reads the clock: it ends
    // first, and one not yet started never starts.
    std::lock_guard lock(m_caches->mutex);
    m_caches->closed = true;
}

void LivePreview::setClock(const Clock &clock)
{
    m_clock = &clock;
    invalidate(staleAll);
}

void LivePreview::setPlaceProvider(std::shared_ptr<PlaceNameProvider> provider)
{
    m_placeProvider = std::move(provider);
}

void LivePreview::cancelBackgroundRuns()
{
    for (auto *task : {&m_readTask, &m_photoTask, &m_placeTask, &m_duplicateTask}) {
        if (*task)
            (*task)->cancel();
    }
}

void LivePreview::setPlanOptions(const PlanOptions &options)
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

void LivePreview::clear()
{
    for (auto *task : {&m_readTask, &m_photoTask, &m_placeTask}) {
        if (*task)
            (*task)->cancel();
    }
    if (m_duplicateTask)
        m_duplicateTask->cancel();
    m_duplicateTask.reset();

    m_duplicates.clear();
    emit duplicatesChanged();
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
    m_facts = {};
    m_factsPending = false;
    m_documentReads.clear();
    emit documentReadsChanged();
    m_readAttempted.clear();
    setFirstPlanPending(false);
    invalidate(staleAll);
}

LivePreview::FolderFacts LivePreview::factsOf(const FolderScan &folder)
{
    // Gathered side by side: whoever waits for them waits for the longest alone.
    QFuture<QStringList> subfolders =
        QtConcurrent::run(&ThreadPriority::workPool(), [url = folder.url] { return visibleSubfolders(url); });
    FolderFacts facts;
    facts.looseFiles.reserve(std::count_if(folder.files.cbegin(), folder.files.cend(),
                                           [](const ScannedFile &file) { return file.depth == 1; }));
    for (const ScannedFile &file : folder.files) {
        if (file.depth == 1)
            facts.looseFiles.append(file);
    }
    QFuture<QSet<QString>> untrusted =
        QtConcurrent::run(&ThreadPriority::workPool(),
                          [loose = facts.looseFiles] { return NamingEngine::untrustedFileDates(loose); });
    facts.existingPaths.reserve(folder.files.size());
    const QString root = QDir::cleanPath(folder.url) + QLatin1Char('/');
    for (const ScannedFile &file : folder.files) {
        const QString path = isCleanPath(file.url) ? file.url : QDir::cleanPath(file.url);
        facts.existingPaths.insert(Text::lowered(path.startsWith(root) ? path.mid(root.size()) : file.name));
    }
    facts.untrustedDates = untrusted.result();
    facts.existingFolders = subfolders.result();
    return facts;
}

const LivePreview::FolderFacts &LivePreview::facts() const
{
    if (m_factsPending && m_organizeFolder) {
        m_facts = factsOf(*m_organizeFolder);
        m_factsPending = false;
    }
    return m_facts;
}

void LivePreview::selectOrganizeFolder(const FolderScan &folder, FirstPlan first)
{
    m_organizeFolder = folder;
    ++m_folderChoices;
    m_factsPending = first == FirstPlan::aside;
    m_facts = m_factsPending ? FolderFacts() : factsOf(folder);
    emit organizeFolderChanged();

    m_excluded.clear();
    emit excludedChanged();
    m_nameEdits.clear();
    emit nameEditsChanged();
    invalidate(staleAll);

    if (m_duplicateTask)
        m_duplicateTask->cancel();
    m_duplicates.clear();
    emit duplicatesChanged();
    if (first == FirstPlan::aside) {
        // Another folder's rows and reads never show under this one.
        for (auto *task : {&m_readTask, &m_photoTask}) {
            if (*task)
                (*task)->cancel();
        }
        m_plan.clear();
        ++m_planBuilds;
        emit planChanged();
        setFirstPlanPending(true);
        return;
    }
    setFirstPlanPending(false);
    plan();
    startBackgroundWork();
}

void LivePreview::startBackgroundWork()
{
    updateReading();
    loadPhotoInfo();
    findDuplicates();
}

void LivePreview::setFirstPlanPending(bool pending)
{
    if (m_firstPlanPending == pending)
        return;
    m_firstPlanPending = pending;
    emit firstPlanPendingChanged();
}

LivePreview::PlanInputs LivePreview::planInputs() const
{
    PlanInputs in;
    // A job gathers the facts it lacks itself.
    if (m_factsPending)
        in.factsFrom = m_organizeFolder;
    in.useFacts(m_facts);
    if (m_planOptions.readText)
        in.reads = m_documentReads;
    in.tripAssignments = m_tripAssignments;
    in.photoInfo = m_photoInfo;
    in.duplicates = m_duplicates;
    const std::optional<FolderSystemKind> system = m_style.activeSystemKind();
    in.typeSorted = !m_style.useCustomStructure() && system
        && (*system == FolderSystemKind::FileType || *system == FolderSystemKind::ProjectClient);
    in.build.options = m_planOptions;
    in.build.system = system;
    in.build.answers = m_style.answers();
    in.build.excluded = m_excluded;
    in.build.nameEdits = m_nameEdits;
    if (m_organizeFolder)
        in.build.root = m_organizeFolder->url;
    in.build.custom = m_style.activeCustomStructure();
    in.build.days = m_clock->days();
    in.clock = m_clock;
    return in;
}

void LivePreview::workOutProposals(const PlanInputs &in, PlanCaches &caches, PlanState &state)
{
    if (!(state.stale & staleProposals))
        return;
    QHash<QString, QDateTime> photoDates;
    for (auto it = in.photoInfo.cbegin(); it != in.photoInfo.cend(); ++it) {
        if (it->date)
            photoDates.insert(it.key(), *it->date);
    }
    state.proposals = NamingEngine::proposals(in.looseFiles, in.reads, in.tripAssignments, in.untrustedDates,
                                              photoDates, *in.clock, &caches.proposals);
    state.stale &= ~unsigned(staleProposals);
    state.stale |= stalePlan;
}

void LivePreview::workOutPlan(const PlanInputs &in, PlanCaches &caches, PlanState &state)
{
    // The sorting context and the names don't depend on each other: a new
    // folder gets both worked out side by side.
    QFuture<TypeSortContext> context;
    const bool sideBySide = in.typeSorted && (state.stale & staleContext) && (state.stale & staleProposals);
    // The cache is only touched by that run until its result is taken.
    if (sideBySide) {
        context = QtConcurrent::run(&ThreadPriority::workPool(), [cache = &caches.contexts, &in] {
            return cache->context(in.looseFiles, in.existingFolders, in.duplicates);
        });
    }
    // New names leave few drafts as they were: the old names they were
    // drafted from go before the new ones are worked out, not after.
    if (state.stale & staleProposals)
        caches.rows.clear();
    workOutProposals(in, caches, state);
    if (state.stale & staleContext) {
        if (sideBySide)
            state.typeContext = context.result();
        else
            state.typeContext = in.typeSorted ? caches.contexts.context(in.looseFiles, in.existingFolders, in.duplicates)
                                              : TypeSortContext::empty();
        state.stale &= ~unsigned(staleContext);
        state.stale |= stalePlan;
    }
    if (state.stale & stalePlan) {
        PlanBuilder::Inputs build = in.build;
        for (auto it = in.reads.cbegin(); it != in.reads.cend(); ++it) {
            if (it->docType)
                build.docTypes.insert(it.key(), *it->docType);
        }
        build.typeContext = state.typeContext;
        state.plan = PlanBuilder::build(state.proposals, build, &caches.rows);
        state.stale &= ~unsigned(stalePlan);
        state.planBuilt = true;
    }
}

// Works out what is stale right here, after a run off the GUI thread that
// holds the caches has ended.
void LivePreview::workOutHere(bool wholePlan) const
{
    facts();
    const PlanInputs in = planInputs();
    PlanState state{m_stale, std::move(m_proposals), std::move(m_typeContext), std::move(m_plan)};
    {
        std::lock_guard lock(m_caches->mutex);
        if (wholePlan)
            workOutPlan(in, *m_caches, state);
        else
            workOutProposals(in, *m_caches, state);
    }
    m_stale = state.stale;
    m_proposals = std::move(state.proposals);
    m_typeContext = std::move(state.typeContext);
    m_plan = std::move(state.plan);
    if (state.planBuilt)
        ++m_planBuilds;
}

const QList<NameProposal> &LivePreview::proposals() const
{
    if (m_stale & staleProposals)
        workOutHere(false);
    return m_proposals;
}

const QList<PlannedChange> &LivePreview::plan() const
{
    if (m_stale)
        workOutHere(true);
    return m_plan;
}

int LivePreview::sortFactsBuildCount() const
{
    std::lock_guard lock(m_caches->mutex);
    return m_caches->contexts.factsBuilds();
}

int LivePreview::plannedCount() const
{
    int count = 0;
    for (const PlannedChange &row : plan()) {
        if (row.isIncluded && row.changesFile())
            ++count;
    }
    return count;
}

void LivePreview::setIncluded(const QString &url, bool included)
{
    if (included)
        m_excluded.remove(url);
    else
        m_excluded.insert(url);
    emit excludedChanged();
    invalidate(stalePlan);
}

void LivePreview::setName(const QString &url, const QString &name)
{
    const QList<NameProposal> &current = proposals();
    const auto proposal =
        std::find_if(current.cbegin(), current.cend(), [&](const NameProposal &p) { return p.file.url == url; });
    if (proposal == current.cend())
        return;
    const std::optional<CustomStructure> custom = m_style.activeCustomStructure();
    const QString suggested =
        custom && proposal->parts ? custom->naming.render(*proposal->parts) : proposal->proposedName;
    if (const std::optional<QString> cleaned = PlanBuilder::cleanedEdit(name, suggested))
        m_nameEdits.insert(url, *cleaned);
    else
        m_nameEdits.remove(url);
    emit nameEditsChanged();
    invalidate(stalePlan);
}

// ---- Plan publishing ----

namespace {

// Results of background runs (thousands of document reads) land faster than
// a plan of many files is rebuilt and redrawn: publishing each would keep the
// GUI thread busy and the next reads waiting for it.
constexpr qint64 publishPaceMs = 100;

} // namespace

void LivePreview::invalidate(unsigned what, Publish when)
{
    m_stale |= what;
    if (what != 0) {
        ++m_changes;
        if (m_jobRunning && when == Publish::soon)
            m_userChangeDuringJob = true;
    }
    if (m_publishQueued)
        return;
    if (when == Publish::paced && m_sincePublished.isValid() && m_sincePublished.elapsed() < publishPaceMs) {
        if (!m_publishPacer.isActive())
            m_publishPacer.start(int(publishPaceMs - m_sincePublished.elapsed()));
        return;
    }
    m_publishPacer.stop();
    m_publishQueued = true;
    // One recomputation per burst of changes: the plan is published once the
    // current event has finished changing things.
    QMetaObject::invokeMethod(this, &LivePreview::publishPlan, Qt::QueuedConnection);
}

void LivePreview::publishPlan()
{
    m_publishQueued = false;
    m_publishPacer.stop();
    if (m_jobRunning) {
        m_publishAfterJob = true;
        return;
    }
    // New names or sorting for every file take long: they are worked out off
    // the GUI thread. A plan that only needs its rows built again (an edit, an
    // exclusion, a switch) is built here, at once.
    if (m_stale & (staleProposals | staleContext)) {
        startPlanJob();
        return;
    }
    plan(); // a read since the change may have computed it already
    tellPlanPublished();
}

void LivePreview::tellPlanPublished()
{
    emit planChanged();
    // The pace counts from when the screens have taken the plan.
    m_sincePublished.start();
    if (m_firstPlanPending && !m_stale) {
        setFirstPlanPending(false);
        startBackgroundWork();
    }
}

void LivePreview::startPlanJob()
{
    m_jobRunning = true;
    m_userChangeDuringJob = false;
    const quint64 changes = m_changes;
    const quint64 builds = m_planBuilds;
    // What the job works out again is let go of here: the old names of every
    // file need not stay beside the new ones. The plan on screen stays.
    auto state = std::make_shared<PlanState>();
    state->stale = m_stale;
    if (m_stale & staleProposals)
        m_proposals = {};
    else
        state->proposals = m_proposals;
    if (!(m_stale & staleContext))
        state->typeContext = m_typeContext;
    state->folderChoice = m_folderChoices;
    m_executor->run(
        Executor::Lane::plan, this,
        [in = planInputs(), caches = m_caches, state]() mutable {
            // A folder just chosen: its facts first, for this plan and to keep.
            if (in.factsFrom) {
                state->facts = factsOf(*in.factsFrom);
                in.useFacts(*state->facts);
            }
            std::lock_guard lock(caches->mutex);
            // The preview is gone: its clock may be too.
            if (!caches->closed)
                workOutPlan(in, *caches, *state);
        },
        [this, state, changes, builds]() mutable {
            takePlanJob(*state, changes, builds);
            // What the plan was not taken with, it may hold last.
            ThreadPriority::dropElsewhere(std::exchange(state, nullptr));
        });
}

void LivePreview::takePlanJob(PlanState &state, quint64 changes, quint64 builds)
{
    m_jobRunning = false;
    // Facts gathered here meanwhile, or of a folder chosen before, stay out.
    if (state.facts && m_factsPending && state.folderChoice == m_folderChoices) {
        m_facts = std::move(*state.facts);
        m_factsPending = false;
    }
    // A plan built here meanwhile is newer than the job's.
    const bool builtHere = builds != m_planBuilds;
    const bool current = changes == m_changes;
    bool taken = false;
    if (!builtHere) {
        if (current) {
            m_stale = state.stale;
            m_proposals = std::move(state.proposals);
            m_typeContext = std::move(state.typeContext);
        }
        // A plan that newer results have overtaken still shows more than the
        // one on screen; one that misses a change the user just made is not
        // shown, so that change never seems undone for a moment.
        if (state.planBuilt && (current || !m_userChangeDuringJob)) {
            // The plan it replaces has a row for every file: freed elsewhere.
            ThreadPriority::dropElsewhere(std::exchange(m_plan, std::move(state.plan)));
            ++m_planBuilds;
            taken = true;
        }
    }
    if (taken || !m_stale)
        tellPlanPublished();
    if (m_publishAfterJob) {
        m_publishAfterJob = false;
        publishPlan();
    }
}

// ---- Document reading ----

// The documents of one run and how far the run got. Reads run side by side,
// as many as the executor has readers for; each lands on its own.
struct LivePreview::ReadQueue
{
    QStringList urls;
    int next = 0;    // the first document not yet started
    int running = 0; // started and not yet landed
};

void LivePreview::updateReading()
{
    if (m_readTask)
        m_readTask->cancel();
    m_readTask.reset();
    m_isReadingText = false;
    emit isReadingTextChanged();
    if (!m_planOptions.readText)
        return;

    auto queue = std::make_shared<ReadQueue>();
    for (const ScannedFile &file : looseFiles()) {
        if ((file.kind == FileKind::invoice || file.kind == FileKind::pdf)
            && NamingEngine::hasPdfName(file.name) && !m_readAttempted.contains(file.url))
            queue->urls.append(file.url);
    }
    if (queue->urls.isEmpty())
        return;

    const CancelToken token(++m_runGeneration);
    m_readToken = token.generation();
    m_isReadingText = true;
    emit isReadingTextChanged();
    m_readsTotal = int(queue->urls.size());
    emit readsTotalChanged();
    m_readsDone = 0;
    emit readsDoneChanged();
    m_readTask = token;
    const int width = std::max(1, m_executor->documentReaders());
    for (int i = 0; i < width && queue->next < queue->urls.size(); ++i)
        readNext(token, queue);
}

// Starts the next document of the run. A read that lands changes only its own
// file's entries, so the order in which parallel reads land never changes
// the result.
void LivePreview::readNext(CancelToken token, std::shared_ptr<ReadQueue> queue)
{
    if (token.isCancelled())
        return;
    const QString url = queue->urls.at(queue->next++);
    ++queue->running;
    m_executor->run(
        Executor::Lane::background, this,
        [url, token] { return InvoiceReader::read(url, [token] { return token.isCancelled(); }); },
        [this, token, queue, url](std::optional<DocumentRead> read) {
            --queue->running;
            // A replaced or cancelled run drops its result; the file stays
            // unattempted so that a later run reads it again.
            if (token.isCancelled() || m_readToken != token.generation())
                return;
            m_readAttempted.insert(url);
            // The plan follows the reads at a pace; the run's last read shows at once.
            const bool last = queue->next >= queue->urls.size() && queue->running == 0;
            if (read) {
                m_documentReads.insert(url, std::move(*read));
                emit documentReadsChanged();
                invalidate(staleAll, last ? Publish::soon : Publish::paced);
            } else if (last && m_publishPacer.isActive()) {
                invalidate(0);
            }
            ++m_readsDone;
            emit readsDoneChanged();
            if (queue->next < queue->urls.size()) {
                readNext(token, queue);
                return;
            }
            if (queue->running == 0 && m_readToken == token.generation()) {
                m_isReadingText = false;
                emit isReadingTextChanged();
            }
        });
}

// ---- Photos and trips ----

namespace {

bool isUnreadPhoto(const ScannedFile &file, const QSet<QString> &attempted)
{
    return file.kind == FileKind::photo && !attempted.contains(file.url);
}

// The loose files' photos with what is known of them, grouped into trips.
std::vector<Trip> tripsOf(const QList<ScannedFile> &looseFiles, const QHash<QString, PhotoInfo> &photoInfo)
{
    std::vector<PhotoTrips::PhotoEntry> photos;
    for (const ScannedFile &file : looseFiles) {
        if (file.kind != FileKind::photo)
            continue;
        const auto info = photoInfo.constFind(file.url);
        if (info != photoInfo.cend())
            photos.push_back({file.url, *info});
    }
    return PhotoTrips::cluster(photos);
}

} // namespace

void LivePreview::loadPhotoInfo()
{
    if (m_photoTask)
        m_photoTask->cancel();

    // Here only whether any photo is left to read: the run lists them
    // itself. Listing thousands of them here, as the reads start, held the
    // GUI thread for milliseconds.
    const QList<ScannedFile> &files = looseFiles();
    if (std::none_of(files.cbegin(), files.cend(),
                     [this](const ScannedFile &file) { return isUnreadPhoto(file, m_photoInfoAttempted); })) {
        recomputeTrips();
        updatePlaceLookups();
        return;
    }

    // Only this run adds to what is known of the photos, and a new folder
    // or a clear cancels it: what it read joins that on its own thread, and
    // the trips are grouped and named there too, for thousands of photos,
    // by the place names known when the run started (named again when it
    // lands if more came meanwhile).
    struct Read
    {
        QHash<QString, PhotoInfo> photoInfo;
        QSet<QString> attempted;
        QHash<QString, QString> placeNames;
        std::vector<Trip> trips;
        QHash<QString, TripAssignment> assignments;
    };
    const CancelToken token(++m_runGeneration);
    m_photoTask = token;
    m_executor->run(
        Executor::Lane::background, this,
        [looseFiles = files, read = Read{m_photoInfo, m_photoInfoAttempted, tripPlaceNames(), {}, {}}]() mutable {
            for (const ScannedFile &file : looseFiles) {
                if (!isUnreadPhoto(file, read.attempted))
                    continue;
                read.attempted.insert(file.url);
                read.photoInfo.insert(file.url, PhotoTrips::readInfo(file.url));
            }
            read.trips = tripsOf(looseFiles, read.photoInfo);
            read.assignments = PhotoTrips::assignments(read.trips, read.placeNames);
            return std::move(read);
        },
        [this, token](Read read) {
            // Dropped whole: nothing is recorded, so the photos are read again later.
            if (token.isCancelled())
                return;
            m_photoInfoAttempted = std::move(read.attempted);
            m_photoInfo = std::move(read.photoInfo);
            if (read.placeNames == tripPlaceNames())
                setTrips(std::move(read.trips), std::move(read.assignments));
            else
                setTrips(std::move(read.trips));
            updatePlaceLookups();
        });
}

void LivePreview::recomputeTrips()
{
    setTrips(tripsOf(looseFiles(), m_photoInfo));
}

QHash<QString, QString> LivePreview::tripPlaceNames() const
{
    return m_planOptions.placeNames ? m_placeNames : QHash<QString, QString>();
}

void LivePreview::setTrips(std::vector<Trip> trips)
{
    QHash<QString, TripAssignment> assignments = PhotoTrips::assignments(trips, tripPlaceNames());
    setTrips(std::move(trips), std::move(assignments));
}

void LivePreview::setTrips(std::vector<Trip> trips, QHash<QString, TripAssignment> assignments)
{
    // Told once the trips have their folders.
    m_trips = std::move(trips);
    m_tripAssignments = std::move(assignments);
    emit tripsChanged();
    emit tripAssignmentsChanged();
    invalidate(staleAll);
}

void LivePreview::updatePlaceLookups()
{
    if (m_placeTask)
        m_placeTask->cancel();
    m_placeTask.reset();
    if (!m_planOptions.placeNames)
        return;

    std::vector<Trip> queue;
    for (const Trip &trip : m_trips) {
        if (trip.centre && !m_placeNames.contains(trip.id)
            && m_placeLookups.value(trip.id, PlaceLookup::Pending) != PlaceLookup::Failed)
            queue.push_back(trip);
    }
    if (queue.empty())
        return;
    for (const Trip &trip : queue)
        m_placeLookups.insert(trip.id, PlaceLookup::Pending);
    emit placeLookupsChanged();

    const CancelToken token(++m_runGeneration);
    m_placeTask = token;
    askNextPlace(token, std::move(queue), 0);
}

// One trip at a time; the trip folders take each new name at once.
void LivePreview::askNextPlace(CancelToken token, std::vector<Trip> queue, std::size_t next)
{
    if (token.isCancelled() || next >= queue.size() || !m_placeProvider)
        return;
    const Coordinate centre = *queue[next].centre;
    using Answer = std::optional<QString>;
    auto *watcher = new QFutureWatcher<Answer>(this);
    connect(watcher, &QFutureWatcherBase::finished, this,
            [this, watcher, token, queue = std::move(queue), next]() mutable {
                watcher->deleteLater();
                const QFuture<Answer> future = watcher->future();
                // Cancelled, or the option went off meanwhile: the trip stays pending.
                if (token.isCancelled() || !m_planOptions.placeNames)
                    return;
                const Answer answer = future.resultCount() > 0 ? future.result() : Answer();
                const QString id = queue[next].id;
                if (answer && !answer->isEmpty()) {
                    m_placeNames.insert(id, *answer);
                    m_placeLookups.insert(id, PlaceLookup::Found);
                } else {
                    m_placeLookups.insert(id, PlaceLookup::Failed);
                }
                emit placeLookupsChanged();
                recomputeTrips();
                askNextPlace(token, std::move(queue), next + 1);
            });
    watcher->setFuture(m_placeProvider->placeName(centre.latitude, centre.longitude));
}

// ---- Duplicates ----

void LivePreview::findDuplicates()
{
    // The folder's copies were cleared with its first plan.
    const CancelToken token(++m_runGeneration);
    m_duplicateTask = token;
    m_isFindingDuplicates = true;
    emit isFindingDuplicatesChanged();
    m_executor->run(
        Executor::Lane::background, this,
        [files = looseFiles(), token] { return DuplicateFinder::find(files, token); },
        [this, token](QHash<QString, QString> found) {
            // Only the very search still on record may publish.
            if (!m_duplicateTask || m_duplicateTask->generation() != token.generation() || token.isCancelled())
                return;
            m_duplicates = std::move(found);
            emit duplicatesChanged();
            m_isFindingDuplicates = false;
            emit isFindingDuplicatesChanged();
            invalidate(staleContext | stalePlan);
        });
}
