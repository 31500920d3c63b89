#pragma once

#include "State/Guide.h"
#include "State/HabitCheck.h"
#include "State/Onboarding.h"

#include <QAbstractListModel>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The guides of the Learn list, one row each in catalogue order.
class GuideListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT

public:
    enum Role { GuideIdRole = Qt::UserRole + 1, SymbolRole, TitleRole, SummaryRole, MinutesTextRole, AccessibleLabelRole };
    Q_ENUM(Role)

    explicit GuideListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
};

// A guide's page as the screens read it. The catalogue never changes, so a
// page is a plain value: its header, its sections with their steps already
// rendered and labelled, its tip and the guide after it.
class GuideCatalogue : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Guides)
    QML_SINGLETON

public:
    // The guides as the screens name them (a page's "guide").
    enum class Id { Downloads, Screenshots, Naming, GoodName, Weekly, Ageing };
    Q_ENUM(Id)
    static Id idOf(GuideID guide);

    explicit GuideCatalogue(QObject *parent = nullptr);

    // Empty (no "id") when the name is no guide's.
    Q_INVOKABLE QVariantMap page(const QString &id) const;
    Q_INVOKABLE bool isGuide(const QString &id) const;

    // "1 minute", "3 minutes" on a page; the list says "3 min".
    static QString minutesText(int minutes);
    static QString rowAccessibleLabel(const Guide &guide);
};

// The card on the Learn list that tracks the five-habit setup.
class SetupCardModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Onboarding *onboarding READ onboarding WRITE setOnboarding NOTIFY changed)
    Q_PROPERTY(HabitChecker *habitCheck READ habitCheck WRITE setHabitCheck NOTIFY changed)
    Q_PROPERTY(int done READ done NOTIFY changed)
    Q_PROPERTY(int total READ total CONSTANT)
    Q_PROPERTY(qreal progress READ progress NOTIFY changed)
    Q_PROPERTY(QString ringText READ ringText NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString body READ body NOTIFY changed)
    Q_PROPERTY(QString buttonTitle READ buttonTitle NOTIFY changed)

public:
    static constexpr int habitCount = 5;

    explicit SetupCardModel(QObject *parent = nullptr);

    Onboarding *onboarding() const { return m_onboarding; }
    void setOnboarding(Onboarding *onboarding);
    HabitChecker *habitCheck() const { return m_check; }
    void setHabitCheck(HabitChecker *check);

    int done() const;
    int total() const { return habitCount; }
    qreal progress() const { return qreal(done()) / habitCount; }
    QString ringText() const;
    QString title() const;
    QString body() const;
    QString buttonTitle() const;

    // Brings the habit states up to date each time the card comes on screen.
    Q_INVOKABLE void appear();
    // Points the walkthrough at the first habit not done yet, or at the first
    // habit when all are, and saves it; the caller then shows the walkthrough.
    Q_INVOKABLE void start();

signals:
    void changed();

private:
    QPointer<Onboarding> m_onboarding;
    QPointer<HabitChecker> m_check;
};

// The fixed examples of the naming explainer: the pieces of a good name,
// five documents named day first and year first and sorted as the file
// manager sorts, names with and without leading zeros sorted letter by
// letter, and the geometry of the egg stamp's callouts.
class NamingExamples : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QVariantList anatomy READ anatomy CONSTANT)
    Q_PROPERTY(QString anatomyLabel READ anatomyLabel CONSTANT)
    Q_PROPERTY(QStringList dayFirst READ dayFirst CONSTANT)
    Q_PROPERTY(QStringList yearFirst READ yearFirst CONSTANT)
    Q_PROPERTY(QStringList withoutZeros READ withoutZeros CONSTANT)
    Q_PROPERTY(QStringList withZeros READ withZeros CONSTANT)
    Q_PROPERTY(QString stamp READ stamp CONSTANT)
    Q_PROPERTY(QVariantList eggParts READ eggParts CONSTANT)
    Q_PROPERTY(QString eggLabel READ eggLabel CONSTANT)

public:
    struct Doc
    {
        int day;
        int month;
        int year;
        QString what;
    };
    static const QList<Doc> &docs();

    explicit NamingExamples(QObject *parent = nullptr);

    // Each piece as {text, label}; an empty label is a separator.
    static QVariantList anatomy();
    static QString anatomyLabel();
    // "12.11.2026 Telekom.pdf" and "2026-11-12_Telekom.pdf", each list sorted
    // by name as the file manager sorts (stable for names that compare equal).
    static QStringList dayFirstNames(const QList<Doc> &docs);
    static QStringList yearFirstNames(const QList<Doc> &docs);
    static QStringList finderSorted(const QStringList &names);
    // Character by character, as many websites and apps sort.
    static QStringList letterSorted(QStringList names);
    QStringList dayFirst() const { return finderSorted(dayFirstNames(docs())); }
    QStringList yearFirst() const { return finderSorted(yearFirstNames(docs())); }
    QStringList withoutZeros() const;
    QStringList withZeros() const;
    // "Year first, sorted by name: …. In time order."
    Q_INVOKABLE static QString listLabel(const QString &title, const QStringList &names, bool good);

    static QString stamp() { return QStringLiteral("0-DE-1234567"); }
    // Each part: code, title, detail, column, and its bracket's start, end
    // and middle on the 600 × 420 canvas.
    static QVariantList eggParts();
    static QString eggLabel();
};
