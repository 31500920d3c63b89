/*
 * Checks how the answers about a user's style turn into a suggested folder system with its
 * reasons. The thinking answer alone picks the system, and without it there is no suggestion.
 * Purpose and finding only add sentences. The texts are compared word for word, so a change of
 * wording in the suggester has to be made here too.
 */
#include "Services/SystemSuggester.h"

#include <gtest/gtest.h>

namespace {

const QString projectsReason = QStringLiteral("You think in projects, so each project or client gets its own folder.");
const QString topicsReason =
    QStringLiteral("You think in topics, so folders are life areas rather than single projects.");
const QString datesReason = QStringLiteral("You think in dates, so files are organised by when they happened.");
// The apostrophes in these texts are typographic ones; a plain one would not match.
const QString unsureReason =
    QStringLiteral("You don’t sort by project, topic or date, so each kind of file gets its own folder.");
const QString workReason =
    QStringLiteral("This computer is mostly for work, so offers, invoices and client files get clear homes.");
const QString personalReason =
    QStringLiteral("This computer is mostly private, so everyday life, like admin, photos and trips, comes first.");
const QString bothReason =
    QStringLiteral("It’s a bit of both, so work and private files can sit side by side without mixing.");
const QString searchReason =
    QStringLiteral("You search for files, so every name starts with a date and says what the file is.");
// Used for browsing only together with dates; the other systems get the general browsing text
// below.
const QString browseDatesReason =
    QStringLiteral("You browse for files, so a simple year and month tree is easy to click through.");
const QString browseReason = QStringLiteral("You browse for files, so the folders stay few and easy to predict.");

} // namespace

TEST(SystemSuggesterTest, NoSuggestionWithoutTheThinkingAnswer)
{
    EXPECT_EQ(SystemSuggester::suggest({}), std::nullopt);
    // Purpose and finding are both answered here, yet they cannot stand in for the missing answer
    // between them.
    EXPECT_EQ(SystemSuggester::suggest({Purpose::Work, std::nullopt, Finding::Search}), std::nullopt);
}

TEST(SystemSuggesterTest, KindFollowsThinkingAndReasonsFollowEachAnswer)
{
    struct Case
    {
        StyleAnswers answers;
        FolderSystemKind kind;
        // Order counts in the comparison: thinking first, then purpose, then finding.
        QStringList reasons;
    };
    // An unanswered question adds no sentence. Personal, Projects and Browse give three reasons,
    // while Dates and Browse give two. Search has the same text with every system it is paired
    // with here.
    const QList<Case> cases{
        {{std::nullopt, Thinking::Projects, std::nullopt}, FolderSystemKind::ProjectClient, {projectsReason}},
        {{std::nullopt, Thinking::Topics, std::nullopt}, FolderSystemKind::LifeAreas, {topicsReason}},
        {{std::nullopt, Thinking::Dates, std::nullopt}, FolderSystemKind::DateBased, {datesReason}},
        {{std::nullopt, Thinking::Unsure, std::nullopt}, FolderSystemKind::FileType, {unsureReason}},
        {{Purpose::Work, Thinking::Topics, std::nullopt}, FolderSystemKind::LifeAreas, {topicsReason, workReason}},
        {{Purpose::Personal, Thinking::Projects, Finding::Browse},
         FolderSystemKind::ProjectClient,
         {projectsReason, personalReason, browseReason}},
        {{Purpose::Both, Thinking::Unsure, Finding::Search},
         FolderSystemKind::FileType,
         {unsureReason, bothReason, searchReason}},
        {{std::nullopt, Thinking::Dates, Finding::Browse}, FolderSystemKind::DateBased, {datesReason, browseDatesReason}},
        {{std::nullopt, Thinking::Topics, Finding::Browse}, FolderSystemKind::LifeAreas, {topicsReason, browseReason}},
        {{std::nullopt, Thinking::Unsure, Finding::Browse}, FolderSystemKind::FileType, {unsureReason, browseReason}},
        {{std::nullopt, Thinking::Dates, Finding::Search}, FolderSystemKind::DateBased, {datesReason, searchReason}},
    };
    for (const Case &c : cases) {
        const auto suggestion = SystemSuggester::suggest(c.answers);
        // Stops before the suggestion is read, as an empty one has neither kind nor reasons.
        ASSERT_TRUE(suggestion.has_value());
        EXPECT_EQ(suggestion->kind, c.kind);
        EXPECT_EQ(suggestion->reasons, c.reasons);
    }
}
