#pragma once

#include "Models/DocumentRead.h"
#include "Models/FolderScan.h"
#include "Models/NameProposal.h"
#include "Models/PhotoInfo.h"
#include "Models/PlannedChange.h"
#include "Models/Trip.h"
#include "Platform/Clock.h"
#include "Services/CancelToken.h"
#include "Services/NamingEngine.h"
#include "Services/PlanBuilder.h"
#include "Services/TypeSorter.h"
#include "State/Executor.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <memory>
#include <optional>
#include <vector>

class PlaceNameProvider;
class StyleChoice;

// The live plan of the preview for one chosen folder, with the work that
// refines it in the background: reading documents, photos and their trips,
// place names and copies. The plan follows the style choice; what a change
// makes stale is worked out again at most once per burst of changes, and
// planChanged() tells when.
//
// Background work gets copies and goes through the executor; a result that a
// newer run has superseded is dropped without touching any property.
//
// Names and sorting for every file are worked out again off the GUI thread
// when background results make them stale; the screens show the plan last
// worked out (shownPlan()) meanwhile. Reading plan() always gives the plan of
// the current state, worked out on the spot if need be.
class LivePreview final : public QObject
{
    Q_OBJECT

public:
    enum class PlaceLookup { Pending, Found, Failed };
    Q_ENUM(PlaceLookup)

    // What a change makes stale in the live plan.
    enum Stale : unsigned { staleProposals = 1, staleContext = 2, stalePlan = 4, staleAll = 7 };

    LivePreview(const StyleChoice &style, std::shared_ptr<Executor> executor, QObject *parent = nullptr);
    ~LivePreview() override;

    const Clock &clock() const { return *m_clock; }
    void setClock(const Clock &clock);
    void setPlaceProvider(std::shared_ptr<PlaceNameProvider> provider);

    const PlanOptions &planOptions() const { return m_planOptions; }
    void setPlanOptions(const PlanOptions &options);
    const std::optional<FolderScan> &organizeFolder() const { return m_organizeFolder; }
    // What the plan needs to know of the chosen folder beyond its scan.
    struct FolderFacts
    {
        QList<ScannedFile> looseFiles;
        QSet<QString> existingPaths; // relative to the folder, lowered
        QSet<QString> untrustedDates;
        QStringList existingFolders;
    };
    static FolderFacts factsOf(const FolderScan &folder);
    const QList<ScannedFile> &looseFiles() const { return facts().looseFiles; }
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
    const QSet<QString> &existingPaths() const { return facts().existingPaths; }
    const QHash<QString, QString> &duplicates() const { return m_duplicates; }
    bool isFindingDuplicates() const { return m_isFindingDuplicates; }
    const QSet<QString> &untrustedDates() const { return facts().untrustedDates; }
    const QStringList &existingFolders() const { return facts().existingFolders; }

    // Forgets the folder and everything learnt about its files (a new scan).
    void clear();
    // How the first plan of a newly chosen folder is worked out: on the spot,
    // or off the GUI thread with the folder's facts, the shown plan empty
    // until it is published (a read of the plan or the facts meanwhile works
    // them out on the spot). The reads, photos and copies start once that
    // plan is worked out, so its names get the cores that work would
    // otherwise take.
    enum class FirstPlan { here, aside };
    void selectOrganizeFolder(const FolderScan &folder, FirstPlan first = FirstPlan::here);
    // Whether the folder's first plan is still being worked out aside.
    bool isFirstPlanPending() const { return m_firstPlanPending; }
    void setIncluded(const QString &url, bool included);
    void setName(const QString &url, const QString &name);

    // `plan` and `proposals` are computed at most once per change of what
    // they depend on; reading them is cheap otherwise.
    const QList<NameProposal> &proposals() const;
    const QList<PlannedChange> &plan() const;
    // The plan last worked out and published: what the screens show. Never
    // works anything out, so reading it costs nothing on the GUI thread.
    const QList<PlannedChange> &shownPlan() const { return m_plan; }
    int plannedCount() const;
    quint64 planBuildCount() const { return m_planBuilds; }
    // Whether a change is yet to reach the shown plan.
    bool isPlanPending() const
    {
        return m_jobRunning || m_publishAfterJob || m_publishQueued || m_publishPacer.isActive();
    }
    int sortFactsBuildCount() const;
    // Marks what a change elsewhere made stale; the plan is published once
    // the current event has finished changing things. A change the user made
    // shows at once; results that stream in from background runs are
    // published at a pace.
    enum class Publish { soon, paced };
    void invalidate(unsigned what, Publish when = Publish::soon);

    // Cancels reading, photo, place-name and duplicate work.
    void cancelBackgroundRuns();

signals:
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
    void planChanged();
    void firstPlanPendingChanged();

private:
    struct PlanInputs;
    struct PlanState;
    struct PlanCaches;
    PlanInputs planInputs() const;
    static void workOutProposals(const PlanInputs &inputs, PlanCaches &caches, PlanState &state);
    static void workOutPlan(const PlanInputs &inputs, PlanCaches &caches, PlanState &state);
    void workOutHere(bool wholePlan) const;
    void startPlanJob();
    void takePlanJob(PlanState &state, quint64 changes, quint64 builds);
    void publishPlan();
    void tellPlanPublished();
    void setFirstPlanPending(bool pending);
    void startBackgroundWork();
    void updateReading();
    struct ReadQueue;
    void readNext(CancelToken token, std::shared_ptr<ReadQueue> queue);
    void loadPhotoInfo();
    void recomputeTrips();
    // With the trips' folders worked out here, or worked out with them.
    void setTrips(std::vector<Trip> trips);
    void setTrips(std::vector<Trip> trips, QHash<QString, TripAssignment> assignments);
    // The place names trip folders are named by: none while they are off.
    QHash<QString, QString> tripPlaceNames() const;
    void updatePlaceLookups();
    void askNextPlace(CancelToken token, std::vector<Trip> queue, std::size_t next);
    void findDuplicates();

    const StyleChoice &m_style;
    std::shared_ptr<Executor> m_executor;
    std::shared_ptr<PlaceNameProvider> m_placeProvider;
    const Clock *m_clock = &Clock::system();

    PlanOptions m_planOptions;
    std::optional<FolderScan> m_organizeFolder;
    // Gathered when the folder is chosen, or with its first plan worked out
    // aside; read before that plan lands, they are gathered on the spot.
    const FolderFacts &facts() const;
    mutable FolderFacts m_facts;
    mutable bool m_factsPending = false;
    quint64 m_folderChoices = 0; // tells a job's facts from a newer choice's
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
    QHash<QString, QString> m_duplicates;
    bool m_isFindingDuplicates = false;
    std::optional<CancelToken> m_duplicateTask;
    quint64 m_runGeneration = 0; // source of fresh tokens for the cancellable runs

    // The live plan, computed lazily.
    mutable unsigned m_stale = staleAll;
    mutable QList<NameProposal> m_proposals;
    mutable TypeSortContext m_typeContext;
    mutable QList<PlannedChange> m_plan;
    mutable quint64 m_planBuilds = 0;
    // Kept between builds; a plan worked out off the GUI thread holds their lock.
    std::shared_ptr<PlanCaches> m_caches;
    bool m_publishQueued = false;
    QTimer m_publishPacer; // a paced publication that is due later
    QElapsedTimer m_sincePublished;

    // The plan worked out off the GUI thread: one at a time; changes counts
    // what made the plan stale, so a result can tell whether it is current.
    quint64 m_changes = 0;
    bool m_jobRunning = false;
    bool m_publishAfterJob = false;
    bool m_userChangeDuringJob = false;
    bool m_firstPlanPending = false;
};
