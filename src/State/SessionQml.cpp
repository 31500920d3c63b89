// The session as the screens see it: its records in value-type form and the
// commands that take those forms.
#include "State/Session.h"

QString Session::historyBusyText() const
{
    // Empty text stands for no busy entry.
    const std::optional<QUuid> busy = historyBusy();
    return busy ? UndoJournal::uuidText(*busy) : QString();
}

void Session::setPurpose(Purpose answer)
{
    // Edits a copy of the current answers, so the other answers survive the change.
    StyleAnswers answers = m_style->answers();
    answers.purpose = answer;
    setAnswers(answers);
}

void Session::setThinking(Thinking answer)
{
    StyleAnswers answers = m_style->answers();
    answers.thinking = answer;
    setAnswers(answers);
}

void Session::setFinding(Finding answer)
{
    StyleAnswers answers = m_style->answers();
    answers.finding = answer;
    setAnswers(answers);
}

void Session::chooseSystem(FolderSystemKind kind)
{
    setChosenSystem(kind);
}

void Session::followSuggestion()
{
    // An empty choice replaces whatever chooseSystem() set.
    setChosenSystem(std::nullopt);
}

void Session::setPlanOption(PlanOption option, bool on)
{
    // The whole set is copied, one flag changed and the set handed back: turning Sort on leaves
    // rename, readText and placeNames as they were.
    PlanOptions options = planOptions();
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
    // An invalid filter leaves the current list as it is; clearing it takes closeFileList().
    if (filter.valid())
        setListedFilter(filter.filter());
}

void Session::closeFileList()
{
    setListedFilter(std::nullopt);
}

void Session::showInPreview(const PreviewFilterValue &filter)
{
    // The check comes before the dereference, which also picks the PreviewFilter overload instead
    // of calling this one again.
    if (filter.valid())
        showInPreview(*filter.filter());
}

void Session::undoFromHistory(const QString &id)
{
    // Text that does not parse as an id is ignored without a message.
    if (const auto uuid = UndoJournal::parseUuid(id))
        undoFromHistory(*uuid);
}
