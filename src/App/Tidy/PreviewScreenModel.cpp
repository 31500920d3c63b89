/*
 * Turns the session's state into the texts, flags and tables the preview binds to, and passes the
 * screen's commands back to the session. Session signals either refresh what is kept here (table
 * rows, counts, trip lines) or go on as this class's own change signals, whose getters then read
 * the session. A large plan is split on the executor: m_tablesJob keeps a second job from
 * starting, and m_tablesAsked tells whether a result is outdated. Two single-shot timers spread
 * out the read count and the trip lines.
 */
#include "App/Tidy/PreviewScreenModel.h"

#include "App/Common/CountFormat.h"
#include "App/Shell/PlatformWords.h"
#include "App/Shell/SessionWatch.h"
#include "State/Executor.h"
#include "State/Session.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

using CountFormat::counted;

// The planned count, and through it canApply(), rests on this: a ticked row whose file would stay
// as it is does not count.
bool isChanging(const PlannedChange &row)
{
    return row.isIncluded && row.changesFile();
}

// Thousands of documents are read in a few seconds: their count moves at a
// pace a person can follow, not with a new layout of its line per document.
constexpr int readCountPaceMs = 100;

// Dozens of trips land at once with the photos, and each line on screen
// costs the GUI thread its text layouts (a quarter of a millisecond): the
// lines come in a few a frame, the lines shown already changed at once.
constexpr qsizetype tripLinesPerStep = 4;
// Ten lines on an empty list show as 4, 8, then 10, with two waits of 16 ms between.
constexpr int tripLinesPaceMs = 16;

// From this many rows on, splitting the plan into the table's rows and
// comparing them with the rows on screen takes the GUI thread several
// milliseconds (far more while the reads keep every core busy): the work goes
// off it, and the table follows a moment later. The preview's screen is made
// once its first rows are there (tableReady), never with an empty table.
constexpr qsizetype rowsWorkedOutAside = 5000;

} // namespace

PreviewScreenModel::PreviewScreenModel(QObject *parent)
    : QObject(parent)
{
    // No interval is set for this timer, because readCountChanged() starts it with whatever is
    // left of the pace.
    m_readCountPace.setSingleShot(true);
    connect(&m_readCountPace, &QTimer::timeout, this, &PreviewScreenModel::tellReading);
    m_tripLinesPace.setSingleShot(true);
    m_tripLinesPace.setInterval(tripLinesPaceMs);
    connect(&m_tripLinesPace, &QTimer::timeout, this, &PreviewScreenModel::showTripLines);
}

void PreviewScreenModel::setSession(Session *session)
{
    if (!watchSession(m_session, session, this))
        return;
    // Clearing m_shown makes refreshTables() skip its "already on screen" test, as the new
    // session's build number could equal the old one's. The old value is kept to tell below
    // whether readiness was lost.
    const bool wasReady = m_shown;
    m_shown = false;
    if (session) {
        connect(session, &Session::planChanged, this, &PreviewScreenModel::refreshTables);
        connect(session, &Session::previewFilterChanged, this, &PreviewScreenModel::refreshTables);
        for (auto signal : {&Session::tripsChanged, &Session::tripAssignmentsChanged, &Session::placeLookupsChanged,
                            &Session::planOptionsChanged})
            connect(session, signal, this, &PreviewScreenModel::refreshTrips);
        for (auto signal : {&Session::organizeFolderChanged, &Session::summaryChanged})
            connect(session, signal, this, &PreviewScreenModel::folderChanged);
        // The options signal also runs refreshTrips() above, because the place names switch
        // decides what a trip's status says.
        connect(session, &Session::planOptionsChanged, this, &PreviewScreenModel::optionsChanged);
        for (auto signal : {&Session::isReadingTextChanged, &Session::readsTotalChanged})
            connect(session, signal, this, &PreviewScreenModel::tellReading);
        // Only the count takes the paced way; a start, a stop or a new total is told at once.
        connect(session, &Session::readsDoneChanged, this, &PreviewScreenModel::readCountChanged);
        connect(session, &Session::applyMessageChanged, this, &PreviewScreenModel::applyMessageChanged);
        // The folder signal is connected here a second time because canApply() depends on there
        // being a folder.
        for (auto signal : {&Session::isWorkingChanged, &Session::historyBusyChanged, &Session::organizeFolderChanged})
            connect(session, signal, this, &PreviewScreenModel::workingChanged);
    }
    // Brings tables, counts and trips up to date before the signals below make bindings read them.
    refreshTables();
    refreshTrips();
    // showTables() tells when the table becomes ready, but nothing else tells when it stops being
    // so: with no session, or with a large plan still being split.
    if (wasReady && !m_shown)
        emit tableReadyChanged();
    // The connections report later changes only, so a new session's present values have to be
    // announced by hand.
    emit sessionChanged();
    emit folderChanged();
    emit optionsChanged();
    tellReading();
    emit applyMessageChanged();
    emit workingChanged();
}

void PreviewScreenModel::tellReading()
{
    // A waiting count is covered by this signal, so its timer is dropped, and the pace starts over
    // from now.
    m_readCountPace.stop();
    m_sinceReadingTold.start();
    emit readingChanged();
}

void PreviewScreenModel::readCountChanged()
{
    // Nothing is lost by returning: the getter reads the session's count when the timer fires, so
    // the latest number is shown.
    if (m_readCountPace.isActive())
        return;
    // With 30 ms gone since the last signal the timer gets the remaining 70; with 100 or more the
    // count is told now.
    const qint64 since = m_sinceReadingTold.elapsed();
    if (since >= readCountPaceMs)
        tellReading();
    else
        m_readCountPace.start(int(readCountPaceMs - since));
}

void PreviewScreenModel::refreshTables()
{
    // An update being worked out is outdated: it is worked out again once it
    // is back.
    ++m_tablesAsked;
    // The rows may be cleared even while a job runs: its result finds m_tablesAsked raised and is
    // not applied.
    if (!m_session) {
        m_rows.setRows({});
        refreshCounts();
        return;
    }
    // If request 5 started the job and 6 and 7 ended here, the result sees 5 against 7 and asks
    // once more, with the newest plan.
    if (m_tablesJob)
        return;
    // A plan published again without a new build, under the same filter,
    // shows exactly what is on screen already.
    const QList<PlannedChange> &plan = m_session->shownPlan();
    // Build and filter are read together with the plan, so what showTables() remembers belongs to
    // the rows made from it.
    const quint64 build = m_session->planBuildCount();
    const std::optional<PreviewFilter> filter = m_session->previewFilter();
    if (m_shown && m_shownBuild == build && m_shownFilter == filter)
        return;
    // The size of the whole plan decides, not what the filter leaves: 4999 rows are done here,
    // 5000 go aside.
    if (plan.size() < rowsWorkedOutAside) {
        m_rows.setRows(PlanTableModel::sections(plan, filter));
        showTables(build, filter);
        return;
    }
    m_tablesJob = true;
    // Capturing plan by value copies the list behind the reference, and Qt's lists share their
    // data until one is changed. The job thus works on its own plan and rows and touches neither
    // the session nor m_rows.
    m_session->executor().run(
        Executor::Lane::plan, this,
        [plan, filter, shown = m_rows.rows()]() mutable {
            PlanTableModel::Update update = PlanTableModel::update(shown, PlanTableModel::sections(plan, filter));
            // The rows on screen are no longer shared when the GUI thread
            // changes them, so they are not copied whole.
            shown = {};
            return update;
        },
        [this, asked = m_tablesAsked, build, filter](PlanTableModel::Update update) {
            // Cleared before the test below, or the refreshTables() call there would return at
            // once and the table would stay outdated.
            m_tablesJob = false;
            if (asked != m_tablesAsked) {
                refreshTables();
                return;
            }
            // With equal numbers no refresh has run since the job began, so the edit still starts
            // from the rows on screen.
            m_rows.apply(std::move(update));
            showTables(build, filter);
        });
}

void PreviewScreenModel::showTables(quint64 build, const std::optional<PreviewFilter> &filter)
{
    const bool wasReady = m_shown;
    m_shown = true;
    m_shownBuild = build;
    m_shownFilter = filter;
    // The counts come after the rows and before tableReadyChanged, so a screen made on that signal
    // finds both in place.
    refreshCounts();
    if (!wasReady)
        emit tableReadyChanged();
}

void PreviewScreenModel::refreshCounts()
{
    // canApply() reads m_planned, so its old answer must be taken before the counts are replaced.
    const bool wasApplicable = canApply();
    const std::optional<PreviewFilter> filter = m_session ? m_session->previewFilter() : std::nullopt;
    // Planned and skipped cover the whole plan, whatever the filter; only matching depends on it.
    m_planned = m_session ? planCounts(m_session->shownPlan(), filter) : PlanCounts();
    const qsizetype folderFiles =
        m_session && m_session->organizeFolder() ? m_session->organizeFolder()->files.size() : 0;
    const qsizetype looseFiles = m_session ? m_session->looseFiles().size() : 0;
    m_summaryText =
        m_session ? summaryParts(m_planned, folderFiles, looseFiles).join(QStringLiteral(" \u00B7 ")) : QString();
    m_readyText = readyText(m_planned.rows);
    // hasFilter() tests this title for emptiness, so it must be empty exactly when no filter is
    // set.
    m_filterTitle = filter ? filterTitle(m_planned.matching, *filter) : QString();
    m_filterNote = filter ? filterNote(m_planned.matching) : QString();
    // The sections shown may change with the rows even when the counts don't.
    emit countsChanged();
    // canApply is announced by workingChanged, not countsChanged. When the planned count drops
    // from 3 to 0, the apply button learns of it here.
    if (canApply() != wasApplicable)
        emit workingChanged();
}

void PreviewScreenModel::refreshTrips()
{
    QList<TripListModel::Line> lines;
    if (m_session) {
        const QLocale locale;
        for (const Trip &trip : m_session->trips()) {
            // Assignments are keyed by a trip's first photo, while the place lookups below are
            // keyed by the trip's id.
            const QString first = trip.photos.isEmpty() ? QString() : trip.photos.first();
            const auto assignment = m_session->tripAssignments().constFind(first);
            const QString folder =
                assignment == m_session->tripAssignments().cend() ? QStringLiteral("Trip") : assignment->folder;
            Lookup lookup = Lookup::none;
            const auto state = m_session->placeLookups().constFind(trip.id);
            // A trip with no entry keeps Lookup::none, which adds nothing to its line.
            if (state != m_session->placeLookups().cend()) {
                switch (*state) {
                case Session::PlaceLookup::Pending: lookup = Lookup::pending; break;
                case Session::PlaceLookup::Found: lookup = Lookup::found; break;
                case Session::PlaceLookup::Failed: lookup = Lookup::failed; break;
                }
            }
            lines.append({trip.id, folder,
                          tripDetail(trip, tripDates(trip, locale),
                                     tripStatus(trip, m_session->planOptions().placeNames, lookup))});
        }
    }
    m_tripLines = std::move(lines);
    showTripLines();
}

void PreviewScreenModel::showTripLines()
{
    // Growth is held to four lines a step, but shrinking is immediate: with 8 shown and 3 left,
    // the minimum is 3.
    const qsizetype shown = std::min(m_tripLines.size(), qsizetype(m_trips.count()) + tripLinesPerStep);
    const bool had = hasTrips();
    // The lines are taken from the start of the new list, so those already on screen get their new
    // text in this same step.
    m_trips.setLines(m_tripLines.first(shown));
    if (shown < m_tripLines.size())
        m_tripLinesPace.start();
    else
        m_tripLinesPace.stop();
    // hasTrips only changes between no lines and some, so the later steps of a growing list stay
    // silent.
    if (hasTrips() != had)
        emit tripsChanged();
}

// ---- Folder chip ----

bool PreviewScreenModel::hasFolder() const
{
    return m_session && m_session->organizeFolder();
}

QString PreviewScreenModel::folderName() const
{
    return hasFolder() ? QFileInfo(m_session->organizeFolder()->url).fileName() : QString();
}

QString PreviewScreenModel::folderPath() const
{
    return hasFolder() ? homeShortened(m_session->organizeFolder()->url, QDir::homePath()) : QString();
}

bool PreviewScreenModel::canChooseFolder() const
{
    // A single folder leaves nothing to choose between.
    return m_session && m_session->summary() && m_session->summary()->folders.size() > 1;
}

QStringList PreviewScreenModel::folderChoices() const
{
    QStringList names;
    if (m_session && m_session->summary()) {
        // The names keep the summary's folder order, because chooseFolder() uses the position in
        // this list as its index.
        for (const FolderScan &folder : m_session->summary()->folders)
            names.append(QFileInfo(folder.url).fileName());
    }
    return names;
}

// ---- Options ----

bool PreviewScreenModel::rename() const { return m_session && m_session->planOptions().rename; }
void PreviewScreenModel::setRename(bool on) { setOption(&PlanOptions::rename, on); }
bool PreviewScreenModel::sort() const { return m_session && m_session->planOptions().sort; }
void PreviewScreenModel::setSort(bool on) { setOption(&PlanOptions::sort, on); }
bool PreviewScreenModel::readText() const { return m_session && m_session->planOptions().readText; }
void PreviewScreenModel::setReadText(bool on) { setOption(&PlanOptions::readText, on); }
bool PreviewScreenModel::placeNames() const { return m_session && m_session->planOptions().placeNames; }
void PreviewScreenModel::setPlaceNames(bool on) { setOption(&PlanOptions::placeNames, on); }

void PreviewScreenModel::setOption(bool PlanOptions::*member, bool on)
{
    // Setting the value already held ends here, so a switch that writes back what it has just read
    // causes no new plan options.
    if (!m_session || m_session->planOptions().*member == on)
        return;
    // The session takes the options as a whole, so one flag is changed in a copy and the others go
    // back as they were.
    PlanOptions options = m_session->planOptions();
    options.*member = on;
    m_session->setPlanOptions(options);
}

bool PreviewScreenModel::isReadingText() const
{
    return m_session && m_session->isReadingText();
}

QString PreviewScreenModel::readingText() const
{
    if (!m_session)
        return {};
    return PreviewWords::readingDocuments() + QString::number(m_session->readsDone()) + QStringLiteral(" of ")
        + QString::number(m_session->readsTotal());
}

// ---- Summary, filter and tables ----

bool PreviewScreenModel::hasApplyMessage() const
{
    return m_session && m_session->applyMessage();
}

QString PreviewScreenModel::applyMessage() const
{
    // The message is optional and may only be dereferenced after hasApplyMessage() has said yes.
    return hasApplyMessage() ? *m_session->applyMessage() : QString();
}

QString PreviewScreenModel::tableTitle() const
{
    // The title sets this table apart from the check section, so it is left out when there is
    // none.
    return showCheckSection() ? QStringLiteral("Everything else") : QString();
}

// ---- Apply ----

bool PreviewScreenModel::isWorking() const
{
    return m_session && m_session->isWorking();
}

// Relies on m_planned, so the answer follows the plan only as of the last refreshCounts(). The
// session is tested first because the later conditions read through it.
bool PreviewScreenModel::canApply() const
{
    // An undo from History moves files too: no apply starts beside it.
    return m_session && m_session->organizeFolder() && m_planned.planned > 0 && !m_session->isWorking()
        && !m_session->historyBusy();
}

QString PreviewScreenModel::confirmTitle() const
{
    return applyTitle() + QLatin1Char('?');
}

QString PreviewScreenModel::confirmMessage() const
{
    return QStringLiteral("Nothing is deleted or replaced, and you can undo the whole cleanup in one click.");
}

void PreviewScreenModel::setIncluded(const QString &url, bool included)
{
    if (m_session)
        m_session->setIncluded(url, included);
}

QString PreviewScreenModel::setName(const QString &url, const QString &name)
{
    if (!m_session)
        return name;
    // The name is stored before the plan is read, so that the row found below carries the name as
    // the session made it. A file missing from the plan gives the typed name back.
    m_session->setName(url, name);
    const QList<PlannedChange> &plan = m_session->plan();
    const auto row = std::find_if(plan.cbegin(), plan.cend(), [&](const PlannedChange &c) { return c.file.url == url; });
    return row == plan.cend() ? name : row->newName;
}

void PreviewScreenModel::chooseFolder(int index)
{
    // The index comes from the screen and may be negative or belong to an older, longer list; both
    // are ignored.
    if (!m_session || !m_session->summary() || index < 0 || index >= m_session->summary()->folders.size())
        return;
    m_session->selectOrganizeFolder(m_session->summary()->folders.at(index));
}

void PreviewScreenModel::showAllFiles()
{
    if (m_session)
        m_session->setPreviewFilter(std::nullopt);
}

void PreviewScreenModel::back()
{
    if (m_session)
        m_session->setStep(Session::Step::Setup);
}

void PreviewScreenModel::apply()
{
    // Asked again here, since work may have started or the plan changed while the confirmation was
    // open.
    if (canApply())
        m_session->applyPlan();
}

// ---- Texts ----

QStringList PreviewScreenModel::summaryParts(const QList<PlannedChange> &plan, qsizetype folderFiles,
                                             qsizetype looseFiles)
{
    // The filter only affects the matching count, which the summary does not use, so none is
    // passed.
    return summaryParts(planCounts(plan, std::nullopt), folderFiles, looseFiles);
}

PreviewScreenModel::PlanCounts PreviewScreenModel::planCounts(const QList<PlannedChange> &plan,
                                                              const std::optional<PreviewFilter> &filter)
{
    PlanCounts counts;
    counts.rows = int(plan.size());
    for (const PlannedChange &row : plan) {
        // Each condition adds 0 or 1. One ticked row that changes its file, one ticked row that
        // does not and one unticked row give rows 3, planned 1, skipped 1, so planned and skipped
        // need not add up to rows.
        counts.planned += isChanging(row);
        counts.skipped += !row.isIncluded;
        counts.matching += filter && filter->selects(row.file);
    }
    return counts;
}

QStringList PreviewScreenModel::summaryParts(const PlanCounts &counts, qsizetype folderFiles, qsizetype looseFiles)
{
    QStringList parts{counted(counts.planned, "change") + QStringLiteral(" planned")};
    if (counts.skipped > 0)
        parts.append(QString::number(counts.skipped) + QStringLiteral(" skipped"));
    // With 10 files in the folder and 7 of them loose, 3 are reported as left alone. Equal or
    // smaller numbers drop the part, so it never shows zero or a negative count.
    if (folderFiles > looseFiles)
        parts.append(counted(folderFiles - looseFiles, "file") + QStringLiteral(" already in folders left alone"));
    return parts;
}

int PreviewScreenModel::matchingCount(const QList<PlannedChange> &plan, const PreviewFilter &filter)
{
    return planCounts(plan, filter).matching;
}

QString PreviewScreenModel::filterTitle(int count, const PreviewFilter &filter)
{
    return QStringLiteral("Showing ") + counted(count, "file") + QStringLiteral(": ") + filter.title();
}

QString PreviewScreenModel::filterNote(int count)
{
    return count != 0
        ? QStringLiteral("This only narrows the list. The cleanup still includes every ticked file, shown or not.")
        : QStringLiteral("None of the files Nimbrel would change match this. The cleanup itself is unchanged.");
}

QString PreviewScreenModel::applyTitle(int planned)
{
    return QStringLiteral("Rename & sort ") + counted(planned, "file");
}

QString PreviewScreenModel::readyText(qsizetype rows)
{
    return counted(rows, "file") + QStringLiteral(" ready");
}

QString PreviewScreenModel::tripDates(const Trip &trip, const QLocale &locale)
{
    // Times are turned to local time first, so the day is the one on the user's clock.
    const QString start = locale.toString(trip.start.toLocalTime(), QStringLiteral("d MMM"));
    const QString end = locale.toString(trip.end.toLocalTime(), QStringLiteral("d MMM"));
    // The day texts are compared, not the times: 09:00 and 17:00 on 4 May give just "4 May", while
    // an end on 7 May gives "4 May to 7 May".
    return start == end ? start : start + QStringLiteral(" to ") + end;
}

QString PreviewScreenModel::tripStatus(const Trip &trip, bool placeNames, Lookup lookup)
{
    // Order matters: with place names off nothing is said, and a trip without a centre says so
    // whatever its lookup state.
    if (!placeNames)
        return {};
    if (!trip.centre)
        return QStringLiteral(" \u00B7 no location in these photos");
    switch (lookup) {
    // Each status brings its own leading separator, because tripDetail() appends it directly and
    // an empty one must leave no dot behind.
    case Lookup::pending: return QStringLiteral(" \u00B7 looking up the place\u2026");
    case Lookup::found: return QStringLiteral(" \u00B7 place found");
    case Lookup::failed: return QStringLiteral(" \u00B7 couldn\u2019t find a place, so the date name is used");
    case Lookup::none: break;
    }
    return {};
}

QString PreviewScreenModel::tripDetail(const Trip &trip, const QString &dates, const QString &status)
{
    return counted(trip.photos.size(), "photo") + QStringLiteral(" \u00B7 ") + dates + status;
}

QString PreviewScreenModel::homeShortened(const QString &path, const QString &home)
{
    // Both paths are cleaned so that a trailing slash or a doubled one does not spoil the
    // comparison.
    const QString clean = QDir::cleanPath(path);
    const QString base = QDir::cleanPath(home);
    // With an empty base the prefix tested below would be "/", and every absolute path would gain
    // a "~".
    if (base.isEmpty() || base == QStringLiteral("/"))
        return clean;
    if (clean == base)
        return QStringLiteral("~");
    // The added slash keeps "/home/user2/x" from passing as part of "/home/user". The cut is made
    // at the base's length without it, so "/home/user/Photos" becomes "~/Photos".
    if (clean.startsWith(base + QLatin1Char('/')))
        return QStringLiteral("~") + clean.mid(base.size());
    return clean;
}
