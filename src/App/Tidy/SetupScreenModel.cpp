/*
 * Prepares the screen where a folder system is chosen: the system tabs, a caption, a preview tree
 * and sample file names. Changes to the session's answers, choice, custom structure or defaults
 * run refresh(), which rebuilds tabs, caption and tree together. The name examples follow the scan
 * summary and have their own refreshExamples(). A pressed tab changes the session rather than this
 * model, and the new selection is then read back from the session.
 */
#include "App/Tidy/SetupScreenModel.h"

#include "App/Common/FolderSystemTexts.h"
#include "App/Shell/SessionWatch.h"
#include "Services/StructureRules.h"

namespace {

// The order sets the tab positions: refresh() builds the tabs from it and pressTab() uses the tab
// number as an index into it.
constexpr FolderSystemKind systemTabs[] = {FolderSystemKind::ProjectClient, FolderSystemKind::LifeAreas,
                                           FolderSystemKind::DateBased, FolderSystemKind::FileType};

// Maps a saved preference to a folder system. The suggest and custom preferences name no fixed
// system, so they give no value.
std::optional<FolderSystemKind> systemOf(CleanupDefaults::SystemPreference preference)
{
    using P = CleanupDefaults::SystemPreference;
    switch (preference) {
    case P::projectClient: return FolderSystemKind::ProjectClient;
    case P::lifeAreas: return FolderSystemKind::LifeAreas;
    case P::dateBased: return FolderSystemKind::DateBased;
    case P::fileType: return FolderSystemKind::FileType;
    case P::suggest:
    case P::custom: break;
    }
    return std::nullopt;
}

} // namespace

// The role names fix the order of cells in each row; rows appended later must list their values in
// the same order. Both refreshes run here so that the tabs and footnote exist before a session is
// set.
SetupScreenModel::SetupScreenModel(QObject *parent)
    : QObject(parent),
      m_tabs(new KeyedRowModel({"tabId", "title", "suggested", "selected", "key", "accessibleName"}, this)),
      m_treeRows(new KeyedRowModel({"rowId", "name", "note", "hasNote", "depth"}, this)),
      m_examples(new KeyedRowModel({"exampleId", "currentName", "proposedName"}, this))
{
    refresh();
    refreshExamples();
}

void SetupScreenModel::setSession(Session *session)
{
    if (!watchSession(m_session, session, this))
        return;
    if (m_session) {
        // The loop can hold these signals in one list because they share the same member function
        // type; a signal with other parameters would need its own connect.
        for (auto signal : {&Session::answersChanged, &Session::chosenSystemChanged, &Session::useCustomStructureChanged,
                            &Session::customStructureChanged, &Session::cleanupDefaultsChanged})
            connect(m_session, signal, this, &SetupScreenModel::refresh);
        // The examples depend on the scan alone; working them out is the
        // costly part, so it happens once per scan, not per tab or edit.
        connect(m_session, &Session::summaryChanged, this, &SetupScreenModel::refreshExamples);
        // canPreview() depends on the summary, so stateChanged is sent here as well, without
        // rebuilding the tabs and tree.
        connect(m_session, &Session::summaryChanged, this, &SetupScreenModel::stateChanged);
    }
    emit sessionChanged();
    refresh();
    refreshExamples();
}

// The session's active system wins over the suggestion. With neither there is no system to show.
// It reads m_suggestion, so the result is as fresh as the last refresh().
std::optional<FolderSystemKind> SetupScreenModel::shownSystem() const
{
    if (m_session) {
        if (const auto active = m_session->activeSystemKind())
            return active;
    }
    if (m_suggestion)
        return m_suggestion->kind;
    return std::nullopt;
}

void SetupScreenModel::refresh()
{
    // Must come before shownSystem(), which falls back to this suggestion.
    m_suggestion = m_session ? SystemSuggester::suggest(m_session->answers()) : std::nullopt;
    const bool custom = showsBuilder();
    const std::optional<FolderSystemKind> shown = shownSystem();

    QList<KeyedRowModel::Row> tabs;
    for (int i = 0; i < 4; ++i) {
        const FolderSystemKind kind = systemTabs[i];
        const bool suggested = m_suggestion && m_suggestion->kind == kind;
        const QString title = FolderSystemTexts::tabTitle(kind);
        // While the custom structure is in use none of these four tabs is selected. The key cell
        // counts from 1, so the first tab gets "1".
        tabs.append({rawValue(kind), title, suggested, !custom && shown == kind, QString::number(i + 1),
                     suggested ? tr("%1, suggested for you").arg(title) : title});
    }
    const QString customTitle = m_session && m_session->customStructure() ? tr("My own") : tr("Make my own");
    // The custom tab is never marked as suggested. Its title changes once the session holds a
    // custom structure.
    tabs.append({QStringLiteral("custom"), customTitle, false, custom, QString::number(customTab + 1), customTitle});
    m_tabs->setRows(tabs);

    // The caption: how what is on show relates to the default and the suggestion.
    using P = CleanupDefaults::SystemPreference;
    const P preference = m_session ? m_session->cleanupDefaults().system : P::suggest;
    const QString defaultCaption =
        tr("This is your default (Settings \u203A Cleanups). \u2605 marks Nimbrel\u2019s suggestion for these files.");
    // The first match wins. The default is tested before the suggestion, so a system that is both
    // gets the default caption. The check on shown matters because two empty optionals compare
    // equal: a suggest preference with no system on show would otherwise pass as the default.
    if (custom)
        m_caption = preference == P::custom
            ? defaultCaption
            : tr("Your own folders and naming, set up below. Nimbrel remembers them for next time.");
    else if (shown && systemOf(preference) == shown)
        m_caption = defaultCaption;
    else if (shown && m_suggestion && m_suggestion->kind == *shown)
        m_caption = tr("\u2605 is the one suggested for you. You can look at the others, or make your own.");
    else if (shown)
        m_caption = tr("Showing %1 instead of the suggestion. %2")
                        .arg(FolderSystemTexts::title(*shown).toLower(), FolderSystemTexts::description(*shown));
    else
        m_caption.clear();

    QList<TreeRow> rows;
    if (custom) {
        m_treeIdentity = QStringLiteral("custom");
        // custom is true just when showsBuilder() found a session, so m_session can be used here
        // without another check.
        rows = customRows(m_session->customStructure());
    } else if (shown) {
        m_treeIdentity = rawValue(*shown);
        rows = FolderSystem::make(*shown, m_session ? m_session->answers() : StyleAnswers{}).rows();
    } else {
        m_treeIdentity.clear();
    }
    QList<KeyedRowModel::Row> treeRows;
    treeRows.reserve(rows.size());
    // The optional note is split into a text and a flag, so a row without a note can be told from
    // one whose note is empty.
    for (const TreeRow &row : rows)
        treeRows.append({row.id, row.name, row.note.value_or(QString()), row.note.has_value(), row.depth});
    m_treeRows->setRows(treeRows);

    emit stateChanged();
}

// Without a session the list is emptied and the footnote says "Examples only"; the same wording is
// used when the session's examples don't come from a scan.
void SetupScreenModel::refreshExamples()
{
    QList<KeyedRowModel::Row> rows;
    bool fromScan = false;
    if (m_session) {
        for (const NameProposal &example : m_session->nameExamples())
            rows.append({example.file.url, example.file.name, example.proposedName});
        fromScan = m_session->nameExamplesAreFromScan();
    }
    m_examples->setRows(rows);
    m_examplesFootnote = fromScan
        ? tr("These come from the files Nimbrel found. Dates come from the file name, or the file\u2019s own date. "
             "You can edit any name before anything is renamed.")
        : tr("Examples only. Dates come from the file name, or the file\u2019s own date. "
             "You can edit any name before anything is renamed.");
    emit examplesChanged();
}

// Builds the preview tree of a custom structure: a row at depth 0 for each folder, with its kinds
// joined by commas as the note. No structure gives no rows.
QList<TreeRow> SetupScreenModel::customRows(const std::optional<CustomStructure> &structure)
{
    QList<TreeRow> rows;
    if (!structure)
        return rows;
    // The tree is built from the cleaned structure, so it can differ from what was typed.
    const CustomStructure clean = StructureRules::cleaned(*structure);
    for (const CustomStructure::Folder &folder : clean.folders) {
        QStringList labels;
        for (FileKind kind : folder.kinds)
            labels << FolderSystemTexts::kindLabel(kind);
        // The catch-all folder gets this label after those of its own kinds.
        if (folder.id == clean.catchAll().id)
            labels << tr("everything else");
        const QString id = folder.id.toString(QUuid::WithoutBraces);
        rows.append({id, folder.name, labels.join(QStringLiteral(", ")), 0});
        // The year row sits one level below its folder, and the suffix on the folder's id keeps
        // the two row ids apart.
        if (clean.yearFolders)
            rows.append({id + QStringLiteral("/year"), QStringLiteral("2026"), std::nullopt, 1});
    }
    return rows;
}

QString SetupScreenModel::suggestionTitle() const
{
    return m_suggestion ? FolderSystemTexts::title(m_suggestion->kind) : QString();
}

QString SetupScreenModel::suggestionDescription() const
{
    return m_suggestion ? FolderSystemTexts::description(m_suggestion->kind) : QString();
}

QStringList SetupScreenModel::reasons() const
{
    return m_suggestion ? m_suggestion->reasons : QStringList();
}

bool SetupScreenModel::showsBuilder() const
{
    return m_session && m_session->useCustomStructure();
}

bool SetupScreenModel::canPreview() const
{
    return m_session && m_session->summary().has_value();
}

// Ignores numbers outside 0 to customTab. The custom tab has its own session call; the others
// first leave custom mode and then set the system.
void SetupScreenModel::pressTab(int tab)
{
    if (!m_session || tab < 0 || tab > customTab)
        return;
    if (tab == customTab) {
        m_session->chooseCustomStructure();
        return;
    }
    m_session->setUseCustomStructure(false);
    m_session->setChosenSystem(systemTabs[tab]);
}

void SetupScreenModel::back()
{
    if (m_session)
        m_session->backToQuiz();
}

// canPreview() also guarantees a session, so no separate null check is needed.
void SetupScreenModel::preview()
{
    // The screens wait for a big folder's first plan without holding a frame.
    if (canPreview())
        m_session->startOrganize(LivePreview::FirstPlan::aside);
}
