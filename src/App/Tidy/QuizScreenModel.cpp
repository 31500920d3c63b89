/*
 * Feeds the quiz screen from two sources: fixed texts for the answer cards and the answers held by
 * the session. A change in the session runs refresh(), which rebuilds the rows of all three card
 * models and then emits stateChanged so the bound texts are read again. User input travels the
 * other way: choose() and go() write to the session, and the screen follows once the session
 * signals back. Question numbers are clamped by questionOf(), while a row number from outside is
 * checked in choose().
 */
#include "App/Tidy/QuizScreenModel.h"

#include "App/Shell/PlatformWords.h"
#include "App/Shell/SessionWatch.h"

namespace {

struct Choice {
    const char *symbol;
    QString title;
    QString detail;
};

int questionOf(int index)
{
    // Out-of-range questions land on the nearest real one: -1 becomes 0 and 3 becomes 2. The array
    // lookups and the default cases below rely on this.
    return std::clamp(index, 0, QuizScreenModel::questionCount - 1);
}

// Declaration order of the answer cases.
const std::vector<Choice> &choiceTable(int question)
{
    // Built on the first call and then shared by every model, so the translated texts are those in
    // force at that moment. A translator has to be installed before then.
    static const std::array<std::vector<Choice>, QuizScreenModel::questionCount> tables = [] {
        const PlatformWords words;
        return std::array<std::vector<Choice>, QuizScreenModel::questionCount>{{
            {{"briefcase", QuizScreenModel::tr("Mostly work"), QuizScreenModel::tr("Clients, projects, invoices and documents.")},
             {"house", QuizScreenModel::tr("Mostly private"), QuizScreenModel::tr("Home admin, photos, hobbies and everyday life.")},
             {"circle.lefthalf.filled", QuizScreenModel::tr("A bit of both"), words.bothDetail}},
            {{"square.stack.3d.up", QuizScreenModel::tr("In projects"), QuizScreenModel::tr("Each project or client gets its own home.")},
             {"square.grid.2x2", QuizScreenModel::tr("In topics"), QuizScreenModel::tr("Life areas, like Admin, Work and Personal.")},
             {"calendar", QuizScreenModel::tr("In dates"), QuizScreenModel::tr("Things belong to when they happened.")},
             {"square.grid.3x3", QuizScreenModel::tr("I don\u2019t really think about it"), QuizScreenModel::tr("Nimbrel sorts by what each file is.")}},
            {{"folder", QuizScreenModel::tr("Browse folders"), QuizScreenModel::tr("I click through folders until I find it.")},
             {"magnifyingglass", QuizScreenModel::tr("Search"), words.searchDetail}},
        }};
    }();
    return tables[size_t(questionOf(question))];
}

// The raw value of the answer stored for a question, empty while unanswered.
QString storedAnswer(const StyleAnswers &answers, int question)
{
    switch (questionOf(question)) {
    case 0: return answers.purpose ? rawValue(*answers.purpose) : QString();
    case 1: return answers.thinking ? rawValue(*answers.thinking) : QString();
    default: return answers.finding ? rawValue(*answers.finding) : QString();
    }
}

QString answerAt(int question, int row)
{
    // The row is not checked here, so callers must stay within the card table of the same
    // question. The order must match that table too: question 1, row 2 pairs Thinking::Dates with
    // the card "In dates", and reordering one side alone would store the wrong answer.
    switch (questionOf(question)) {
    case 0: {
        static constexpr Purpose all[] = {Purpose::Work, Purpose::Personal, Purpose::Both};
        return rawValue(all[row]);
    }
    case 1: {
        static constexpr Thinking all[] = {Thinking::Projects, Thinking::Topics, Thinking::Dates, Thinking::Unsure};
        return rawValue(all[row]);
    }
    default: {
        static constexpr Finding all[] = {Finding::Browse, Finding::Search};
        return rawValue(all[row]);
    }
    }
}

} // namespace

QuizScreenModel::QuizScreenModel(QObject *parent) : QObject(parent)
{
    // Taken by reference so the new pointers land in the array. The role names set the order that
    // refresh() has to follow when it fills a row.
    for (KeyedRowModel *&model : m_choices)
        model = new KeyedRowModel({"choiceId", "symbol", "title", "detail", "key", "selected"}, this);
    // Fills the cards right away, so the screen has them even before a session is set.
    refresh();
}

void QuizScreenModel::setSession(Session *session)
{
    // A false return ends the call before any connection or signal is made.
    if (!watchSession(m_session, session, this))
        return;
    // A null session has nothing to connect, but the steps after this block still run and rebuild
    // the cards from empty answers.
    if (m_session) {
        connect(m_session, &Session::answersChanged, this, &QuizScreenModel::refresh);
        connect(m_session, &Session::quizIndexChanged, this, &QuizScreenModel::refresh);
        connect(m_session, &Session::quizStateChanged, this, &QuizScreenModel::refresh);
        connect(m_session, &Session::previewFilterChanged, this, &QuizScreenModel::refresh);
    }
    emit sessionChanged();
    refresh();
}

void QuizScreenModel::refresh()
{
    const StyleAnswers answers = m_session ? m_session->answers() : StyleAnswers{};
    for (int question = 0; question < questionCount; ++question) {
        const std::vector<Choice> &table = choiceTable(question);
        const QString stored = storedAnswer(answers, question);
        QList<KeyedRowModel::Row> rows;
        for (int row = 0; row < int(table.size()); ++row) {
            const QString id = answerAt(question, row);
            // The values follow the role order given in the constructor. The key is the row
            // counted from one, so row 0 shows 1, and the card whose id equals the stored raw
            // value is the selected one.
            rows.append({id, QString::fromLatin1(table[size_t(row)].symbol), table[size_t(row)].title,
                         table[size_t(row)].detail, QString::number(row + 1), id == stored});
        }
        m_choices[size_t(question)]->setRows(rows);
    }
    // Sent once, after all the models hold their new rows, so a reader of the texts never meets
    // half-updated cards.
    emit stateChanged();
}

int QuizScreenModel::questionIndex() const
{
    // A session index past the last question is clamped, so 3 still reads as 2. Without a session
    // this is the first question.
    return questionOf(m_session ? m_session->quizIndex() : 0);
}

QString QuizScreenModel::counterText() const
{
    return tr("Question %1 of %2").arg(questionIndex() + 1).arg(questionCount);
}

bool QuizScreenModel::canContinue() const
{
    return m_session && m_session->canContinueQuiz();
}

QString QuizScreenModel::hintText() const
{
    if (m_session && m_session->previewFilter())
        return tr("Three quick questions, then the preview opens on \u201C%1\u201D").arg(m_session->previewFilter()->title());
    return tr("Press a number to choose");
}

QString QuizScreenModel::hintSymbol() const
{
    return m_session && m_session->previewFilter() ? QStringLiteral("line.3.horizontal.decrease.circle")
                                                   : QStringLiteral("keyboard");
}

QString QuizScreenModel::title(int question) const
{
    switch (questionOf(question)) {
    case 0: return tr("What do you use this computer for?");
    case 1: return tr("How do you like to think about your files?");
    default: return tr("When you need a file, what do you usually do?");
    }
}

QString QuizScreenModel::help(int question) const
{
    switch (questionOf(question)) {
    case 0: return tr("This helps Nimbrel decide what deserves its own place.");
    case 1: return tr("There\u2019s no wrong answer. It decides which folder system fits you.");
    default: return tr("Searchers need good names. Browsers need a tidy tree.");
    }
}

QAbstractItemModel *QuizScreenModel::choices(int question) const
{
    // The models are parented to this object, so the QML engine does not take ownership of the
    // pointer it gets here.
    return choiceRows(question);
}

KeyedRowModel *QuizScreenModel::choiceRows(int question) const
{
    return m_choices[size_t(questionOf(question))];
}

void QuizScreenModel::choose(int question, int row)
{
    // The row limit depends on the question: row 2 exists for question 0, which has three cards,
    // but is ignored for question 2, which has two.
    if (!m_session || row < 0 || row >= int(choiceTable(question).size()))
        return;
    // Changes one field in a copy and writes the whole set back, so the answers to the other two
    // questions are kept. The selection on the cards moves when answersChanged triggers refresh().
    StyleAnswers answers = m_session->answers();
    const QString raw = answerAt(question, row);
    switch (questionOf(question)) {
    case 0: answers.purpose = fromRawValue<Purpose>(raw); break;
    case 1: answers.thinking = fromRawValue<Thinking>(raw); break;
    default: answers.finding = fromRawValue<Finding>(raw); break;
    }
    m_session->setAnswers(answers);
}

void QuizScreenModel::go(int step)
{
    if (!m_session)
        return;
    // Only the sign of the step counts; a larger number still moves by a single call.
    const bool forward = step > 0;
    // The direction is settled and announced before the session moves, so whatever reacts to the
    // new question already reads the right direction.
    if (forward != m_forward) {
        m_forward = forward;
        emit forwardChanged();
    }
    if (forward)
        m_session->quizNext();
    else
        m_session->quizBack();
}
