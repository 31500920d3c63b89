/*
 * Builds the example folder trees and flattens them into rows. FolderSystem::make picks a tree
 * builder by kind and passes it the one answer it depends on: purpose for projects and life areas,
 * finding for dates, none for file types. rows() then walks the finished tree depth first, while
 * topLevelNames() looks at its roots alone. The folder names are fixed sample text, yet the root
 * names are more than decoration, since the plan builder reads them.
 */
#include "Models/FolderSystem.h"

namespace {

// Leaves the note as nullopt, which is different from an empty note.
FolderNode leaf(const QString &name)
{
    return {name, std::nullopt, {}};
}

FolderNode noted(const QString &name, const QString &note)
{
    return {name, note, {}};
}

QList<FolderNode> projectClientTree(std::optional<Purpose> purpose)
{
    QList<FolderNode> tree;
    const QString projectNote = QStringLiteral(" in the name go here");
    // An unanswered purpose is treated as Both, here and in lifeAreasTree. The purpose changes
    // just the two sample projects; the four folders appended after the switch are the same for
    // all.
    switch (purpose.value_or(Purpose::Both)) {
    case Purpose::Work:
        tree = {noted(QStringLiteral("Acme"), QStringLiteral("Files with Acme") + projectNote),
                leaf(QStringLiteral("Nordlicht"))};
        break;
    case Purpose::Personal:
        tree = {noted(QStringLiteral("Renovation"), QStringLiteral("Files with Renovation") + projectNote),
                leaf(QStringLiteral("Wedding"))};
        break;
    case Purpose::Both:
        tree = {noted(QStringLiteral("Acme"), QStringLiteral("Files with Acme") + projectNote),
                leaf(QStringLiteral("Renovation"))};
        break;
    }
    tree << noted(QStringLiteral("Images"),
                  QStringLiteral("Everything that isn’t part of a project: by type"))
         << leaf(QStringLiteral("PDF")) << leaf(QStringLiteral("Taxes & Admin"))
         << leaf(QStringLiteral("Installers"));
    return tree;
}

FolderNode archive()
{
    return noted(QStringLiteral("Archive"),
                 QStringLiteral("Anything Nimbrel can’t sort lands here. Nothing is deleted."));
}

// Work leaves out Personal and Photos, and Personal leaves out Work. With Both, or no answer, all
// seven folders appear and Admin comes first.
QList<FolderNode> lifeAreasTree(std::optional<Purpose> purpose)
{
    const FolderNode work = noted(QStringLiteral("Work"), QStringLiteral("Everything for your job or business"));
    const FolderNode admin = noted(QStringLiteral("Admin"), QStringLiteral("Contracts, tax, insurance"));
    const FolderNode personal = noted(QStringLiteral("Personal"), QStringLiteral("Home, health, hobbies"));
    const FolderNode photos = leaf(QStringLiteral("Photos"));
    const FolderNode invoices = noted(QStringLiteral("Invoices"), QStringLiteral("Named date_Vendor_Invoice"));
    const FolderNode screenshots = leaf(QStringLiteral("Screenshots"));
    switch (purpose.value_or(Purpose::Both)) {
    case Purpose::Work:
        return {work, admin, invoices, screenshots, archive()};
    case Purpose::Personal:
        return {admin, personal, photos, invoices, screenshots, archive()};
    case Purpose::Both:
        break;
    }
    return {admin, work, personal, photos, invoices, screenshots, archive()};
}

// Someone who searches gets bare year folders, as the file names carry the date. Any other
// finding, or none, gets months and a trip folder nested under 2026.
QList<FolderNode> dateBasedTree(std::optional<Finding> finding)
{
    if (finding == Finding::Search) {
        return {noted(QStringLiteral("2026"),
                      QStringLiteral("Names do the work: 2026-11-12_Telekom_Invoice.pdf")),
                leaf(QStringLiteral("2025")), archive()};
    }
    FolderNode year = leaf(QStringLiteral("2026"));
    year.children = {leaf(QStringLiteral("2026-11")),
                     noted(QStringLiteral("2026-11-MADEIRA"), QStringLiteral("A trip gets its own folder")),
                     leaf(QStringLiteral("2026-10"))};
    return {year, leaf(QStringLiteral("2025")), archive()};
}

QList<FolderNode> fileTypeTree()
{
    return {leaf(QStringLiteral("Images")),
            leaf(QStringLiteral("Videos")),
            leaf(QStringLiteral("MP3")),
            noted(QStringLiteral("PDF"), QStringLiteral("Books, guides, anything without a clearer home")),
            noted(QStringLiteral("Taxes & Admin"), QStringLiteral("Found by words like Steuer, Rechnung, Vertrag")),
            leaf(QStringLiteral("Travel")),
            noted(QStringLiteral("Health"), QStringLiteral("Doctor’s letters, lab results, vaccinations")),
            leaf(QStringLiteral("Installers")),
            noted(QStringLiteral("Duplicates"),
                  QStringLiteral("Copies of files that are already here. Nothing is deleted."))};
}

} // namespace

// Defaulted here: the recursive list member needs the complete type.
bool FolderNode::operator==(const FolderNode &) const = default;
bool FolderSystem::operator==(const FolderSystem &) const = default;

// Called with depth 0 and an empty parent, the nested 2026 node gives "/2026" at depth 0, then
// "/2026/2026-11", "/2026/2026-11-MADEIRA" and "/2026/2026-10" at depth 1. Since the id is built
// from names, two siblings with the same name would share one.
QList<TreeRow> FolderNode::rows(int depth, const QString &parent) const
{
    const QString id = parent + QLatin1Char('/') + name;
    QList<TreeRow> result{{id, name, note, depth}};
    for (const FolderNode &child : children)
        result << child.rows(depth + 1, id);
    return result;
}

FolderSystem FolderSystem::make(FolderSystemKind kind, const StyleAnswers &answers)
{
    switch (kind) {
    case FolderSystemKind::ProjectClient:
        return {kind, projectClientTree(answers.purpose)};
    case FolderSystemKind::LifeAreas:
        return {kind, lifeAreasTree(answers.purpose)};
    case FolderSystemKind::DateBased:
        return {kind, dateBasedTree(answers.finding)};
    case FolderSystemKind::FileType:
        // Leaves the switch for the return below, so the function has a result on each path
        // without a default label.
        break;
    }
    return {FolderSystemKind::FileType, fileTypeTree()};
}

QList<TreeRow> FolderSystem::rows() const
{
    QList<TreeRow> result;
    // The empty parent makes each root's id start with a single slash. Tree order is kept, so a
    // root's descendants come before the next root.
    for (const FolderNode &node : tree)
        result << node.rows(0, QString());
    return result;
}

// Nested folders are left out: for the nested date tree the set is 2026, 2025 and Archive, without
// 2026-11. Being a set, it has no order.
QSet<QString> FolderSystem::topLevelNames() const
{
    QSet<QString> names;
    for (const FolderNode &node : tree)
        names.insert(node.name);
    return names;
}
