#pragma once

#include "State/AppShell.h"
#include "State/Session.h"
#include "App/Common/KeyedListModel.h"
#include "Models/FileKind.h"
#include "State/SessionValues.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqml.h>


// A kind of file found by the scan ("What's in the folder").
struct ScanKindRow {
    QString kind; // raw value
    QString title;
    QString symbol;
    qint64 count = 0;
    double fraction = 0;
    QString spokenValue; // "3 photos"
    PreviewFilterValue filter;
    QString key() const { return kind; }
    bool operator==(const ScanKindRow &) const = default;
};

// A cost factor of the score ("What's holding the score back").
struct ScanFactorRow {
    QString id; // the factor key's raw value
    QString title;
    QString detail;
    QString symbol;
    QString why;
    QStringList examples;
    bool monoExamples = false;
    int points = 0;
    int max = 0;
    double fraction = 0;
    QColor tint;
    QString pointsText; // "−12"
    QString maxText;    // "of 40"
    bool showsFiles = false;
    PreviewFilterValue filter;
    QString spoken;
    QString key() const { return id; }
    bool operator==(const ScanFactorRow &) const = default;
};

// A tip the scan raised.
struct ScanTipRow {
    QString id;
    QString symbol;
    QString title;
    QString body;
    QStringList examples;
    bool hasFilter = false;
    PreviewFilterValue filter;
    bool hasGuide = false;
    QString guide; // raw value
    QString key() const { return id; }
    bool operator==(const ScanTipRow &) const = default;
};

// A numbered next step: one per costly factor, then the closing habit step.
struct ScanStepRow {
    QString id; // the factor's key, or "closing"
    int number = 0;
    QString title;
    QString text;
    QString spoken;
    bool closing = false;
    QString linkLabel;
    QString guide;
    QString key() const { return id; }
    bool operator==(const ScanStepRow &) const = default;
};

// A chosen folder's card.
struct ScanFolderRow {
    QString url;
    QString name;
    QString countText;
    QString path; // home shortened to "~"
    bool hasFiles = false;
    QString breakdown;
    QString scoreLine;
    QString subfolderNote;
    QString truncatedNote;
    QString unreadableNote;
    QString key() const { return url; }
    bool operator==(const ScanFolderRow &) const = default;
};

// The list models of the scan screen share one shape: a row type and its roles.
template <typename Row>
class ScanRowsModel : public KeyedListModel<Row>
{
public:
    using KeyedListModel<Row>::KeyedListModel;
    using KeyedListModel<Row>::setRows;
};

class ScanKindsModel : public ScanRowsModel<ScanKindRow>
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    using ScanRowsModel::ScanRowsModel;
    QHash<int, QByteArray> roleNames() const override;
protected:
    QVariant roleData(const ScanKindRow &row, int role) const override;
};

class ScanFactorsModel : public ScanRowsModel<ScanFactorRow>
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    using ScanRowsModel::ScanRowsModel;
    QHash<int, QByteArray> roleNames() const override;
protected:
    QVariant roleData(const ScanFactorRow &row, int role) const override;
};

class ScanTipsModel : public ScanRowsModel<ScanTipRow>
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    using ScanRowsModel::ScanRowsModel;
    QHash<int, QByteArray> roleNames() const override;
protected:
    QVariant roleData(const ScanTipRow &row, int role) const override;
};

class ScanStepsModel : public ScanRowsModel<ScanStepRow>
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    using ScanRowsModel::ScanRowsModel;
    QHash<int, QByteArray> roleNames() const override;
protected:
    QVariant roleData(const ScanStepRow &row, int role) const override;
};

class ScanFoldersModel : public ScanRowsModel<ScanFolderRow>
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    using ScanRowsModel::ScanRowsModel;
    QHash<int, QByteArray> roleNames() const override;
protected:
    QVariant roleData(const ScanFolderRow &row, int role) const override;
};

// Everything the scan screen binds to, worked out from the session's scan:
// which state shows, the score hero, the sections and their rows, and what
// the buttons do.
class ScanScreenModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Session *session READ session WRITE setSession NOTIFY sessionChanged)
    Q_PROPERTY(AppShell *shell READ shell WRITE setShell NOTIFY shellChanged)
    Q_PROPERTY(State state READ state NOTIFY changed)
    Q_PROPERTY(bool canContinue READ canContinue NOTIFY changed)
    Q_PROPERTY(bool canChooseOtherFolders READ canChooseOtherFolders NOTIFY changed)
    Q_PROPERTY(int tidyScore READ tidyScore NOTIFY changed)
    Q_PROPERTY(QString scoreLabel READ scoreLabel NOTIFY changed)
    Q_PROPERTY(QString closing READ closing NOTIFY changed)
    Q_PROPERTY(bool showsKinds READ showsKinds NOTIFY changed)
    Q_PROPERTY(QString kindsSubtitle READ kindsSubtitle NOTIFY changed)
    Q_PROPERTY(bool showsFactors READ showsFactors NOTIFY changed)
    Q_PROPERTY(bool showsTips READ showsTips NOTIFY changed)
    Q_PROPERTY(QString folderSectionTitle READ folderSectionTitle NOTIFY changed)
    Q_PROPERTY(ScanKindsModel *kinds READ kinds CONSTANT)
    Q_PROPERTY(ScanFactorsModel *factors READ factors CONSTANT)
    Q_PROPERTY(ScanTipsModel *tips READ tips CONSTANT)
    Q_PROPERTY(ScanStepsModel *nextSteps READ nextSteps CONSTANT)
    Q_PROPERTY(ScanFoldersModel *folders READ folders CONSTANT)

public:
    enum class State { Counting, Result, Empty };
    Q_ENUM(State)

    explicit ScanScreenModel(QObject *parent = nullptr);

    Session *session() const { return m_session; }
    void setSession(Session *session);
    AppShell *shell() const { return m_shell; }
    void setShell(AppShell *shell);

    State state() const { return m_state; }
    bool canContinue() const { return m_state == State::Result; }
    bool canChooseOtherFolders() const { return m_state != State::Counting; }
    int tidyScore() const { return m_tidyScore; }
    QString scoreLabel() const { return m_scoreLabel; }
    QString closing() const { return m_closing; }
    bool showsKinds() const { return m_kinds.count() > 0; }
    QString kindsSubtitle() const { return m_kindsSubtitle; }
    // The cost factors and the next steps show together: both need factors.
    bool showsFactors() const { return m_factors.count() > 0; }
    bool showsTips() const { return m_tips.count() > 0; }
    QString folderSectionTitle() const { return m_folders.count() == 1 ? tr("Folder") : tr("Folders"); }

    ScanKindsModel *kinds() { return &m_kinds; }
    ScanFactorsModel *factors() { return &m_factors; }
    ScanTipsModel *tips() { return &m_tips; }
    ScanStepsModel *nextSteps() { return &m_steps; }
    ScanFoldersModel *folders() { return &m_folders; }

    Q_INVOKABLE void back();
    Q_INVOKABLE void chooseOtherFolders();
    Q_INVOKABLE void continueToQuiz();
    // A kind row, a factor's or a tip's "Show these files".
    Q_INVOKABLE void listFiles(const PreviewFilterValue &filter);
    // A guide link: Learn opens on that guide.
    Q_INVOKABLE void showGuide(const QString &guide);

    // The symbol of a kind, in lists of files and kinds.
    static QString kindSymbol(FileKind kind);
    // The rows of a scan, for tests and benchmarks as much as for the screen.
    static QList<ScanKindRow> kindRows(const ScanSummary &summary);
    static QList<ScanFactorRow> factorRows(const MessReading &reading);
    static QList<ScanTipRow> tipRows(const QList<FileTip> &tips);
    static QList<ScanStepRow> stepRows(const MessReading &reading, const QList<FileTip> &tips);
    static ScanFolderRow folderRow(const FolderScan &folder);

signals:
    void sessionChanged();
    void shellChanged();
    void changed();

private:
    void update();

    QPointer<Session> m_session;
    QPointer<AppShell> m_shell;
    State m_state = State::Empty;
    int m_tidyScore = 0;
    QString m_scoreLabel;
    QString m_closing;
    QString m_kindsSubtitle;
    ScanKindsModel m_kinds;
    ScanFactorsModel m_factors;
    ScanTipsModel m_tips;
    ScanStepsModel m_steps;
    ScanFoldersModel m_folders;
};
