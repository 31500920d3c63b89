#include "Services/SystemSuggester.h"

#include <gtest/gtest.h>

namespace {

const QString projectsReason = QStringLiteral("You think in projects, so each project or client gets its own folder.");
const QString topicsReason =
    QStringLiteral("You think in topics, so folders are life areas rather than single projects.");
const QString datesReason = QStringLiteral("You think in dates, so files are organised by when they happened.");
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
const QString browseDatesReason =
    QStringLiteral("You browse for files, so a simple year and month tree is easy to click through.");
const QString browseReason = QStringLiteral("You browse for files, so the folders stay few and easy to predict.");

} // namespace

TEST(SystemSuggesterTest, NoSuggestionWithoutTheThinkingAnswer)
{
    EXPECT_EQ(SystemSuggester::suggest({}), std::nullopt);
    EXPECT_EQ(SystemSuggester::suggest({Purpose::work, std::nullopt, Finding::search}), std::nullopt);
}

TEST(SystemSuggesterTest, KindFollowsThinkingAndReasonsFollowEachAnswer)
{
    struct Case
    {
        StyleAnswers answers;
        FolderSystemKind kind;
        QStringList reasons;
    };
    const QList<Case> cases{
        {{std::nullopt, Thinking::projects, std::nullopt}, FolderSystemKind::projectClient, {projectsReason}},
        {{std::nullopt, Thinking::topics, std::nullopt}, FolderSystemKind::lifeAreas, {topicsReason}},
        {{std::nullopt, Thinking::dates, std::nullopt}, FolderSystemKind::dateBased, {datesReason}},
        {{std::nullopt, Thinking::unsure, std::nullopt}, FolderSystemKind::fileType, {unsureReason}},
        {{Purpose::work, Thinking::topics, std::nullopt}, FolderSystemKind::lifeAreas, {topicsReason, workReason}},
        {{Purpose::personal, Thinking::projects, Finding::browse},
         FolderSystemKind::projectClient,
         {projectsReason, personalReason, browseReason}},
        {{Purpose::both, Thinking::unsure, Finding::search},
         FolderSystemKind::fileType,
         {unsureReason, bothReason, searchReason}},
        {{std::nullopt, Thinking::dates, Finding::browse}, FolderSystemKind::dateBased, {datesReason, browseDatesReason}},
        {{std::nullopt, Thinking::topics, Finding::browse}, FolderSystemKind::lifeAreas, {topicsReason, browseReason}},
        {{std::nullopt, Thinking::unsure, Finding::browse}, FolderSystemKind::fileType, {unsureReason, browseReason}},
        {{std::nullopt, Thinking::dates, Finding::search}, FolderSystemKind::dateBased, {datesReason, searchReason}},
    };
    for (const Case &c : cases) {
        const auto suggestion = SystemSuggester::suggest(c.answers);
        ASSERT_TRUE(suggestion.has_value());
        EXPECT_EQ(suggestion->kind, c.kind);
        EXPECT_EQ(suggestion->reasons, c.reasons);
    }
}
