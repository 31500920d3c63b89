/*
 * Builds folder trees from a kind and a set of answers and checks them as plain values. The
 * helpers cut a tree down to its top-level names and produce answer sets, so one test can compare
 * exact names for chosen answers while another sweeps the combinations for rules that hold across
 * them. The remaining tests follow a tree as it is flattened into rows, look at the notes on its
 * folders, and convert enum values to and from their text. The tests share no state, since each
 * one calls FolderSystem::make afresh.
 */
#include "Models/FolderSystem.h"

#include <gtest/gtest.h>

namespace {

// Leaves out notes and children, so a failed comparison is about names and their order alone.
QStringList topNames(const FolderSystem &system)
{
    QStringList names;
    for (const FolderNode &node : system.tree)
        names << node.name;
    return names;
}

// The second and third questions default to unanswered, so answers(Purpose::Work) holds nullopt
// for thinking and finding.
StyleAnswers answers(std::optional<Purpose> purpose, std::optional<Thinking> thinking = {},
                     std::optional<Finding> finding = {})
{
    return {purpose, thinking, finding};
}

// Each question contributes nullopt as well as its values, because a question may be left
// unanswered. That gives 4 x 5 x 3 = 60 combinations.
QList<StyleAnswers> allAnswerCombinations()
{
    QList<std::optional<Purpose>> purposes{std::nullopt, Purpose::Work, Purpose::Personal, Purpose::Both};
    QList<std::optional<Thinking>> thinkings{std::nullopt, Thinking::Projects, Thinking::Topics,
                                             Thinking::Dates, Thinking::Unsure};
    QList<std::optional<Finding>> findings{std::nullopt, Finding::Browse, Finding::Search};
    QList<StyleAnswers> all;
    for (auto p : purposes)
        for (auto t : thinkings)
            for (auto f : findings)
                all << StyleAnswers{p, t, f};
    return all;
}

} // namespace

TEST(FolderSystemTest, TopLevelFoldersFollowTheAnswers)
{
    struct Case
    {
        FolderSystemKind kind;
        StyleAnswers answers;
        QStringList names;
    };
    // An unanswered purpose behaves like Both for ProjectClient: one work folder and one personal
    // folder lead the list. For LifeAreas, Work drops Personal and Photos, Personal drops Work,
    // and no answer keeps them all. The order of the names is part of the expectation.
    const QList<Case> cases{
        {FolderSystemKind::ProjectClient, answers(Purpose::Work),
         {"Acme", "Nordlicht", "Images", "PDF", "Taxes & Admin", "Installers"}},
        {FolderSystemKind::ProjectClient, answers(Purpose::Personal),
         {"Renovation", "Wedding", "Images", "PDF", "Taxes & Admin", "Installers"}},
        {FolderSystemKind::ProjectClient, answers(Purpose::Both),
         {"Acme", "Renovation", "Images", "PDF", "Taxes & Admin", "Installers"}},
        {FolderSystemKind::ProjectClient, answers(std::nullopt),
         {"Acme", "Renovation", "Images", "PDF", "Taxes & Admin", "Installers"}},
        {FolderSystemKind::LifeAreas, answers(Purpose::Work),
         {"Work", "Admin", "Invoices", "Screenshots", "Archive"}},
        {FolderSystemKind::LifeAreas, answers(Purpose::Personal),
         {"Admin", "Personal", "Photos", "Invoices", "Screenshots", "Archive"}},
        {FolderSystemKind::LifeAreas, answers(std::nullopt),
         {"Admin", "Work", "Personal", "Photos", "Invoices", "Screenshots", "Archive"}},
        {FolderSystemKind::DateBased, answers(Purpose::Work, {}, Finding::Search), {"2026", "2025", "Archive"}},
        {FolderSystemKind::FileType, answers(Purpose::Work),
         {"Images", "Videos", "MP3", "PDF", "Taxes & Admin", "Travel", "Health", "Installers", "Duplicates"}},
    };
    for (const Case &c : cases) {
        const FolderSystem system = FolderSystem::make(c.kind, c.answers);
        EXPECT_EQ(system.kind, c.kind);
        EXPECT_EQ(topNames(system), c.names) << rawValue(c.kind).toStdString();
    }
}

TEST(FolderSystemTest, ThinkingNeverChangesATreeAndOnlyTheBrowseTreeNests)
{
    const QList<FolderSystemKind> kinds{FolderSystemKind::ProjectClient, FolderSystemKind::LifeAreas,
                                        FolderSystemKind::DateBased, FolderSystemKind::FileType};
    for (const StyleAnswers &a : allAnswerCombinations()) {
        for (FolderSystemKind kind : kinds) {
            // Clearing thinking on a copy and comparing whole systems covers names, notes and
            // children at once. Where thinking was already unset, the comparison still shows that
            // two calls with equal answers give equal trees.
            StyleAnswers withoutThinking = a;
            withoutThinking.thinking.reset();
            EXPECT_EQ(FolderSystem::make(kind, a), FolderSystem::make(kind, withoutThinking));

            const FolderSystem system = FolderSystem::make(kind, a);
            // Search is the one answer that flattens the date tree; leaving the question
            // unanswered nests just as Browse does.
            const bool nests = kind == FolderSystemKind::DateBased && a.finding != Finding::Search;
            bool hasChildren = false;
            // Looking one level down is enough here, since a tree is nested as soon as one
            // top-level folder has a child.
            for (const FolderNode &node : system.tree)
                hasChildren = hasChildren || !node.children.isEmpty();
            EXPECT_EQ(hasChildren, nests);
        }
        // The file type tree has the same nine top-level folders whatever the answers are.
        EXPECT_EQ(FolderSystem::make(FolderSystemKind::FileType, a).tree.size(), 9);
    }
}

TEST(FolderSystemTest, RowsWalkTheTreeDepthFirst)
{
    // No answers at all gives the nested date tree. A folder's row comes before those of its
    // children, and its next sibling follows the whole subtree: /2026 at depth 0, its three
    // children at depth 1, then /2025 back at depth 0.
    const FolderSystem browse = FolderSystem::make(FolderSystemKind::DateBased, {});
    const QList<TreeRow> expected{
        {"/2026", "2026", std::nullopt, 0},
        {"/2026/2026-11", "2026-11", std::nullopt, 1},
        {"/2026/2026-11-MADEIRA", "2026-11-MADEIRA", QStringLiteral("A trip gets its own folder"), 1},
        {"/2026/2026-10", "2026-10", std::nullopt, 1},
        {"/2025", "2025", std::nullopt, 0},
        {"/Archive", "Archive",
         QStringLiteral("Anything Nimbrel can’t sort lands here. Nothing is deleted."), 0},
    };
    EXPECT_EQ(browse.rows(), expected);

    // Starting depth and path prefix are carried down three levels. With depth 2 and "/x", a
    // becomes /x/a at 2, b becomes /x/a/b at 3 and c becomes /x/a/b/c at 4, and the note stays on
    // the row of c.
    const FolderNode nested{"a", std::nullopt, {{"b", std::nullopt, {{"c", QStringLiteral("n"), {}}}}}};
    const QList<TreeRow> nestedRows{{"/x/a", "a", std::nullopt, 2},
                                    {"/x/a/b", "b", std::nullopt, 3},
                                    {"/x/a/b/c", "c", QStringLiteral("n"), 4}};
    EXPECT_EQ(nested.rows(2, "/x"), nestedRows);
}

TEST(FolderSystemTest, NotesSitOnTheirFolders)
{
    const FolderSystem work = FolderSystem::make(FolderSystemKind::ProjectClient, answers(Purpose::Work));
    // The indexes rely on the folder order fixed by the table test above. The note on the first
    // project folder repeats that folder's name, Acme for work and Renovation for personal; the
    // second project has no note.
    EXPECT_EQ(work.tree[0].note, QStringLiteral("Files with Acme in the name go here"));
    EXPECT_EQ(work.tree[1].note, std::nullopt);
    EXPECT_EQ(work.tree[2].note, QStringLiteral("Everything that isn’t part of a project: by type"));
    const FolderSystem personal = FolderSystem::make(FolderSystemKind::ProjectClient, answers(Purpose::Personal));
    EXPECT_EQ(personal.tree[0].note, QStringLiteral("Files with Renovation in the name go here"));

    const FolderSystem search =
        FolderSystem::make(FolderSystemKind::DateBased, answers(std::nullopt, {}, Finding::Search));
    EXPECT_EQ(search.tree[0].note, QStringLiteral("Names do the work: 2026-11-12_Telekom_Invoice.pdf"));
    const FolderSystem types = FolderSystem::make(FolderSystemKind::FileType, {});
    // In the file type tree, index 4 is Taxes & Admin and index 6 is Health.
    EXPECT_EQ(types.tree[4].note, QStringLiteral("Found by words like Steuer, Rechnung, Vertrag"));
    EXPECT_EQ(types.tree[6].note, QStringLiteral("Doctor’s letters, lab results, vaccinations"));
}

TEST(FolderSystemTest, EnumerationsAcceptExactlyTheirRawValues)
{
    // Matching is exact in letter case, and unknown or empty text gives nullopt instead of falling
    // back to a default value.
    EXPECT_EQ(fromRawValue<Thinking>(u"projects"), Thinking::Projects);
    EXPECT_EQ(fromRawValue<Thinking>(u"Projects"), std::nullopt);
    EXPECT_EQ(fromRawValue<Finding>(u""), std::nullopt);
    EXPECT_EQ(fromRawValue<Purpose>(u"both"), Purpose::Both);
    EXPECT_EQ(fromRawValue<FolderSystemKind>(u"dateBased"), FolderSystemKind::DateBased);
    EXPECT_EQ(fromRawValue<FolderSystemKind>(u"datebased"), std::nullopt);
    EXPECT_EQ(rawValue(FolderSystemKind::ProjectClient), QStringLiteral("projectClient"));
    EXPECT_EQ(rawValue(Finding::Search), QStringLiteral("search"));
}
