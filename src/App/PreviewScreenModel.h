/*
 * Sits between a Session and the QML preview screen: getters turn session state into texts and
 * flags, and setters and invokable calls carry edits back. The derived properties share one notify
 * signal, changed, so a single emission makes QML read them again together and no binding can be
 * left out. The session pointer has its own signal. The rows and trips pointers and confirmMessage
 * are CONSTANT, so QML reads them once. The static functions take plain values, which lets the
 * wording be worked out without a session or an instance.
 */
#pragma once

#include "App/PlanTableModel.h"
#include "App/TripListModel.h"
#include "Models/PlannedChange.h"
#include "Models/PreviewFilter.h"
#include "Models/Trip.h"

#include <QLocale>
#include <QObject>
#include <QPointer>
#include <QStringList>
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
    Q_PROPERTY(TripListModel *trips READ trips CONSTANT)

    Q_PROPERTY(bool hasFolder READ hasFolder NOTIFY changed)
    Q_PROPERTY(QString folderName READ folderName NOTIFY changed)
    Q_PROPERTY(QString folderPath READ folderPath NOTIFY changed)
    Q_PROPERTY(QString readyText READ readyText NOTIFY changed)
    Q_PROPERTY(bool canChooseFolder READ canChooseFolder NOTIFY changed)
    Q_PROPERTY(QStringList folderChoices READ folderChoices NOTIFY changed)

    Q_PROPERTY(bool rename READ rename WRITE setRename NOTIFY changed)
    Q_PROPERTY(bool sort READ sort WRITE setSort NOTIFY changed)
    Q_PROPERTY(bool readText READ readText WRITE setReadText NOTIFY changed)
    Q_PROPERTY(bool placeNames READ placeNames WRITE setPlaceNames NOTIFY changed)
    Q_PROPERTY(bool isReadingText READ isReadingText NOTIFY changed)
    Q_PROPERTY(QString readingText READ readingText NOTIFY changed)

    Q_PROPERTY(bool hasApplyMessage READ hasApplyMessage NOTIFY changed)
    Q_PROPERTY(QString applyMessage READ applyMessage NOTIFY changed)
    Q_PROPERTY(QString summaryText READ summaryText NOTIFY changed)
    Q_PROPERTY(bool hasFilter READ hasFilter NOTIFY changed)
    Q_PROPERTY(QString filterTitle READ filterTitle NOTIFY changed)
    Q_PROPERTY(QString filterNote READ filterNote NOTIFY changed)
    Q_PROPERTY(bool showEmptyState READ showEmptyState NOTIFY changed)
    Q_PROPERTY(bool showCheckSection READ showCheckSection NOTIFY changed)
    Q_PROPERTY(bool showTable READ showTable NOTIFY changed)
    Q_PROPERTY(QString tableTitle READ tableTitle NOTIFY changed)

    Q_PROPERTY(bool isWorking READ isWorking NOTIFY changed)
    Q_PROPERTY(bool canApply READ canApply NOTIFY changed)
    Q_PROPERTY(QString applyTitle READ applyTitle NOTIFY changed)
    Q_PROPERTY(QString confirmTitle READ confirmTitle NOTIFY changed)
    Q_PROPERTY(QString confirmMessage READ confirmMessage CONSTANT)

public:
    explicit PreviewScreenModel(QObject *parent = nullptr);

    Session *session() const { return m_session; }
    void setSession(Session *session);
    // Hands out the address of a member, so the pointer stays the same for the life of this object
    // and only the contents change. That is why the property can be CONSTANT. The pointer must not
    // be kept longer than this object.
    PlanTableModel *rows() { return &m_rows; }
    TripListModel *trips() { return &m_trips; }

    bool hasFolder() const;
    QString folderName() const;
    QString folderPath() const;
    QString readyText() const;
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
    QString summaryText() const;
    bool hasFilter() const;
    QString filterTitle() const;
    QString filterNote() const;
    bool showEmptyState() const;
    bool showCheckSection() const { return m_rows.checkCount() > 0; }
    // Compares two counts in the row model. With 5 rows of which 2 are to be checked, both
    // sections show; with 5 of 5 only the check section does; with no rows neither does. Both
    // answers come from m_rows, so it has to be filled before changed is emitted, or QML would
    // read the old counts.
    bool showTable() const { return m_rows.count() > m_rows.checkCount(); }
    QString tableTitle() const;

    bool isWorking() const;
    // requestApply returns this same value, so the button and the opening of the confirmation
    // can't disagree.
    bool canApply() const;
    QString applyTitle() const;
    QString confirmTitle() const;
    // QML won't ask again after the first read, so the text must not depend on the session or the
    // plan.
    QString confirmMessage() const;

    // Commands.
    Q_INVOKABLE void setIncluded(const QString &url, bool included);
    // The file is given by its URL and not by a row number, so the call means the same file even
    // if the rows have moved since.
    Q_INVOKABLE void setName(const QString &url, const QString &name);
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
    // Overloads the getter of the same name. The property uses the one without arguments; this one
    // needs nothing but its inputs.
    static QString filterTitle(int count, const PreviewFilter &filter);
    static QString filterNote(int count);
    static QString applyTitle(int planned);
    static QString readyText(qsizetype rows);
    static QString tripDates(const Trip &trip, const QLocale &locale);
    enum class Lookup { none, pending, found, failed };
    static QString tripStatus(const Trip &trip, bool placeNames, Lookup lookup);
    static QString tripDetail(const Trip &trip, const QString &dates, const QString &status);
    static QString homeShortened(const QString &path, const QString &home);

signals:
    void sessionChanged();
    void changed();

private:
    void refreshTables();
    void refreshTrips();
    // The pointer to member says which bool of PlanOptions to set, so one body can serve several
    // switches.
    void setOption(bool PlanOptions::*member, bool on);

    // Not owned. It turns null by itself when the session is destroyed, so session() can return
    // null at any time and users of it have to check.
    QPointer<Session> m_session;
    PlanTableModel m_rows;
    TripListModel m_trips;
};
