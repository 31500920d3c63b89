#pragma once

#include "App/Tidy/PlanTableModel.h"
#include "App/Tidy/TripListModel.h"
#include "Models/PlannedChange.h"
#include "Models/PreviewFilter.h"
#include "Models/Trip.h"

#include <QElapsedTimer>
#include <QLocale>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <optional>

#include "State/Session.h"

// What the preview shows and allows, worked out from the session: the folder
// chip, the option switches, the trips, the summary line, the filter bar, the
// two tables and the apply button with its confirmation. The screen makes one
// and binds to it; every command goes to the session.
class PreviewScreenModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Session *session READ session WRITE setSession NOTIFY sessionChanged)
    Q_PROPERTY(PlanTableModel *rows READ rows CONSTANT)
    // Whether the table shows a plan yet: a big one is split into its rows
    // off the GUI thread, first time included.
    Q_PROPERTY(bool tableReady READ tableReady NOTIFY tableReadyChanged)
    Q_PROPERTY(TripListModel *trips READ trips CONSTANT)
    Q_PROPERTY(bool hasTrips READ hasTrips NOTIFY tripsChanged)

    // Each group of properties has its own change signal, so a change redraws
    // only what shows it; the plan's counts are worked out once per new plan.
    Q_PROPERTY(bool hasFolder READ hasFolder NOTIFY folderChanged)
    Q_PROPERTY(QString folderName READ folderName NOTIFY folderChanged)
    Q_PROPERTY(QString folderPath READ folderPath NOTIFY folderChanged)
    Q_PROPERTY(bool canChooseFolder READ canChooseFolder NOTIFY folderChanged)
    Q_PROPERTY(QStringList folderChoices READ folderChoices NOTIFY folderChanged)

    Q_PROPERTY(bool rename READ rename WRITE setRename NOTIFY optionsChanged)
    Q_PROPERTY(bool sort READ sort WRITE setSort NOTIFY optionsChanged)
    Q_PROPERTY(bool readText READ readText WRITE setReadText NOTIFY optionsChanged)
    Q_PROPERTY(bool placeNames READ placeNames WRITE setPlaceNames NOTIFY optionsChanged)
    Q_PROPERTY(bool isReadingText READ isReadingText NOTIFY readingChanged)
    Q_PROPERTY(QString readingText READ readingText NOTIFY readingChanged)

    Q_PROPERTY(bool hasApplyMessage READ hasApplyMessage NOTIFY applyMessageChanged)
    Q_PROPERTY(QString applyMessage READ applyMessage NOTIFY applyMessageChanged)

    Q_PROPERTY(QString readyText READ readyText NOTIFY countsChanged)
    Q_PROPERTY(QString summaryText READ summaryText NOTIFY countsChanged)
    Q_PROPERTY(bool hasFilter READ hasFilter NOTIFY countsChanged)
    Q_PROPERTY(QString filterTitle READ filterTitle NOTIFY countsChanged)
    Q_PROPERTY(QString filterNote READ filterNote NOTIFY countsChanged)
    Q_PROPERTY(bool showEmptyState READ showEmptyState NOTIFY countsChanged)
    Q_PROPERTY(bool showCheckSection READ showCheckSection NOTIFY countsChanged)
    Q_PROPERTY(bool showTable READ showTable NOTIFY countsChanged)
    Q_PROPERTY(QString tableTitle READ tableTitle NOTIFY countsChanged)
    Q_PROPERTY(QString applyTitle READ applyTitle NOTIFY countsChanged)
    Q_PROPERTY(QString confirmTitle READ confirmTitle NOTIFY countsChanged)

    Q_PROPERTY(bool isWorking READ isWorking NOTIFY workingChanged)
    Q_PROPERTY(bool canApply READ canApply NOTIFY workingChanged)
    Q_PROPERTY(QString confirmMessage READ confirmMessage CONSTANT)

public:
    explicit PreviewScreenModel(QObject *parent = nullptr);

    Session *session() const { return m_session; }
    void setSession(Session *session);
    PlanTableModel *rows() { return &m_rows; }
    bool tableReady() const { return m_shown; }
    TripListModel *trips() { return &m_trips; }
    bool hasTrips() const { return m_trips.count() > 0; }

    bool hasFolder() const;
    QString folderName() const;
    QString folderPath() const;
    QString readyText() const { return m_readyText; }
    bool canChooseFolder() const;
    QStringList folderChoices() const;

    bool rename() const;
    void setRename(bool on);
    bool sort() const;
    void setSort(bool on);
    bool readText() const;
    void setReadText(bool on);
    bool placeNames() const;
    void setPlaceNames(bool on);
    bool isReadingText() const;
    QString readingText() const;

    bool hasApplyMessage() const;
    QString applyMessage() const;
    QString summaryText() const { return m_summaryText; }
    bool hasFilter() const { return !m_filterTitle.isEmpty(); }
    QString filterTitle() const { return m_filterTitle; }
    QString filterNote() const { return m_filterNote; }
    bool showEmptyState() const { return m_planned.rows == 0; }
    bool showCheckSection() const { return m_rows.checkCount() > 0; }
    bool showTable() const { return m_rows.count() > m_rows.checkCount(); }
    QString tableTitle() const;

    bool isWorking() const;
    bool canApply() const;
    QString applyTitle() const { return applyTitle(m_planned.planned); }
    QString confirmTitle() const;
    QString confirmMessage() const;

    // Commands.
    Q_INVOKABLE void setIncluded(const QString &url, bool included);
    // Stores the typed name and returns the name the file will get, as cleaned.
    Q_INVOKABLE QString setName(const QString &url, const QString &name);
    Q_INVOKABLE void chooseFolder(int index);
    Q_INVOKABLE void showAllFiles();
    Q_INVOKABLE void back();
    // True when the confirmation may open: something is planned and no
    // cleanup is being applied or undone.
    Q_INVOKABLE bool requestApply() const { return canApply(); }
    // The confirmation's "Rename & sort"; does nothing while not allowed.
    Q_INVOKABLE void apply();

    // The texts, from their inputs.
    static QStringList summaryParts(const QList<PlannedChange> &plan, qsizetype folderFiles, qsizetype looseFiles);
    static int matchingCount(const QList<PlannedChange> &plan, const PreviewFilter &filter);
    static QString filterTitle(int count, const PreviewFilter &filter);
    static QString filterNote(int count);
    static QString applyTitle(int planned);
    static QString readyText(qsizetype rows);
    static QString tripDates(const Trip &trip, const QLocale &locale);
    enum class Lookup { none, pending, found, failed };
    static QString tripStatus(const Trip &trip, bool placeNames, Lookup lookup);
    static QString tripDetail(const Trip &trip, const QString &dates, const QString &status);
    static QString homeShortened(const QString &path, const QString &home);

    // What a plan counts, in one pass over it.
    struct PlanCounts
    {
        int rows = 0;     // every row of the plan
        int planned = 0;  // ticked rows that change their file
        int skipped = 0;  // unticked rows
        int matching = 0; // rows the filter selects
        bool operator==(const PlanCounts &) const = default;
    };
    static PlanCounts planCounts(const QList<PlannedChange> &plan, const std::optional<PreviewFilter> &filter);
    static QStringList summaryParts(const PlanCounts &counts, qsizetype folderFiles, qsizetype looseFiles);

signals:
    void tableReadyChanged();
    void sessionChanged();
    void folderChanged();
    void optionsChanged();
    void readingChanged();
    void applyMessageChanged();
    void countsChanged();
    void workingChanged();
    void tripsChanged();

private:
    void refreshTables();
    void showTables(quint64 build, const std::optional<PreviewFilter> &filter);
    void refreshCounts();
    void refreshTrips();
    // The trips' lines on screen grow a few at a time, to all of them.
    void showTripLines();
    // What is being read is told at once; the count of documents read, at a pace.
    void tellReading();
    void readCountChanged();
    void setOption(bool PlanOptions::*member, bool on);

    QPointer<Session> m_session;
    PlanTableModel m_rows;
    TripListModel m_trips;
    QList<TripListModel::Line> m_tripLines; // all of them, shown or to come
    QTimer m_tripLinesPace;
    // The plan build and filter the tables show, so a plan published again
    // unchanged costs nothing.
    quint64 m_shownBuild = 0;
    std::optional<PreviewFilter> m_shownFilter;
    bool m_shown = false;
    // A table update worked out off the GUI thread, and how many updates
    // were asked for: one asked for meanwhile makes it outdated.
    bool m_tablesJob = false;
    quint64 m_tablesAsked = 0;
    QTimer m_readCountPace;
    QElapsedTimer m_sinceReadingTold;
    PlanCounts m_planned;
    QString m_readyText;
    QString m_summaryText;
    QString m_filterTitle;
    QString m_filterNote;
};
