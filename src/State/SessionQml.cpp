// The session as the screens see it: its records in value-type form and the
// commands that take those forms.
#include "State/Session.h"

namespace {
// The screens' enumerations list the same cases in the same order as the records' own.
template <typename To, typename From>
To same(From value)
{
    return static_cast<To>(static_cast<int>(value));
}
}

Session::PurposeAnswer Session::purpose() const
{
    return same<PurposeAnswer>(m_answers.purpose.value_or(Purpose::work));
}

Session::ThinkingAnswer Session::thinking() const
{
    return same<ThinkingAnswer>(m_answers.thinking.value_or(Thinking::projects));
}

Session::FindingAnswer Session::finding() const
{
    return same<FindingAnswer>(m_answers.finding.value_or(Finding::browse));
}

Session::SystemKind Session::chosenSystemValue() const
{
    return same<SystemKind>(m_chosenSystem.value_or(FolderSystemKind::projectClient));
}

QString Session::historyBusyText() const
{
    const std::optional<QUuid> busy = historyBusy();
    return busy ? UndoJournal::uuidText(*busy) : QString();
}

void Session::setPurpose(PurposeAnswer answer)
{
    StyleAnswers answers = m_answers;
    answers.purpose = same<Purpose>(answer);
    setAnswers(answers);
}

void Session::setThinking(ThinkingAnswer answer)
{
    StyleAnswers answers = m_answers;
    answers.thinking = same<Thinking>(answer);
    setAnswers(answers);
}

void Session::setFinding(FindingAnswer answer)
{
    StyleAnswers answers = m_answers;
    answers.finding = same<Finding>(answer);
    setAnswers(answers);
}

void Session::chooseSystem(SystemKind kind)
{
    setChosenSystem(same<FolderSystemKind>(kind));
}

void Session::followSuggestion()
{
    setChosenSystem(std::nullopt);
}

void Session::setPlanOption(PlanOption option, bool on)
{
    PlanOptions options = m_planOptions;
    switch (option) {
    case PlanOption::Rename:
        options.rename = on;
        break;
    case PlanOption::Sort:
        options.sort = on;
        break;
    case PlanOption::ReadText:
        options.readText = on;
        break;
    case PlanOption::PlaceNames:
        options.placeNames = on;
        break;
    }
    setPlanOptions(options);
}

void Session::listFiles(const PreviewFilterValue &filter)
{
    if (filter.valid())
        setListedFilter(filter.filter());
}

void Session::closeFileList()
{
    setListedFilter(std::nullopt);
}

void Session::showInPreview(const PreviewFilterValue &filter)
{
    if (filter.valid())
        showInPreview(*filter.filter());
}

void Session::undoFromHistory(const QString &id)
{
    if (const auto uuid = UndoJournal::parseUuid(id))
        undoFromHistory(*uuid);
}
