#pragma once

#include "App/History/HistoryFileRows.h"
#include "App/History/HistoryText.h"
#include "Models/UndoModels.h"
#include "Platform/Clock.h"
#include "State/Session.h"

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <QtQml/qqml.h>

#include <memory>
#include <optional>

// The History space: one row per past cleanup the search shows, newest
// first, keyed by the cleanup's id. A reload of the history, new blockers, an
// undo's outcome or a new search update the rows in place (inserts, removes,
// changed roles), so a card keeps its place and state.
//
// Each row carries everything its card draws: the status, the badge, the
// scores, the first blockers, the file rows (at most 200, as a list model of
// their own that the card keeps while it lives) and the undo button's texts
// and enabling.
// Qt 6.4 describes no QAbstractItemModel to the QML tools, so a list model's
// base would stay unresolved for them.
struct QAbstractItemModelForeign
{
    Q_GADGET
    QML_FOREIGN(QAbstractItemModel)
    QML_ANONYMOUS
};

class HistoryListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Session *session READ session WRITE setSession NOTIFY sessionChanged)
    // The raw text of the search field.
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    // The query less the spaces and tabs around it; empty means no search.
    Q_PROPERTY(QString term READ term NOTIFY queryChanged)
    Q_PROPERTY(bool searching READ searching NOTIFY queryChanged)
    Q_PROPERTY(bool historyEmpty READ historyEmpty NOTIFY shownChanged)
    Q_PROPERTY(bool noMatch READ noMatch NOTIFY shownChanged)
    Q_PROPERTY(QString noMatchTitle READ noMatchTitle NOTIFY shownChanged)
    Q_PROPERTY(QString resultLine READ resultLine NOTIFY shownChanged)
    Q_PROPERTY(int count READ count NOTIFY shownChanged)

public:
    enum class Status { Undone, NothingLeft, Blocked, PartlyUndone, Undoable };
    Q_ENUM(Status)

    enum Role {
        IdRole = Qt::UserRole + 1,
        FolderNameRole,
        DateLineRole,
        FileCountRole,
        StatusRole,
        BadgeTextRole,
        HasScoresRole,
        TidyBeforeRole,
        TidyAfterRole,
        BeforeBandRole,
        AfterBandRole,
        ScoreLabelRole,
        HasResultRole,
        ResultStoppedRole,
        ResultTextRole,
        BlockersRole,
        MoreBlockersRole,
        ShowFileSectionRole,
        ShowToggleRole,
        ExpandedRole,
        ToggleTitleRole,
        ToggleHintRole,
        ShowFilesRole,
        FilesRole,
        MoreFilesRole,
        ShowUndoRole,
        UndoTitleRole,
        UndoHintRole,
        UndoEnabledRole,
        BusyRole,
        UndoneLineRole,
        ConfirmTitleRole,
    };
    Q_ENUM(Role)

    // The most file rows a card lists.
    static constexpr int fileRowCap = 200;
    // The most blockers a card spells out.
    static constexpr int blockerCap = 3;
    // The most file records a search goes through on the spot; a longer
    // history is searched on the pool.
    static constexpr qsizetype matchInPlaceLimit = 20000;

    explicit HistoryListModel(QObject *parent = nullptr);
    ~HistoryListModel() override;

    Session *session() const { return m_session; }
    void setSession(Session *session);
    // Dates are written in this clock's zone; the system's unless a test pins one.
    void setClock(const Clock &clock);
    // Tests lower it to search a small history on the pool too.
    void setMatchInPlaceLimit(qsizetype records) { m_matchInPlaceLimit = records; }

    QString query() const { return m_query; }
    void setQuery(const QString &query);
    QString term() const { return m_term; }
    bool searching() const { return !m_term.isEmpty(); }
    bool historyEmpty() const { return m_cards.isEmpty(); }
    bool noMatch() const { return searching() && m_rows.isEmpty() && !m_cards.isEmpty(); }
    QString noMatchTitle() const;
    QString resultLine() const;
    int count() const { return int(m_rows.size()); }
    // A search of a long history is on its way; the rows show the one before.
    bool matchPending() const { return m_matchPending; }
    // Some card's file rows are still coming in.
    bool filling() const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The row of a cleanup, -1 when it isn't shown.
    Q_INVOKABLE int rowOf(const QString &id) const;
    Q_INVOKABLE void setExpanded(const QString &id, bool expanded);
    // Loads the journals and their blockers again (each time the space shows).
    Q_INVOKABLE void reload();
    // Starts the undo of a cleanup; the session refuses it while it is busy.
    Q_INVOKABLE void undo(const QString &id);
    // Shows one listed file of a card in the file manager, through the app's
    // file revealer, where the file is now (see revealPath()).
    Q_INVOKABLE void reveal(const QString &id, int record);
    // Where one listed file of a card is now: its new place, or its old one
    // once that step was undone.
    Q_INVOKABLE QString revealPath(const QString &id, int record) const;

signals:
    void sessionChanged();
    void queryChanged();
    // The shown rows, the result line or the empty states changed.
    void shownChanged();

private:
    struct Card
    {
        UndoBatch batch;
        QList<UndoFileRecord> records;
        // The folded file names, for searching; made in the background when
        // the history arrives, or at the first search that needs them.
        mutable std::shared_ptr<const HistoryText::NameTable> names;
        QStringList blockers;
        std::optional<UndoResult> result;
        int remainingRecords = 0;
    };
    struct Row
    {
        QUuid id;
        // Indexes into the card's records that match the term; unused without a search.
        QList<int> matches;
    };

    void historyChanged();
    void blockersChanged();
    void resultsChanged();
    void busyChanged();
    void refresh(const QSet<QUuid> &changedCards);
    void matchInBackground(quint64 generation);
    void show(QList<Row> next, qsizetype matchCount);
    Status statusOf(const Card &card) const;
    const Card *cardOf(const QUuid &id) const;
    QList<int> shownRecords(const Card &card, const Row &row) const;
    HistoryFileRows *fileRowsOf(const Card &card, const Row &row) const;
    void syncFileRows(const Card &card, const Row &row);
    void emitAllChanged(const QList<int> &roles);
    void prepareNames();

    QPointer<Session> m_session;
    const Clock *m_clock = &Clock::system();
    QString m_query;
    QString m_term;
    QList<Card> m_cards;
    QHash<QUuid, qsizetype> m_cardIndex;
    QList<Row> m_rows;
    // Whether the rows were last worked out for a search.
    bool m_rowsSearched = false;
    // Made when a card first asks for its file rows; dropped with the card.
    mutable QHash<QUuid, HistoryFileRows *> m_fileRows;
    QSet<QUuid> m_expanded;
    qsizetype m_matchCount = 0;
    qsizetype m_matchInPlaceLimit = matchInPlaceLimit;
    bool m_matchPending = false;
    quint64 m_matchGeneration = 0;
    // Cleanups that changed since the rows were last shown.
    QSet<QUuid> m_pendingChanges;
    quint64 m_namesGeneration = 0;
};
