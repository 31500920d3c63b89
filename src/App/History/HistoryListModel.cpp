/*
 * Turns a session's undo history into a searchable list of cleanup cards for QML. historyChanged
 * builds m_cards from the session, and refresh matches them against the search term, either at
 * once or on the thread pool; both ways end in show, which updates m_rows and tells the views.
 * data joins a row with its card through m_cardIndex. Each card's files sit in a HistoryFileRows
 * of their own, made when first asked for and kept current by syncFileRows. Generation counters
 * keep overtaken background results off the list.
 */
#include "App/History/HistoryListModel.h"

#include "App/Common/KeyedRuns.h"

#include "App/Shell/AppModels.h"
#include "App/History/HistoryText.h"
#include "App/Shell/SessionWatch.h"
#include "Platform/FileRevealer.h"

#include <QFutureWatcher>
#include <QQmlEngine>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <numeric>

namespace {

// Creating a directory moves no file, so five actions of which one is createDirectory count as 4.
int fileStepCount(const QList<UndoAction> &actions)
{
    return int(std::count_if(actions.begin(), actions.end(),
                             [](const UndoAction &a) { return a.kind != UndoAction::Kind::createDirectory; }));
}

// QUuid reads the text back without its braces, so the methods that take an id as a string can
// parse what IdRole gave out.
QString idText(const QUuid &id)
{
    return id.toString(QUuid::WithoutBraces);
}

}

HistoryListModel::HistoryListModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

HistoryListModel::~HistoryListModel() = default;

// The signals only tell of later changes, so historyChanged is called once by hand to load what
// the session already holds. Without a session it empties the list. Both busy signals share one
// slot because the undo button depends on both states.
void HistoryListModel::setSession(Session *session)
{
    if (!watchSession(m_session, session, this))
        return;
    if (session) {
        connect(session, &Session::historyChanged, this, &HistoryListModel::historyChanged);
        connect(session, &Session::historyBlockersChanged, this, &HistoryListModel::blockersChanged);
        connect(session, &Session::historyResultsChanged, this, &HistoryListModel::resultsChanged);
        connect(session, &Session::historyBusyChanged, this, &HistoryListModel::busyChanged);
        connect(session, &Session::isWorkingChanged, this, &HistoryListModel::busyChanged);
    }
    historyChanged();
    emit sessionChanged();
}

// Only the address is kept and data reads through it later, so the clock must outlive its use
// here.
void HistoryListModel::setClock(const Clock &clock)
{
    m_clock = &clock;
    emitAllChanged({DateLineRole, UndoneLineRole});
}

void HistoryListModel::setQuery(const QString &query)
{
    if (query == m_query)
        return;
    m_query = query;
    const QString term = HistoryText::term(query);
    // Two queries can give the same term. The text is then still announced as changed, but the
    // cards aren't matched again.
    const bool termChanged = term != m_term;
    m_term = term;
    emit queryChanged();
    if (termChanged)
        refresh({});
}

QString HistoryListModel::noMatchTitle() const
{
    return noMatch() ? HistoryText::noMatchTitle(m_term) : QString();
}

QString HistoryListModel::resultLine() const
{
    return searching() && !m_rows.isEmpty() ? HistoryText::resultLine(m_matchCount, m_rows.size()) : QString();
}

void HistoryListModel::historyChanged()
{
    const QList<UndoBatch> history = m_session ? m_session->history() : QList<UndoBatch>();
    QList<Card> cards;
    cards.reserve(history.size());
    QHash<QUuid, qsizetype> index;
    QSet<QUuid> changed;
    for (const UndoBatch &batch : history) {
        // If an id comes twice, the first batch wins: m_cardIndex can point to only one card per
        // id.
        if (index.contains(batch.id))
            continue;
        // Points into the old m_cards, which must therefore stay untouched until the loop is done.
        const Card *old = cardOf(batch.id);
        if (old && old->batch == batch) {
            // The copy brings its name table along, so an unchanged cleanup isn't folded again.
            cards.append(*old);
        } else {
            Card card;
            card.batch = batch;
            card.records = HistoryText::records(batch);
            // A batch can change while its file records stay the same; the name table depends on
            // the records alone and is carried over.
            if (old && old->records == card.records)
                card.names = old->names;
            card.remainingRecords = fileStepCount(batch.actions);
            cards.append(std::move(card));
            changed.insert(batch.id);
        }
        Card &card = cards.last();
        card.blockers = m_session->historyBlockers().value(batch.id);
        const auto result = m_session->historyResults().constFind(batch.id);
        card.result = result == m_session->historyResults().constEnd() ? std::nullopt : std::optional(*result);
        // The batch may be equal while its blockers or result are not, so these are compared apart
        // from it.
        if (old && (old->blockers != card.blockers || old->result != card.result))
            changed.insert(batch.id);
        index.insert(batch.id, cards.size() - 1);
    }
    // The index holds positions in m_cards, so the two are replaced together.
    m_cards = std::move(cards);
    m_cardIndex = std::move(index);
    // File rows of cleanups that left the history are dropped here. deleteLater keeps each object
    // alive until control is back in the event loop, as a view may still be using it while refresh
    // removes its row.
    for (auto it = m_fileRows.begin(); it != m_fileRows.end();) {
        if (m_cardIndex.contains(it.key())) {
            ++it;
        } else {
            (*it)->deleteLater();
            it = m_fileRows.erase(it);
        }
    }
    // refresh comes first because an in-place search builds the tables it needs; prepareNames then
    // gathers only the cards that still have none.
    refresh(changed);
    prepareNames();
}

void HistoryListModel::prepareNames()
{
    // Folding a long history's names takes longer than a frame: it happens
    // on the pool, and lands only if the history hasn't changed meanwhile.
    QList<std::pair<QUuid, QList<UndoFileRecord>>> missing;
    for (const Card &card : std::as_const(m_cards)) {
        if (!card.names)
            missing.append({card.batch.id, card.records});
    }
    // Counted up before the early return, so a run started for an earlier history is dropped even
    // when no table is missing now.
    const quint64 generation = ++m_namesGeneration;
    if (missing.isEmpty())
        return;
    using Tables = QHash<QUuid, std::shared_ptr<const HistoryText::NameTable>>;
    // The watcher goes with the model, so a late result lands nowhere.
    auto *watcher = new QFutureWatcher<Tables>(this);
    // Connected before setFuture, so that even a run that ends at once is noticed. The watcher is
    // freed on both paths, whether its result is used or not.
    connect(watcher, &QFutureWatcher<Tables>::finished, this, [this, watcher, generation] {
        watcher->deleteLater();
        if (generation != m_namesGeneration)
            return;
        const Tables tables = watcher->result();
        for (Card &card : m_cards) {
            // A search may have given the card its table in the meantime; that one is kept.
            if (!card.names)
                card.names = tables.value(card.batch.id);
        }
    });
    // The worker gets its own copy of the list and never touches m_cards, which belongs to the
    // model's thread.
    watcher->setFuture(QtConcurrent::run([missing] {
        Tables tables;
        for (const auto &[id, records] : missing)
            tables.insert(id, std::make_shared<const HistoryText::NameTable>(records));
        return tables;
    }));
}

// Copies the session's blockers into the cards and refreshes only if one differs. A cleanup the
// session has no entry for gets an empty list.
void HistoryListModel::blockersChanged()
{
    if (!m_session)
        return;
    QSet<QUuid> changed;
    for (Card &card : m_cards) {
        QStringList blockers = m_session->historyBlockers().value(card.batch.id);
        if (blockers != card.blockers) {
            card.blockers = std::move(blockers);
            changed.insert(card.batch.id);
        }
    }
    if (!changed.isEmpty())
        refresh(changed);
}

// Works like blockersChanged, but a missing entry becomes nullopt, so a result that was taken away
// counts as a change too.
void HistoryListModel::resultsChanged()
{
    if (!m_session)
        return;
    QSet<QUuid> changed;
    for (Card &card : m_cards) {
        const auto found = m_session->historyResults().constFind(card.batch.id);
        std::optional<UndoResult> result =
            found == m_session->historyResults().constEnd() ? std::nullopt : std::optional(*found);
        if (result != card.result) {
            card.result = std::move(result);
            changed.insert(card.batch.id);
        }
    }
    if (!changed.isEmpty())
        refresh(changed);
}

// data asks the session for the busy state each time, so no card needs updating and the signal is
// enough.
void HistoryListModel::busyChanged()
{
    emitAllChanged({UndoEnabledRole, BusyRole});
}

void HistoryListModel::emitAllChanged(const QList<int> &roles)
{
    // Without rows there is no valid index to name, and the last row would be -1.
    if (!m_rows.isEmpty())
        emit dataChanged(index(0), index(int(m_rows.size()) - 1), roles);
}

// The pointer leads into m_cards and is good only until that list is next rebuilt. It is null for
// an unknown id.
const HistoryListModel::Card *HistoryListModel::cardOf(const QUuid &id) const
{
    const auto found = m_cardIndex.constFind(id);
    return found == m_cardIndex.constEnd() ? nullptr : &m_cards.at(*found);
}

void HistoryListModel::refresh(const QSet<QUuid> &changed)
{
    // Changes pile up here until show takes them. If a background match is overtaken, the cards it
    // was to report are still reported by the one that replaces it.
    m_pendingChanges.unite(changed);
    // A match still on its way lands nowhere.
    const quint64 generation = ++m_matchGeneration;
    // The cost of a search follows the files, not the cards: cards with 40, 0 and 200 records
    // count as 240 against the limit. Without a term there is nothing to match, and the work is
    // done in place.
    const qsizetype records = std::accumulate(m_cards.cbegin(), m_cards.cend(), qsizetype(0),
                                              [](qsizetype n, const Card &card) { return n + card.records.size(); });
    if (!m_term.isEmpty() && records > m_matchInPlaceLimit) {
        matchInBackground(generation);
        return;
    }
    // A match that was running has just lost its generation and won't clear this flag itself.
    m_matchPending = false;

    // What the search shows now, in history order.
    QList<Row> next;
    next.reserve(m_cards.size());
    qsizetype matchCount = 0;
    const QString foldedTerm = HistoryText::folded(m_term);
    for (const Card &card : std::as_const(m_cards)) {
        Row row{card.batch.id, {}};
        if (!m_term.isEmpty()) {
            // The table stays on the card, so the next term only has to be matched.
            if (!card.names)
                card.names = std::make_shared<const HistoryText::NameTable>(card.records);
            row.matches = card.names->matching(foldedTerm);
            // During a search a card without a matching file gets no row. Without a term every
            // card gets one, with empty matches.
            if (row.matches.isEmpty())
                continue;
            matchCount += row.matches.size();
        }
        next.append(std::move(row));
    }
    show(std::move(next), matchCount);
}

void HistoryListModel::matchInBackground(quint64 generation)
{
    // Searching a long history takes longer than a frame: it runs on the
    // pool, folding the names it doesn't have yet, and the list shows what it
    // showed until the result lands.
    m_matchPending = true;
    struct Match
    {
        QUuid id;
        QList<UndoFileRecord> records; // only where the card had no table yet
        std::shared_ptr<const HistoryText::NameTable> names;
        QList<int> matches;
    };
    QList<Match> cards;
    cards.reserve(m_cards.size());
    // The name tables are const and shared, so the pool can read them while the cards keep using
    // them. Records go along only where a table has to be built.
    for (const Card &card : std::as_const(m_cards))
        cards.append({card.batch.id, card.names ? QList<UndoFileRecord>() : card.records, card.names, {}});
    auto *watcher = new QFutureWatcher<QList<Match>>(this);
    connect(watcher, &QFutureWatcher<QList<Match>>::finished, this, [this, watcher, generation] {
        watcher->deleteLater();
        const QList<Match> found = watcher->result();
        // The tables don't depend on the term: a search that a newer one
        // replaced still leaves them for the next, so typing folds each
        // card's names once.
        for (const Match &match : found) {
            const auto at = m_cardIndex.constFind(match.id);
            if (at == m_cardIndex.cend())
                continue;
            Card &card = m_cards[*at];
            // The card may have been rebuilt since the match began, so its records must equal
            // those the table was made from. If the match already had a table, its records are
            // empty and don't equal those of a card with files.
            if (!card.names && card.records == match.records)
                card.names = match.names;
        }
        if (generation != m_matchGeneration)
            return;
        m_matchPending = false;
        QList<Row> next;
        qsizetype matchCount = 0;
        // found has the order m_cards had at the start. A history change calls refresh and raises
        // the generation, so at this point that is still the current order.
        for (const Match &match : found) {
            if (match.matches.isEmpty())
                continue;
            matchCount += match.matches.size();
            next.append({match.id, match.matches});
        }
        show(std::move(next), matchCount);
    });
    // The term is folded before the run starts and passed by value, so later typing can't alter
    // it. The lambda is mutable because it fills in its own copy of the cards and returns it.
    watcher->setFuture(QtConcurrent::run([cards = std::move(cards), term = HistoryText::folded(m_term)]() mutable {
        for (Match &match : cards) {
            if (!match.names)
                match.names = std::make_shared<const HistoryText::NameTable>(match.records);
            match.matches = match.names->matching(term);
        }
        return cards;
    }));
}

// Brings m_rows to next with the smallest signals it can: first removals, then insertions, then
// data changes of the rows that stayed. The caller must give next in history order with each id
// once.
void HistoryListModel::show(QList<Row> next, qsizetype matchCount)
{
    const QSet<QUuid> changedCards = std::exchange(m_pendingChanges, {});

    QHash<QUuid, qsizetype> nextIndex;
    nextIndex.reserve(next.size());
    for (qsizetype i = 0; i < next.size(); ++i)
        nextIndex.insert(next.at(i).id, i);

    KeyedRuns::removeLeaving(
        m_rows.size(), [&](qsizetype i) { return !nextIndex.contains(m_rows.at(i).id); },
        [&](qsizetype begin, qsizetype end) {
            beginRemoveRows({}, int(begin), int(end - 1));
            m_rows.remove(begin, end - begin);
            endRemoveRows();
        });

    // The rows that stay keep their order (the history is ordered by date),
    // so what is left is to insert the new ones in runs. Should a reload ever
    // reorder cleanups, the list starts over.
    bool ordered = true;
    // Every row left is in nextIndex after the removal, so value finds a real place. If two
    // neighbours now have places 2 and 1, their order was swapped and inserting alone can't reach
    // next.
    for (qsizetype i = 1; i < m_rows.size() && ordered; ++i)
        ordered = nextIndex.value(m_rows.at(i - 1).id) < nextIndex.value(m_rows.at(i).id);
    if (!ordered) {
        beginResetModel();
        m_rows = std::move(next);
        m_matchCount = matchCount;
        m_rowsSearched = searching();
        endResetModel();
        // A reset replaces the rows but not the HistoryFileRows objects, which outlive it and must
        // be told what to list now.
        for (const Row &row : std::as_const(m_rows)) {
            if (const Card *card = cardOf(row.id))
                syncFileRows(*card, row);
        }
        emit shownChanged();
        return;
    }
    // Taken before the insertion, which would otherwise make the new rows look like ones that
    // stayed.
    const QList<Row> old = m_rows;
    QSet<QUuid> present;
    for (const Row &row : old)
        present.insert(row.id);
    KeyedRuns::insertNew(
        next.size(), [&](qsizetype i) { return !present.contains(next.at(i).id); },
        [&](qsizetype begin, qsizetype end) {
            beginInsertRows({}, int(begin), int(end - 1));
            // i is a place in next and in m_rows alike, which holds only if earlier runs are
            // already in. Afterwards both lists have the same ids at the same places, and the loop
            // below relies on that.
            for (qsizetype i = begin; i < end; ++i)
                m_rows.insert(i, next.at(i));
            endInsertRows();
        });

    // Rows that stayed: new data when their cleanup changed; when the search
    // shows other files of it, only what depends on the files, whose own
    // rows follow in place.
    const bool searchFlipped = m_rowsSearched != searching();
    m_rowsSearched = searching();
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        Row &row = m_rows[i];
        const Row &fresh = next.at(i);
        const bool cardChanged = changedCards.contains(row.id);
        if (present.contains(row.id)) {
            const bool matchesMoved = row.matches != fresh.matches;
            // Stored before any signal goes out, because a view may call data from within
            // dataChanged.
            row.matches = fresh.matches;
            // The widest signal wins: without a role list it covers all roles, so the narrower
            // ones aren't needed as well. Rows just inserted get none, as views read them anyway.
            if (cardChanged)
                emit dataChanged(index(int(i)), index(int(i)));
            else if (searchFlipped)
                emit dataChanged(index(int(i)), index(int(i)), {ShowToggleRole, ShowFilesRole, MoreFilesRole});
            else if (matchesMoved)
                emit dataChanged(index(int(i)), index(int(i)), {MoreFilesRole});
        }
        // New rows are included: a card that a search had hidden may still have its file rows from
        // before.
        if (const Card *card = cardOf(row.id))
            syncFileRows(*card, row);
    }
    m_matchCount = matchCount;
    emit shownChanged();
}

// The first test that holds decides. An undone cleanup without actions is Undone, not NothingLeft,
// and one that is partly undone but has blockers is Blocked. With 10 records and 7 file actions
// left it is PartlyUndone.
HistoryListModel::Status HistoryListModel::statusOf(const Card &card) const
{
    if (card.batch.undoneAt)
        return Status::Undone;
    if (card.batch.actions.isEmpty())
        return Status::NothingLeft;
    if (!card.blockers.isEmpty())
        return Status::Blocked;
    if (card.remainingRecords < card.records.size())
        return Status::PartlyUndone;
    return Status::Undoable;
}

// Gives indexes into card.records, at most fileRowCap of them. A search shows its matches whether
// or not the card is expanded; otherwise an expanded card with 5 files gives 0 to 4, if the cap
// allows, and a collapsed one nothing. HistoryFileRows needs them ascending.
QList<int> HistoryListModel::shownRecords(const Card &card, const Row &row) const
{
    if (searching())
        return row.matches.mid(0, fileRowCap);
    if (!m_expanded.contains(card.batch.id))
        return {};
    QList<int> all(std::min<qsizetype>(card.records.size(), fileRowCap));
    std::iota(all.begin(), all.end(), 0);
    return all;
}

// Makes the list when FilesRole is first read, so cards that are never asked for it cost nothing.
// It is filled before it is returned, because syncFileRows had no object to update until now.
HistoryFileRows *HistoryListModel::fileRowsOf(const Card &card, const Row &row) const
{
    HistoryFileRows *&rows = m_fileRows[card.batch.id];
    if (!rows) {
        rows = new HistoryFileRows(const_cast<HistoryListModel *>(this));
        // m_fileRows keeps a plain pointer and historyChanged deletes the object, so the QML
        // garbage collector must not.
        QQmlEngine::setObjectOwnership(rows, QQmlEngine::CppOwnership);
        rows->setShown(shownRecords(card, row), card.records, card.batch.sourceFolderPath);
    }
    return rows;
}

bool HistoryListModel::filling() const
{
    return std::any_of(m_fileRows.cbegin(), m_fileRows.cend(), [](const HistoryFileRows *rows) { return rows->filling(); });
}

void HistoryListModel::syncFileRows(const Card &card, const Row &row)
{
    // value is used rather than the index operator, which would add a null entry that filling
    // would then dereference.
    if (HistoryFileRows *rows = m_fileRows.value(card.batch.id))
        rows->setShown(shownRecords(card, row), card.records, card.batch.sourceFolderPath);
}

int HistoryListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant HistoryListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &row = m_rows.at(index.row());
    const Card *found = cardOf(row.id);
    // While historyChanged has replaced the cards but show hasn't yet run, m_rows can still name a
    // cleanup that is gone. Such a row gives empty values until it is removed.
    if (!found)
        return {};
    const Card &card = *found;
    const UndoBatch &batch = card.batch;
    const Status status = statusOf(card);
    const bool hasScores = batch.tidyBefore && batch.tidyAfter;
    // A blocked cleanup still offers undo, but UndoEnabledRole turns it off and the hint points to
    // the reasons.
    const bool offersUndo = status == Status::Undoable || status == Status::PartlyUndone || status == Status::Blocked;

    switch (role) {
    case IdRole:
        return idText(batch.id);
    case FolderNameRole:
        return HistoryText::fileName(batch.sourceFolderPath).toString();
    case DateLineRole:
        return HistoryText::date(batch.createdAt, *m_clock) + QStringLiteral(" · ")
               + HistoryText::fileCount(card.records.size());
    case FileCountRole:
        return int(card.records.size());
    case StatusRole:
        return QVariant::fromValue(status);
    case BadgeTextRole:
        switch (status) {
        case Status::Undone: return tr("Undone");
        case Status::NothingLeft: return QString();
        case Status::Blocked: return tr("Can’t undo right now");
        case Status::PartlyUndone: return tr("Partly undone");
        case Status::Undoable: return tr("Can be undone");
        }
        return QString();
    case HasScoresRole:
        return hasScores;
    case TidyBeforeRole:
        // A missing score reads as 0, the same as a real 0; HasScoresRole tells them apart and
        // needs both scores.
        return batch.tidyBefore.value_or(0);
    case TidyAfterRole:
        return batch.tidyAfter.value_or(0);
    case BeforeBandRole:
        return HistoryText::scoreBand(batch.tidyBefore.value_or(0));
    case AfterBandRole:
        return HistoryText::scoreBand(batch.tidyAfter.value_or(0));
    case ScoreLabelRole:
        return hasScores ? tr("Tidy score went from %1 to %2").arg(*batch.tidyBefore).arg(*batch.tidyAfter) : QString();
    case HasResultRole:
        return card.result.has_value();
    case ResultStoppedRole:
        return card.result && card.result->stoppedReason.has_value();
    case ResultTextRole:
        if (!card.result)
            return QString();
        return card.result->stoppedReason ? *card.result->stoppedReason
                                          : HistoryText::restoredNote(card.result->restoredCount);
    case BlockersRole:
        return status == Status::Blocked ? QStringList(card.blockers.mid(0, blockerCap)) : QStringList();
    case MoreBlockersRole:
        // With two blockers above blockerCap, BlockersRole lists the first blockerCap and this
        // line says "and 2 more like this."
        return status == Status::Blocked && card.blockers.size() > blockerCap
                   ? tr("and %1 more like this.").arg(card.blockers.size() - blockerCap)
                   : QString();
    case ShowFileSectionRole:
        return !card.records.isEmpty();
    case ShowToggleRole:
        return !card.records.isEmpty() && !searching();
    case ExpandedRole:
        return m_expanded.contains(batch.id);
    case ToggleTitleRole:
        return HistoryText::toggleTitle(card.records.size(), m_expanded.contains(batch.id));
    case ToggleHintRole:
        return m_expanded.contains(batch.id) ? tr("Hides the list of files") : tr("Lists every file with its old and new name");
    case ShowFilesRole:
        return !card.records.isEmpty() && (searching() || m_expanded.contains(batch.id));
    case FilesRole:
        return QVariant::fromValue<QObject *>(fileRowsOf(card, row));
    case MoreFilesRole: {
        // Counted before the cap is applied: 50 files above fileRowCap give "and 50 more". The
        // total of the card's HistoryFileRows is already capped and can't tell.
        const qsizetype shown = searching() ? row.matches.size()
                                : m_expanded.contains(batch.id) ? card.records.size()
                                                                : 0;
        return shown > fileRowCap ? tr("and %1 more").arg(shown - fileRowCap) : QString();
    }
    case ShowUndoRole:
        return offersUndo;
    case UndoTitleRole:
        return status == Status::PartlyUndone ? tr("Undo the rest…") : tr("Undo this cleanup…");
    case UndoHintRole:
        return status == Status::Blocked ? tr("Not available. The reasons are listed above.")
                                         : tr("Puts every file back. Asks first.");
    case UndoEnabledRole:
        // An undo in progress on one card disables the button on all of them, while BusyRole is
        // true only for the card it runs on.
        return offersUndo && status != Status::Blocked && m_session && !m_session->historyBusy()
               && !m_session->isWorking();
    case BusyRole:
        return m_session && m_session->historyBusy() == batch.id;
    case UndoneLineRole:
        return batch.undoneAt ? tr("Undone on %1.").arg(HistoryText::date(*batch.undoneAt, *m_clock)) : QString();
    case ConfirmTitleRole:
        return tr("Undo the cleanup of %1?").arg(HistoryText::fileName(batch.sourceFolderPath).toString());
    }
    return {};
}

QHash<int, QByteArray> HistoryListModel::roleNames() const
{
    // Delegates read the roles by these names, so renaming one here means renaming it in the QML
    // that uses it.
    return {
        {IdRole, "cleanupId"},
        {FolderNameRole, "folderName"},
        {DateLineRole, "dateLine"},
        {FileCountRole, "fileCount"},
        {StatusRole, "status"},
        {BadgeTextRole, "badgeText"},
        {HasScoresRole, "hasScores"},
        {TidyBeforeRole, "tidyBefore"},
        {TidyAfterRole, "tidyAfter"},
        {BeforeBandRole, "beforeBand"},
        {AfterBandRole, "afterBand"},
        {ScoreLabelRole, "scoreLabel"},
        {HasResultRole, "hasResult"},
        {ResultStoppedRole, "resultStopped"},
        {ResultTextRole, "resultText"},
        {BlockersRole, "blockers"},
        {MoreBlockersRole, "moreBlockers"},
        {ShowFileSectionRole, "showFileSection"},
        {ShowToggleRole, "showToggle"},
        {ExpandedRole, "expanded"},
        {ToggleTitleRole, "toggleTitle"},
        {ToggleHintRole, "toggleHint"},
        {ShowFilesRole, "showFiles"},
        {FilesRole, "files"},
        {MoreFilesRole, "moreFiles"},
        {ShowUndoRole, "showUndo"},
        {UndoTitleRole, "undoTitle"},
        {UndoHintRole, "undoHint"},
        {UndoEnabledRole, "undoEnabled"},
        {BusyRole, "busy"},
        {UndoneLineRole, "undoneLine"},
        {ConfirmTitleRole, "confirmTitle"},
    };
}

// Gives -1 also for a cleanup that exists but is left out by the search, so callers must check
// before using it as a row.
int HistoryListModel::rowOf(const QString &id) const
{
    const QUuid uuid(id);
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        if (m_rows.at(i).id == uuid)
            return int(i);
    }
    return -1;
}

void HistoryListModel::setExpanded(const QString &id, bool expanded)
{
    const QUuid uuid(id);
    // Unknown ids are ignored, which also keeps them from collecting in m_expanded.
    if (!cardOf(uuid) || m_expanded.contains(uuid) == expanded)
        return;
    if (expanded)
        m_expanded.insert(uuid);
    else
        m_expanded.remove(uuid);
    // The state is kept by cleanup, not by row, so a card hidden by a search remembers it and
    // there is just no row to signal.
    const int row = rowOf(id);
    if (row < 0)
        return;
    syncFileRows(*cardOf(uuid), m_rows.at(row));
    // These are the roles data works out from m_expanded. A new role that reads it has to be added
    // here, or views keep the old value.
    emit dataChanged(index(row), index(row), {ExpandedRole, ToggleTitleRole, ToggleHintRole, ShowFilesRole, MoreFilesRole});
}

void HistoryListModel::reload()
{
    if (m_session)
        m_session->reloadHistory();
}

void HistoryListModel::undo(const QString &id)
{
    const QUuid uuid(id);
    // Text that isn't a valid id parses to a null QUuid and is dropped here.
    if (m_session && !uuid.isNull())
        m_session->undoFromHistory(uuid);
}

void HistoryListModel::reveal(const QString &id, int record)
{
    const QString path = revealPath(id, record);
    AppModels *models = AppModels::current();
    if (!path.isEmpty() && models && models->fileRevealer())
        models->fileRevealer()->reveal(path);
}

// Works out where the file should be now. An undone cleanup has it back at oldPath. Otherwise an
// action left in the batch with the same two paths means it is still at newPath, and if there is
// none, that step was already undone. After 3 of 10 moves are undone, those 3 files give oldPath
// and the other 7 newPath.
QString HistoryListModel::revealPath(const QString &id, int record) const
{
    const Card *card = cardOf(QUuid(id));
    // record comes from QML and may be older than the card's present records, so its range is
    // checked; reveal does nothing with an empty path.
    if (!card || record < 0 || record >= card->records.size())
        return QString();
    const UndoFileRecord &file = card->records.at(record);
    if (card->batch.undoneAt)
        return file.oldPath;
    const bool stillMoved = std::any_of(card->batch.actions.begin(), card->batch.actions.end(), [&](const UndoAction &a) {
        return a.kind != UndoAction::Kind::createDirectory && a.fromPath == file.oldPath && a.toPath == file.newPath;
    });
    return stillMoved ? file.newPath : file.oldPath;
}
