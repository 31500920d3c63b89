#include "State/Session.h"

#include "Platform/PlaceNameProvider.h"
#include "Services/DuplicateFinder.h"
#include "Services/InvoiceReader.h"
#include "Services/PhotoTrips.h"

#include <QFileInfo>
#include <QFuture>
#include <QFutureWatcher>

#include <utility>
#include <vector>

// ---- Document reading ----

// The documents of one run and how far the run got. Reads run side by side,
// as many as the executor has readers for; each lands on its own.
struct Session::ReadQueue
{
    QStringList urls;
    int next = 0;    // the first document not yet started
    int running = 0; // started and not yet landed
};

void Session::updateReading()
{
    if (m_readTask)
        m_readTask->cancel();
    m_readTask.reset();
    m_isReadingText = false;
    emit isReadingTextChanged();
    if (!m_planOptions.readText)
        return;

    auto queue = std::make_shared<ReadQueue>();
    for (const ScannedFile &file : std::as_const(m_looseFiles)) {
        if ((file.kind == FileKind::invoice || file.kind == FileKind::pdf)
            && QFileInfo(file.name).suffix().toLower() == QLatin1String("pdf") && !m_readAttempted.contains(file.url))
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
void Session::readNext(CancelToken token, std::shared_ptr<ReadQueue> queue)
{
    if (token.isCancelled())
        return;
    const QString url = queue->urls.at(queue->next++);
    ++queue->running;
    m_executor->run(
        Executor::Lane::background, this, [url] { return InvoiceReader::read(url); },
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

void Session::loadPhotoInfo()
{
    if (m_photoTask)
        m_photoTask->cancel();

    QStringList queue;
    for (const ScannedFile &file : std::as_const(m_looseFiles)) {
        if (file.kind == FileKind::photo && !m_photoInfoAttempted.contains(file.url))
            queue.append(file.url);
    }
    if (queue.isEmpty()) {
        recomputeTrips();
        updatePlaceLookups();
        return;
    }

    const CancelToken token(++m_runGeneration);
    m_photoTask = token;
    m_executor->run(
        Executor::Lane::background, this,
        [queue] {
            std::vector<PhotoTrips::PhotoEntry> read;
            read.reserve(std::size_t(queue.size()));
            for (const QString &url : queue)
                read.push_back({url, PhotoTrips::readInfo(url)});
            return read;
        },
        [this, token](std::vector<PhotoTrips::PhotoEntry> read) {
            // Dropped whole: nothing is recorded, so the photos are read again later.
            if (token.isCancelled())
                return;
            for (PhotoTrips::PhotoEntry &entry : read) {
                m_photoInfoAttempted.insert(entry.path);
                m_photoInfo.insert(entry.path, entry.info);
            }
            recomputeTrips();
            updatePlaceLookups();
        });
}

void Session::recomputeTrips()
{
    std::vector<PhotoTrips::PhotoEntry> photos;
    for (const ScannedFile &file : std::as_const(m_looseFiles)) {
        if (file.kind != FileKind::photo)
            continue;
        const auto info = m_photoInfo.constFind(file.url);
        if (info != m_photoInfo.cend())
            photos.push_back({file.url, *info});
    }
    m_trips = PhotoTrips::cluster(photos);
    emit tripsChanged();
    static const QHash<QString, QString> noNames;
    m_tripAssignments = PhotoTrips::assignments(m_trips, m_planOptions.placeNames ? m_placeNames : noNames);
    emit tripAssignmentsChanged();
    invalidate(staleAll);
}

void Session::updatePlaceLookups()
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
void Session::askNextPlace(CancelToken token, std::vector<Trip> queue, std::size_t next)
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

void Session::findDuplicates()
{
    if (m_duplicateTask)
        m_duplicateTask->cancel();
    m_duplicates.clear();
    emit duplicatesChanged();
    invalidate(staleContext | stalePlan);

    const CancelToken token(++m_runGeneration);
    m_duplicateTask = token;
    m_isFindingDuplicates = true;
    emit isFindingDuplicatesChanged();
    m_executor->run(
        Executor::Lane::background, this,
        [files = m_looseFiles, token] { return DuplicateFinder::find(files, token); },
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
