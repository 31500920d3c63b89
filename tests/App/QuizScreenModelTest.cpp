/*
 * Drives the quiz screen model through a live session and checks what the screen would show after
 * each move. The fixture puts the session into the quiz first and then attaches the model, so the
 * model starts on a running quiz. Tests press buttons through choose and go, read the cards back
 * by role name, and look at the session to see where the flow went. Some steps change the session
 * directly and expect the attached model to follow.
 */
#include "App/Tidy/QuizScreenModel.h"
#include "App/Common/Symbols.h"

#include "SessionFixtures.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>

namespace {

// Members are destroyed in reverse order, so the model goes away before the harness that started
// its session.
struct QuizTest : ::testing::Test {
    SessionHarness h;
    Session *s = nullptr;
    QuizScreenModel quiz;

    void SetUp() override
    {
        s = &h.start();
        s->startQuiz();
        quiz.setSession(s);
    }

    QStringList column(int question, const char *role) const
    {
        QStringList values;
        const KeyedRowModel *rows = quiz.choiceRows(question);
        for (int i = 0; i < rows->count(); ++i)
            values << rows->value(i, role).toString();
        return values;
    }
    // Returns -1 when no card is selected. The loop runs on after a hit so that a second selected
    // card is noticed; that records a failure without stopping, and the later row is returned.
    int selectedRow(int question) const
    {
        const KeyedRowModel *rows = quiz.choiceRows(question);
        int selected = -1;
        for (int i = 0; i < rows->count(); ++i) {
            if (rows->value(i, "selected").toBool()) {
                EXPECT_EQ(selected, -1) << "one selected card at most";
                selected = i;
            }
        }
        return selected;
    }
};

}

TEST_F(QuizTest, EachQuestionHasItsTitleCounterAndNumberedCards)
{
    struct Case {
        const char *counter;
        const char *title;
        QStringList titles;
        QStringList keys;
    };
    // The table is in question order, because q picks both the case and the question.
    const Case cases[] = {
        {"Question 1 of 3", "What do you use this computer for?",
         {"Mostly work", "Mostly private", "A bit of both"}, {"1", "2", "3"}},
        {"Question 2 of 3", "How do you like to think about your files?",
         {"In projects", "In topics", "In dates", "I don\u2019t really think about it"}, {"1", "2", "3", "4"}},
        {"Question 3 of 3", "When you need a file, what do you usually do?",
         {"Browse folders", "Search"}, {"1", "2"}},
    };
    for (int q = 0; q < 3; ++q) {
        const Case &c = cases[q];
        SCOPED_TRACE(q);
        // The tester stays attached for the whole pass, so it also watches the row changes that
        // choose causes.
        QAbstractItemModelTester tester(quiz.choices(q), QAbstractItemModelTester::FailureReportingMode::Fatal);
        EXPECT_EQ(quiz.questionIndex(), q);
        EXPECT_EQ(quiz.counterText(), QString::fromUtf8(c.counter));
        EXPECT_EQ(quiz.title(q), QString::fromUtf8(c.title));
        EXPECT_EQ(column(q, "title"), c.titles);
        EXPECT_EQ(column(q, "key"), c.keys);
        EXPECT_EQ(selectedRow(q), -1) << "nothing chosen on entry";
        EXPECT_FALSE(quiz.canContinue());
        quiz.go(+1);
        EXPECT_EQ(quiz.questionIndex(), q) << "Continue does nothing while unanswered";

        // The last card, then the first: the selection follows, the question stays.
        const int last = int(c.titles.size()) - 1;
        quiz.choose(q, last);
        EXPECT_EQ(selectedRow(q), last);
        quiz.choose(q, 0);
        EXPECT_EQ(selectedRow(q), 0);
        EXPECT_TRUE(quiz.canContinue());
        EXPECT_EQ(quiz.questionIndex(), q);
        // A card beyond the question's own does nothing.
        quiz.choose(q, int(c.titles.size()));
        // The index just tried equals the number of cards, one past the last row: 2 for the third
        // question, whose rows are 0 and 1. The earlier choice must survive it.
        EXPECT_EQ(selectedRow(q), 0);
        quiz.go(+1);
    }
    EXPECT_EQ(s->step(), Session::Step::Setup);
    // Row 0 was the last valid choice in all three questions, so the answers are those of the
    // first cards.
    EXPECT_EQ(s->answers(), (StyleAnswers{Purpose::Work, Thinking::Projects, Finding::Browse}));
}

TEST_F(QuizTest, GoingBackKeepsAnswersAndLeavesForTheScanFromTheFirstQuestion)
{
    quiz.choose(0, 1);
    quiz.go(+1);
    quiz.choose(1, 2);
    quiz.go(+1);
    EXPECT_TRUE(quiz.forward());

    quiz.go(-1);
    EXPECT_FALSE(quiz.forward());
    EXPECT_EQ(quiz.questionIndex(), 1);
    EXPECT_EQ(selectedRow(1), 2);
    EXPECT_TRUE(quiz.canContinue()) << "an answered question can continue at once";
    quiz.go(-1);
    EXPECT_EQ(selectedRow(0), 1);
    quiz.go(-1);
    EXPECT_EQ(s->step(), Session::Step::Scan);

    // The setup screen's Back returns to the last question, answers kept.
    s->backToQuiz();
    // The quiz was left from question 1 and question 3 was never answered, yet coming back lands
    // on question 3.
    EXPECT_EQ(quiz.counterText(), QStringLiteral("Question 3 of 3"));
    EXPECT_EQ(selectedRow(1), 2);
}

TEST_F(QuizTest, TheHintNamesThePreviewFilter)
{
    EXPECT_EQ(quiz.hintText(), QStringLiteral("Press a number to choose"));
    EXPECT_EQ(quiz.hintSymbol(), QStringLiteral("keyboard"));
    // The filter is set after the model was attached, so the hint must follow the session and not
    // a text fixed at the start.
    s->setPreviewFilter(PreviewFilter::ofKind(FileKind::invoice));
    EXPECT_EQ(quiz.hintText(), QStringLiteral("Three quick questions, then the preview opens on \u201CInvoice names\u201D"));
    EXPECT_EQ(quiz.hintSymbol(), QStringLiteral("line.3.horizontal.decrease.circle"));
}

TEST_F(QuizTest, EveryCardSymbolHasAGlyph)
{
    for (int q = 0; q < QuizScreenModel::questionCount; ++q) {
        for (const QString &symbol : column(q, "symbol"))
            EXPECT_FALSE(Symbols::glyph(symbol).isEmpty()) << symbol.toStdString();
    }
}
