/*
 * Feeds the Learn pages from the fixed guide table. The list model serves one row per entry of
 * Guide::all(), and the catalogue looks up one guide by its string id and flattens it into nested
 * maps for QML. The setup card derives its texts from a single count of finished habits, which it
 * reads afresh from the shared onboarding object on each call and announces again through that
 * object's signal. The naming examples hold no state: they build file names from a few sample
 * documents and sort them to show which date formats keep time order.
 */
#include "App/Learn/GuideModels.h"

#include "State/HabitCheck.h"
#include "State/Onboarding.h"
#include "Platform/Text.h"

#include <algorithm>

GuideListModel::GuideListModel(QObject *parent) : QAbstractListModel(parent) {}

int GuideListModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat, so a valid parent, meaning a question about the children of a row, gets 0.
    return parent.isValid() ? 0 : int(Guide::all().size());
}

QVariant GuideListModel::data(const QModelIndex &index, int role) const
{
    // Also rejects rows past the end, so the at() below stays within the table.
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
    // The base class's names are not merged in, so QML reaches only these six; Qt::DisplayRole
    // still works for C++ callers and gives the title.
    return {{GuideIdRole, "guideId"},         {SymbolRole, "symbol"},
            {TitleRole, "title"},             {SummaryRole, "summary"},
            {MinutesTextRole, "minutesText"}, {AccessibleLabelRole, "accessibleLabel"}};
}

GuideCatalogue::GuideCatalogue(QObject *parent) : QObject(parent) {}

QString GuideCatalogue::minutesText(int minutes)
{
    // Only exactly 1 takes the singular, so 0 reads "0 minutes".
    return minutes == 1 ? tr("%1 minute").arg(minutes) : tr("%1 minutes").arg(minutes);
}

QString GuideCatalogue::rowAccessibleLabel(const Guide &guide)
{
    return tr("%1. %2 About %3 minutes.").arg(guide.title, guide.summary).arg(guide.minutes);
}

bool GuideCatalogue::isGuide(const QString &id) const
{
    // The text must name a known id and that id must also have an entry in the table; either one
    // missing gives false.
    const auto guideId = fromRawValue<GuideID>(id);
    return guideId && Guide::find(*guideId);
}

GuideCatalogue::Id GuideCatalogue::idOf(GuideID guide)
{
    // There is no default case, so a compiler that warns about switches can point out a newly
    // added guide. Ageing leaves by break and shares the final return, which gives every path a
    // value.
    switch (guide) {
    case GuideID::downloads:
        return Id::Downloads;
    case GuideID::screenshots:
        return Id::Screenshots;
    case GuideID::naming:
        return Id::Naming;
    case GuideID::goodName:
        return Id::GoodName;
    case GuideID::weekly:
        return Id::Weekly;
    case GuideID::ageing:
        break;
    }
    return Id::Ageing;
}

QVariantMap GuideCatalogue::page(const QString &id) const
{
    // An id that doesn't parse never reaches find(). Unknown ids end in an empty map, which
    // callers have to expect.
    const auto guideId = fromRawValue<GuideID>(id);
    const Guide *guide = guideId ? Guide::find(*guideId) : nullptr;
    if (!guide)
        return {};
    QVariantList sections;
    for (const Guide::Section &section : guide->sections) {
        QVariantList steps;
        for (qsizetype i = 0; i < section.steps.size(); ++i) {
            const QString &step = section.steps[i];
            // The position counts from 0 while the number shown counts from 1: the third step has
            // position 2 and number 3. In an unnumbered section the position is absent and the
            // number is 0, meaning none.
            const std::optional<int> position = section.numbered ? std::optional<int>(int(i)) : std::nullopt;
            steps.append(QVariantMap{
                {QStringLiteral("number"), position ? *position + 1 : 0},
                {QStringLiteral("styledText"), GuideText::styledStep(step)},
                {QStringLiteral("accessibleLabel"), GuideText::stepAccessibleLabel(step, position)},
            });
        }
        // QML gets plain values instead of optionals: a missing title or note becomes an empty
        // string and a missing symbol becomes "circle".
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
        {QStringLiteral("guide"), int(idOf(guide->id))},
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
    // Without this return, setting the same object again would announce a change that did not
    // happen.
    if (m_onboarding == onboarding)
        return;
    // Drops the connections to the previous object, so its habit changes no longer refresh this
    // card.
    if (m_onboarding)
        disconnect(m_onboarding, nullptr, this, nullptr);
    m_onboarding = onboarding;
    if (m_onboarding)
        connect(m_onboarding, &Onboarding::habitsChanged, this, &SetupCardModel::changed);
    emit changed();
}

void SetupCardModel::setHabitCheck(HabitChecker *check)
{
    if (m_check == check)
        return;
    // No signal is connected here; the checker is used only when the card appears.
    m_check = check;
    emit changed();
}

int SetupCardModel::done() const
{
    // The clamp keeps the count within 0 to habitCount, so the tests for equality with habitCount
    // elsewhere in this class also hold if the stored count runs over. Without an onboarding
    // object nothing counts as done.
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
    // Emits nothing itself; a changed count reaches the card through habitsChanged.
    if (m_check)
        m_check->reconcile();
}

void SetupCardModel::start()
{
    if (!m_onboarding)
        return;
    // A finished setup restarts at the first step, an unfinished one resumes at its first open
    // habit. The index is set before save() so that the saved state can include it.
    m_onboarding->setWalkIndex(done() == habitCount ? 0 : m_onboarding->firstOpenIndex());
    m_onboarding->save();
}

// ---- The naming explainer's examples ----

const QList<NamingExamples::Doc> &NamingExamples::docs()
{
    // Fields are day, month, year, name. The dates are spread so that the two formats sort
    // differently: day first puts 03.11.2026 ahead of 15.02.2025, year first puts 2025-02-15 ahead
    // of 2026-11-03.
    static const QList<Doc> all = {
        {12, 11, 2026, QStringLiteral("Telekom")}, {3, 11, 2026, QStringLiteral("Vodafone")},
        {15, 2, 2025, QStringLiteral("Insurance")}, {28, 12, 2025, QStringLiteral("Rent")},
        {9, 1, 2026, QStringLiteral("Gym")},
    };
    return all;
}

NamingExamples::NamingExamples(QObject *parent)
    : QObject(parent)
{
}

QVariantList NamingExamples::anatomy()
{
    // Joined together the pieces spell the file name that anatomyLabel() reads out, so change both
    // together. Separators and the extension carry an empty label.
    const std::pair<const char *, const char *> pieces[] = {
        {"2026", "year"}, {"-", ""}, {"11", "month"}, {"-", ""}, {"12", "day"},
        {"_", ""}, {"Telekom", "who"}, {"_", ""}, {"Invoice", "what"}, {".pdf", ""},
    };
    QVariantList list;
    for (const auto &[text, label] : pieces) {
        list.append(QVariantMap{{QStringLiteral("text"), QString::fromLatin1(text)},
                                {QStringLiteral("label"), QString::fromLatin1(label)}});
    }
    return list;
}

QString NamingExamples::anatomyLabel()
{
    return QStringLiteral("2026-11-12_Telekom_Invoice.pdf: year, month, day, who, then what.");
}

QStringList NamingExamples::dayFirstNames(const QList<Doc> &docs)
{
    QStringList names;
    for (const Doc &doc : docs) {
        // Day and month are padded to two digits, giving "03.11.2026 Vodafone.pdf". The free text
        // goes in last, so a percent sign in it can't be taken for a place still to be filled.
        names << QStringLiteral("%1.%2.%3 %4.pdf")
                     .arg(doc.day, 2, 10, QLatin1Char('0'))
                     .arg(doc.month, 2, 10, QLatin1Char('0'))
                     .arg(doc.year, 4, 10, QLatin1Char('0'))
                     .arg(doc.what);
    }
    return names;
}

QStringList NamingExamples::yearFirstNames(const QList<Doc> &docs)
{
    QStringList names;
    for (const Doc &doc : docs) {
        // Fixed widths with the largest unit first make text order equal date order, as in
        // "2026-11-03_Vodafone.pdf".
        names << QStringLiteral("%1-%2-%3_%4.pdf")
                     .arg(doc.year, 4, 10, QLatin1Char('0'))
                     .arg(doc.month, 2, 10, QLatin1Char('0'))
                     .arg(doc.day, 2, 10, QLatin1Char('0'))
                     .arg(doc.what);
    }
    return names;
}

QStringList NamingExamples::finderSorted(const QStringList &names)
{
    // Names that compare the same keep their order, whatever their code points.
    const Text::FinderOrder order;
    QStringList sorted = names;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&](const QString &a, const QString &b) { return order.key(a).compare(order.key(b)) < 0; });
    return sorted;
}

QStringList NamingExamples::letterSorted(QStringList names)
{
    // Compares whole code points. Plain QString comparison goes by UTF-16 units, which would put
    // characters above U+FFFF before those from U+E000 to U+FFFF.
    std::stable_sort(names.begin(), names.end(),
                     [](const QString &a, const QString &b) { return a.toUcs4() < b.toUcs4(); });
    return names;
}

QStringList NamingExamples::withoutZeros() const
{
    // Sorts as 10-1, 3-5, 9-14, because the character 1 comes before 3 and 9: October lands ahead
    // of March.
    return letterSorted({QStringLiteral("2026-3-5_Offer.pdf"), QStringLiteral("2026-10-1_Offer.pdf"),
                         QStringLiteral("2026-9-14_Offer.pdf")});
}

QStringList NamingExamples::withZeros() const
{
    // The same three dates padded sort as 03-05, 09-14, 10-01, which is time order.
    return letterSorted({QStringLiteral("2026-03-05_Offer.pdf"), QStringLiteral("2026-10-01_Offer.pdf"),
                         QStringLiteral("2026-09-14_Offer.pdf")});
}

QString NamingExamples::listLabel(const QString &title, const QStringList &names, bool good)
{
    // The verdict is the caller's; the order of the names is not checked here.
    return title + QStringLiteral(", sorted by name: ") + names.join(QStringLiteral(", ")) + QStringLiteral(". ")
        + (good ? QStringLiteral("In time order.") : QStringLiteral("Out of order."));
}

QVariantList NamingExamples::eggParts()
{
    struct Part {
        const char *code;
        int from;
        int to;
        const char *title;
        const char *detail;
    };
    // The two numbers are the first and last character of the part within stamp(), counted from 0
    // and both included. Positions 1 and 4 belong to no part. A stamp of another layout needs new
    // positions.
    const Part parts[] = {
        {"0", 0, 0, "How the hens live", "0 organic \u00B7 1 free range\n2 barn \u00B7 3 cages"},
        {"DE", 2, 3, "Country", "Where it was laid. DE is Germany."},
        {"1234567", 5, 11, "Farm", "The farm's own number. In Germany it also names the state and the barn."},
    };
    // One column centre per part, read by the same index, so a new part needs an entry here too.
    const double columns[] = {100, 300, 500};
    const double fontSize = 19;
    const double cell = 0.6 * fontSize;
    // Centres the stamp on 300, the middle column, taking each character as 0.6 of the font size
    // wide. For 12 characters of 11.4 each, the left edge is 300 - 68.4 = 231.6.
    const double left = 300 - 0.5 * double(stamp().size()) * cell;
    QVariantList list;
    for (int i = 0; i < int(std::size(parts)); ++i) {
        const double start = left + parts[i].from * cell + 1;
        // The +1 takes in the last character's full width, and the 1 taken off each end leaves a
        // gap to the neighbours. With a left edge of 231.6, DE runs from 255.4 to 276.2, with its
        // middle at 265.8.
        const double end = left + (parts[i].to + 1) * cell - 1;
        list.append(QVariantMap{{QStringLiteral("code"), QString::fromUtf8(parts[i].code)},
                                {QStringLiteral("title"), QStringLiteral("%1. %2").arg(i + 1).arg(QString::fromUtf8(parts[i].title))},
                                {QStringLiteral("detail"), QString::fromUtf8(parts[i].detail)},
                                {QStringLiteral("column"), columns[i]},
                                {QStringLiteral("start"), start},
                                {QStringLiteral("end"), end},
                                {QStringLiteral("middle"), (start + end) / 2}});
    }
    return list;
}

QString NamingExamples::eggLabel()
{
    // Spaces between the characters make the label spell the stamp out one by one. The explanation
    // after it is fixed text and has to match stamp() and the parts above.
    QStringList characters;
    for (const QChar c : stamp())
        characters << QString(c);
    return QStringLiteral("An egg stamped ") + characters.join(QLatin1Char(' '))
        + QStringLiteral(". First, 0: how the hens live, here organic. Second, DE: the country, Germany. Third, "
                         "1234567: the farm's own number.");
}
