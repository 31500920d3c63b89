/*
 * Stands between the session and the preview screen. Getters read the session afresh each time,
 * and the user's actions are passed back to it, so a change returns to the screen through the
 * session's signals. Only the table rows and the trip lines are kept here, each rebuilt by its own
 * refresh function when something it is made from changes. The static functions at the end build
 * the texts from plain values and never touch the session. Without a session the actions do
 * nothing and the empty state shows.
 */
#include "App/PreviewScreenModel.h"

#include "App/PlatformWords.h"
#include "State/Session.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Makes the plural by adding an s, so it suits only nouns that form it that way: 1 gives "1 file",
// 0 gives "0 files".
QString counted(qsizetype n, const char *noun)
{
    return QString::number(n) + QLatin1Char(' ') + QString::fromUtf8(noun) + (n == 1 ? QString() : QStringLiteral("s"));
}

// A ticked row whose file would stay as it is doesn't count as a change.
bool isChanging(const PlannedChange &row)
{
    return row.isIncluded && row.changesFile();
}

} // namespace

PreviewScreenModel::PreviewScreenModel(QObject *parent)
    : QObject(parent)
{
}

void PreviewScreenModel::setSession(Session *session)
{
    if (m_session == session)
        return;
    // Cuts every connection from the old session, which may live on and would otherwise keep
    // refreshing this screen.
    if (m_session)
        disconnect(m_session, nullptr, this, nullptr);
    m_session = session;
    if (session) {
        // The tables follow the plan and the filter; everything else is read
        // again on any change the screen shows.
        connect(session, &Session::planChanged, this, &PreviewScreenModel::refreshTables);
        connect(session, &Session::previewFilterChanged, this, &PreviewScreenModel::refreshTables);
        // The options are in this list and in the next one: the trip lines show a lookup status
        // only while place names are on, and the switches themselves read the options.
        for (auto signal : {&Session::tripsChanged, &Session::tripAssignmentsChanged, &Session::placeLookupsChanged,
                            &Session::planOptionsChanged})
            connect(session, signal, this, &PreviewScreenModel::refreshTrips);
        for (auto signal :
             {&Session::organizeFolderChanged, &Session::summaryChanged, &Session::planOptionsChanged,
              &Session::isReadingTextChanged, &Session::readsDoneChanged, &Session::readsTotalChanged,
              &Session::applyMessageChanged, &Session::isWorkingChanged, &Session::historyBusyChanged})
            connect(session, signal, this, &PreviewScreenModel::changed);
    }
    // Runs for a null session too, which empties both lists before the screen hears of the switch.
    refreshTables();
    refreshTrips();
    emit sessionChanged();
}

void PreviewScreenModel::refreshTables()
{
    m_rows.setRows(m_session ? PlanTableModel::sections(m_session->plan(), m_session->previewFilter())
                             : QList<PlanTableModel::Row>());
    // Needed besides the table's own signals, because the summary, the filter texts and the empty
    // state are also read from the plan.
    emit changed();
}

void PreviewScreenModel::refreshTrips()
{
    QList<TripListModel::Line> lines;
    if (m_session) {
        const QLocale locale;
        for (const Trip &trip : m_session->trips()) {
            // Assignments are looked up by photo and not by trip, and the first photo stands for
            // the whole trip.
            const QString first = trip.photos.isEmpty() ? QString() : trip.photos.first();
            const auto assignment = m_session->tripAssignments().constFind(first);
            const QString folder =
                assignment == m_session->tripAssignments().cend() ? QStringLiteral("Trip") : assignment->folder;
            // Stays none when no lookup is on record, which shows no status at all, unlike a
            // lookup that failed.
            Lookup lookup = Lookup::none;
            const auto state = m_session->placeLookups().constFind(trip.id);
            if (state != m_session->placeLookups().cend()) {
                // The session's states are turned into this class's own, so tripStatus() can work
                // without a session.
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
    m_trips.setLines(std::move(lines));
}

// ---- Folder chip ----

bool PreviewScreenModel::hasFolder() const
{
    // The folder getters below ask this first, as they may look into the folder only when there is
    // one.
    return m_session && m_session->organizeFolder();
}

QString PreviewScreenModel::folderName() const
{
    // Takes the part after the last slash, so "/data/Downloads" gives "Downloads". A path that
    // ends in a slash would give an empty name.
    return hasFolder() ? QFileInfo(m_session->organizeFolder()->url).fileName() : QString();
}

QString PreviewScreenModel::folderPath() const
{
    return hasFolder() ? homeShortened(m_session->organizeFolder()->url, QDir::homePath()) : QString();
}

QString PreviewScreenModel::readyText() const
{
    return readyText(m_session ? m_session->plan().size() : 0);
}

bool PreviewScreenModel::canChooseFolder() const
{
    // With a single folder there is nothing to choose between.
    return m_session && m_session->summary() && m_session->summary()->folders.size() > 1;
}

QStringList PreviewScreenModel::folderChoices() const
{
    QStringList names;
    if (m_session && m_session->summary()) {
        // Keeps the summary's order, because chooseFolder() takes a position in this list as the
        // position in the summary.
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

// All the switches go through here, each naming its flag by a member pointer. The options are
// copied, one flag is changed and the whole set is handed back, so the other flags keep their
// values. Setting a flag to the value it has stops early and doesn't bother the session.
void PreviewScreenModel::setOption(bool PlanOptions::*member, bool on)
{
    if (!m_session || m_session->planOptions().*member == on)
        return;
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
    return hasApplyMessage() ? *m_session->applyMessage() : QString();
}

QString PreviewScreenModel::summaryText() const
{
    if (!m_session)
        return {};
    // Without a folder this is 0, which can't exceed the loose files, so the part about files left
    // alone drops out of the summary.
    const qsizetype folderFiles = m_session->organizeFolder() ? m_session->organizeFolder()->files.size() : 0;
    return summaryParts(m_session->plan(), folderFiles, m_session->looseFiles().size())
        .join(QStringLiteral(" \u00B7 "));
}

bool PreviewScreenModel::hasFilter() const
{
    return m_session && m_session->previewFilter();
}

QString PreviewScreenModel::filterTitle() const
{
    if (!hasFilter())
        return {};
    const PreviewFilter &filter = *m_session->previewFilter();
    // Counts over the whole plan with the same test that sections() uses, so the number agrees
    // with the rows shown.
    return filterTitle(matchingCount(m_session->plan(), filter), filter);
}

QString PreviewScreenModel::filterNote() const
{
    return hasFilter() ? filterNote(matchingCount(m_session->plan(), *m_session->previewFilter())) : QString();
}

bool PreviewScreenModel::showEmptyState() const
{
    return !m_session || m_session->plan().isEmpty();
}

QString PreviewScreenModel::tableTitle() const
{
    // The title only serves to set this table apart from the check section, so it is empty when
    // that section isn't shown.
    return showCheckSection() ? QStringLiteral("Everything else") : QString();
}

// ---- Apply ----

bool PreviewScreenModel::isWorking() const
{
    return m_session && m_session->isWorking();
}

// Needs a folder, at least one planned change and no other work under way. The screen can use it
// for the button, and apply() asks it again.
bool PreviewScreenModel::canApply() const
{
    // An undo from History moves files too: no apply starts beside it.
    return m_session && m_session->organizeFolder() && m_session->plannedCount() > 0 && !m_session->isWorking()
        && !m_session->historyBusy();
}

QString PreviewScreenModel::applyTitle() const
{
    return applyTitle(m_session ? m_session->plannedCount() : 0);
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

void PreviewScreenModel::setName(const QString &url, const QString &name)
{
    if (m_session)
        m_session->setName(url, name);
}

void PreviewScreenModel::chooseFolder(int index)
{
    // The summary may have changed since the list of choices was read, so the position is tested
    // against the current folders before it is used.
    if (!m_session || !m_session->summary() || index < 0 || index >= m_session->summary()->folders.size())
        return;
    m_session->selectOrganizeFolder(m_session->summary()->folders.at(index));
}

void PreviewScreenModel::showAllFiles()
{
    // Only the view widens: the filter never decided which files the cleanup takes.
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
    // Asked again at the last moment, since work may have started or the plan emptied while the
    // question was on screen.
    if (canApply())
        m_session->applyPlan();
}

// ---- Texts ----

QStringList PreviewScreenModel::summaryParts(const QList<PlannedChange> &plan, qsizetype folderFiles,
                                             qsizetype looseFiles)
{
    qsizetype changes = 0;
    qsizetype skipped = 0;
    for (const PlannedChange &row : plan) {
        // A bool adds 0 or 1. Of five rows with one unticked and three of the others changing, the
        // text says "3 changes planned" and "1 skipped"; the ticked row that stays as it is
        // appears in neither.
        changes += isChanging(row);
        skipped += !row.isIncluded;
    }
    QStringList parts{counted(changes, "change") + QStringLiteral(" planned")};
    if (skipped > 0)
        parts.append(QString::number(skipped) + QStringLiteral(" skipped"));
    // With 10 files in the folder and 7 of them loose, 3 are reported as left alone. The
    // comparison hides the part at zero and also keeps a negative number from showing.
    if (folderFiles > looseFiles)
        parts.append(counted(folderFiles - looseFiles, "file") + QStringLiteral(" already in folders left alone"));
    return parts;
}

int PreviewScreenModel::matchingCount(const QList<PlannedChange> &plan, const PreviewFilter &filter)
{
    // Unticked rows count too, because the table lists them as well.
    return int(std::count_if(plan.cbegin(), plan.cend(),
                             [&](const PlannedChange &row) { return filter.selects(row.file); }));
}

QString PreviewScreenModel::filterTitle(int count, const PreviewFilter &filter)
{
    return QStringLiteral("Showing ") + counted(count, "file") + QStringLiteral(": ") + filter.title();
}

QString PreviewScreenModel::filterNote(int count)
{
    // An empty result gets its own text, so that an empty table isn't taken for an empty cleanup.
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
    // Turned to local time before the day is taken, because a photo from near midnight can fall on
    // another day in UTC.
    const QString start = locale.toString(trip.start.toLocalTime(), QStringLiteral("d MMM"));
    const QString end = locale.toString(trip.end.toLocalTime(), QStringLiteral("d MMM"));
    // The written days are compared and not the times, so a trip within one day reads "3 May" and
    // a longer one "3 May to 5 May".
    return start == end ? start : start + QStringLiteral(" to ") + end;
}

QString PreviewScreenModel::tripStatus(const Trip &trip, bool placeNames, Lookup lookup)
{
    // The order matters: with place names off nothing is said at all, not even that the location
    // is missing.
    if (!placeNames)
        return {};
    // Tested before the lookup state, since a trip without a centre has no point to look up.
    if (!trip.centre)
        return QStringLiteral(" \u00B7 no location in these photos");
    // Each text brings its own separator, because tripDetail() joins the status straight on and an
    // empty one must leave no trailing dot.
    switch (lookup) {
    case Lookup::pending: return QStringLiteral(" \u00B7 looking up the place\u2026");
    case Lookup::found: return QStringLiteral(" \u00B7 place found");
    case Lookup::failed: return QStringLiteral(" \u00B7 couldn\u2019t find a place, so the date name is used");
    case Lookup::none: break;
    }
    return {};
}

QString PreviewScreenModel::tripDetail(const Trip &trip, const QString &dates, const QString &status)
{
    // Twelve photos with a found place read "12 photos · 3 May to 5 May · place found".
    return counted(trip.photos.size(), "photo") + QStringLiteral(" \u00B7 ") + dates + status;
}

QString PreviewScreenModel::homeShortened(const QString &path, const QString &home)
{
    // Both paths are cleaned first, so a doubled or trailing slash doesn't spoil the comparisons
    // below.
    const QString clean = QDir::cleanPath(path);
    const QString base = QDir::cleanPath(home);
    // An empty home would match every absolute path through the slash added below, and a root home
    // would turn "/" into "~", so neither is shortened.
    if (base.isEmpty() || base == QStringLiteral("/"))
        return clean;
    if (clean == base)
        return QStringLiteral("~");
    // The added slash keeps the match to whole folder names: with the home "/home/a", "/home/ab/x"
    // stays as it is. The cut leaves the slash in place, so "/home/a/Docs" becomes "~/Docs".
    if (clean.startsWith(base + QLatin1Char('/')))
        return QStringLiteral("~") + clean.mid(base.size());
    return clean;
}
