/*
 * Feeds the guides and the setup progress to the screens. GuideListModel exposes the fixed guide
 * list as rows, while GuideCatalogue turns a guide's id into one nested map holding the whole
 * page. SetupCardModel stores no progress of its own: its texts are worked out from done() on each
 * read, and changed tells readers to ask again.
 */
#include "App/GuideModels.h"

#include "State/HabitCheck.h"
#include "State/Onboarding.h"

GuideListModel::GuideListModel(QObject *parent) : QAbstractListModel(parent) {}

int GuideListModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat, so a valid parent, meaning a row, has no children.
    return parent.isValid() ? 0 : int(Guide::all().size());
}

QVariant GuideListModel::data(const QModelIndex &index, int role) const
{
    // Rejects invalid, out-of-range and nested indexes, so the at() below gets a row that exists.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Guide &guide = Guide::all().at(index.row());
    switch (role) {
    case GuideIdRole:
        return rawValue(guide.id);
    case SymbolRole:
        return guide.symbol;
    case Qt::DisplayRole:
    case TitleRole:
        return guide.title;
    case SummaryRole:
        return guide.summary;
    case MinutesTextRole:
        return tr("%1 min").arg(guide.minutes);
    case AccessibleLabelRole:
        return GuideCatalogue::rowAccessibleLabel(guide);
    default:
        return {};
    }
}

QHash<int, QByteArray> GuideListModel::roleNames() const
{
    return {{GuideIdRole, "guideId"},         {SymbolRole, "symbol"},
            {TitleRole, "title"},             {SummaryRole, "summary"},
            {MinutesTextRole, "minutesText"}, {AccessibleLabelRole, "accessibleLabel"}};
}

GuideCatalogue::GuideCatalogue(QObject *parent) : QObject(parent) {}

QString GuideCatalogue::minutesText(int minutes)
{
    return minutes == 1 ? tr("%1 minute").arg(minutes) : tr("%1 minutes").arg(minutes);
}

QString GuideCatalogue::rowAccessibleLabel(const Guide &guide)
{
    // Title and summary go in through one arg() call, so a "%2" inside a title isn't replaced by
    // the summary. The pattern puts no full stop after the summary, which has to bring its own.
    return tr("%1. %2 About %3 minutes.").arg(guide.title, guide.summary).arg(guide.minutes);
}

bool GuideCatalogue::isGuide(const QString &id) const
{
    // Two checks: the text has to name a GuideID, and that id has to have a guide.
    const auto guideId = fromRawValue<GuideID>(id);
    return guideId && Guide::find(*guideId);
}

QVariantMap GuideCatalogue::page(const QString &id) const
{
    const auto guideId = fromRawValue<GuideID>(id);
    const Guide *guide = guideId ? Guide::find(*guideId) : nullptr;
    // An unknown id gives an empty map, so callers have to allow for every key being absent.
    if (!guide)
        return {};
    QVariantList sections;
    for (const Guide::Section &section : guide->sections) {
        QVariantList steps;
        for (qsizetype i = 0; i < section.steps.size(); ++i) {
            const QString &step = section.steps[i];
            // The position counts from 0 and is empty in an unnumbered section. The third step has
            // position 2 and number 3; number 0 marks a step that shows none.
            const std::optional<int> position = section.numbered ? std::optional<int>(int(i)) : std::nullopt;
            steps.append(QVariantMap{
                {QStringLiteral("number"), position ? *position + 1 : 0},
                {QStringLiteral("styledText"), GuideText::styledStep(step)},
                {QStringLiteral("accessibleLabel"), GuideText::stepAccessibleLabel(step, position)},
            });
        }
        // Absent optional values become empty strings, or "circle" for the symbol, so the page
        // reads plain strings throughout.
        sections.append(QVariantMap{
            {QStringLiteral("sectionId"), section.id()},
            {QStringLiteral("title"), section.title.value_or(QString())},
            {QStringLiteral("symbol"), section.symbol.value_or(QStringLiteral("circle"))},
            {QStringLiteral("numbered"), section.numbered},
            {QStringLiteral("steps"), steps},
            {QStringLiteral("note"), section.note.value_or(QString())},
        });
    }
    // Null when no guide follows; nextId and nextTitle are then both empty.
    const Guide *next = guide->next();
    return {
        {QStringLiteral("id"), rawValue(guide->id)},
        {QStringLiteral("symbol"), guide->symbol},
        {QStringLiteral("title"), guide->title},
        {QStringLiteral("minutesText"), minutesText(guide->minutes)},
        {QStringLiteral("intro"), guide->intro},
        {QStringLiteral("sections"), sections},
        {QStringLiteral("tip"), guide->tip.value_or(QString())},
        {QStringLiteral("nextId"), next ? rawValue(next->id) : QString()},
        {QStringLiteral("nextTitle"), next ? tr("Next: %1").arg(next->title) : QString()},
    };
}

SetupCardModel::SetupCardModel(QObject *parent) : QObject(parent) {}

void SetupCardModel::setOnboarding(Onboarding *onboarding)
{
    if (m_onboarding == onboarding)
        return;
    // Without this, the previous object's habitsChanged would go on refreshing the card.
    if (m_onboarding)
        disconnect(m_onboarding, nullptr, this, nullptr);
    m_onboarding = onboarding;
    if (m_onboarding)
        connect(m_onboarding, &Onboarding::habitsChanged, this, &SetupCardModel::changed);
    // Sent for null as well, since done() then falls to 0 and the texts change.
    emit changed();
}

// The checker is only kept for appear(); none of its signals are connected here.
void SetupCardModel::setHabitCheck(HabitChecker *check)
{
    if (m_check == check)
        return;
    m_check = check;
    emit changed();
}

int SetupCardModel::done() const
{
    // Clamping keeps the ring within its total and lets the texts test for completion with a plain
    // equality, even if the count runs over habitCount.
    return m_onboarding ? std::clamp(m_onboarding->doneCount(), 0, habitCount) : 0;
}

QString SetupCardModel::ringText() const
{
    return QStringLiteral("%1/%2").arg(done()).arg(habitCount);
}

QString SetupCardModel::title() const
{
    if (done() == habitCount)
        return tr("Your setup is complete");
    return tr("Your setup: %1 of %2 done").arg(done()).arg(habitCount);
}

QString SetupCardModel::body() const
{
    if (done() == habitCount)
        return tr("Every habit is in place. Walk through it again any time.");
    return tr("Pick up where you left off. Nimbrel does most of it for you.");
}

QString SetupCardModel::buttonTitle() const
{
    return done() == habitCount ? tr("Walk through it") : tr("Continue");
}

void SetupCardModel::appear()
{
    // Emits nothing itself: the card refreshes after this only if Onboarding reports
    // habitsChanged.
    if (m_check)
        m_check->reconcile();
}
