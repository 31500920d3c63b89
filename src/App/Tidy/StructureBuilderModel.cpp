/*
 * Edits one folder structure as whole values: each editing method takes a copy from structure(),
 * checks its arguments against that copy, changes it and hands it to write(). With a session,
 * write() stores the copy there and the session's customStructureChanged brings refresh(); without
 * one, it replaces the starter and calls refresh() itself. refresh() rebuilds both row models and
 * emits structureChanged, on which the computed properties are read again. The example file is
 * held apart from this cycle and picked anew when the session or its summary changes.
 */
#include "App/Tidy/StructureBuilderModel.h"

#include "App/Common/FolderSystemTexts.h"
#include "App/Shell/SessionWatch.h"
#include "Platform/Text.h"
#include "Services/NameSafety.h"
#include "Services/StructureRules.h"
#include "Services/SystemSuggester.h"

#include <QVariantMap>

namespace {

constexpr NamePart allParts[] = {NamePart::date, NamePart::who, NamePart::what, NamePart::number};

// Built on the first call and shared from then on; sampleName() renders it with the current naming
// pattern.
const NameParts &sampleParts()
{
    static const NameParts parts{QStringLiteral("2026-11-12"), QStringLiteral("Telekom"), QStringLiteral("Invoice"), {},
                                 QStringLiteral("pdf")};
    return parts;
}

} // namespace

// The role names stand in the same order as the values refresh() appends to each row, so a role
// added or moved here needs the same change there. The starter has to exist before refresh() runs,
// because structure() falls back to it.
StructureBuilderModel::StructureBuilderModel(QObject *parent)
    : QObject(parent),
      m_starter(CustomStructure::starting(std::nullopt, {})),
      m_folders(new KeyedRowModel(
          {"folderId", "name", "position", "kindsLabel", "isCatchAll", "canMoveUp", "canMoveDown", "canRemove"}, this)),
      m_parts(new KeyedRowModel(
          {"part", "label", "sample", "included", "position", "canMoveEarlier", "canMoveLater", "locked"}, this))
{
    refresh();
}

void StructureBuilderModel::setSession(Session *session)
{
    if (!watchSession(m_session, session, this))
        return;
    if (m_session) {
        // Later changes to the answers leave this starter as it is; startAgain() reads them
        // afresh.
        m_starter = CustomStructure::starting(std::nullopt, m_session->answers());
        connect(m_session, &Session::customStructureChanged, this, &StructureBuilderModel::refresh);
        // A new summary can change the example file but not the folders or parts, so the rows are
        // left alone and only the properties are announced.
        connect(m_session, &Session::summaryChanged, this, [this] {
            refreshExample();
            emit structureChanged();
        });
    }
    emit sessionChanged();
    // The example is picked before refresh(), whose structureChanged also makes QML read the
    // example properties again.
    refreshExample();
    refresh();
}

void StructureBuilderModel::setShell(AppShell *shell)
{
    if (m_shell == shell)
        return;
    m_shell = shell;
    emit shellChanged();
}

CustomStructure StructureBuilderModel::structure() const
{
    if (m_session && m_session->customStructure())
        return *m_session->customStructure();
    return m_starter;
}

void StructureBuilderModel::write(const CustomStructure &structure)
{
    if (m_session)
        m_session->setCustomStructure(structure);
    else {
        m_starter = structure;
        refresh();
    }
}

void StructureBuilderModel::refresh()
{
    const CustomStructure s = structure();
    const int count = int(s.folders.size());
    // catchAll() is asked only when there is a folder; with none, a null id stands in.
    const QUuid catchAll = count > 0 ? s.catchAll().id : QUuid();
    QList<KeyedRowModel::Row> folders;
    for (int i = 0; i < count; ++i) {
        const CustomStructure::Folder &folder = s.folders[i];
        QStringList labels;
        for (FileKind kind : folder.kinds)
            labels << FolderSystemTexts::kindLabel(kind);
        const QString kindsLabel =
            labels.isEmpty() ? tr("Choose what goes here") : tr("Takes: %1").arg(labels.join(QStringLiteral(", ")));
        // With three folders, row 0 gets position 1 and can only move down, while row 2 gets
        // position 3 and can only move up, as 2 + 1 < 3 fails. A single folder can neither move
        // nor be removed.
        folders.append({folder.id.toString(QUuid::WithoutBraces), folder.name, i + 1, kindsLabel,
                        folder.id == catchAll, i > 0, i + 1 < count, count > 1});
    }
    m_folders->setRows(folders);

    // Parts of the pattern in their order, then the left-out ones in standard order.
    const QList<NamePart> &pattern = s.naming.parts;
    QList<NamePart> order = pattern;
    for (NamePart part : allParts) {
        if (!order.contains(part))
            order << part;
    }
    QList<KeyedRowModel::Row> parts;
    for (NamePart part : order) {
        // A left-out part gets -1, which also turns off both moves. For the pattern what, date the
        // rows are what (0, can move later), date (1, can move earlier), then who and number (both
        // -1).
        const int position = int(pattern.indexOf(part));
        parts.append({rawValue(part), FolderSystemTexts::partLabel(part), FolderSystemTexts::partSample(part),
                      position >= 0, position, position > 0, position >= 0 && position + 1 < pattern.size(),
                      part == NamePart::what});
    }
    m_parts->setRows(parts);
    emit structureChanged();
}

void StructureBuilderModel::refreshExample()
{
    m_example.reset();
    if (!m_session)
        return;
    // Takes the first example that has parts, since fileExampleRenamed() dereferences them without
    // a further check.
    for (const NameProposal &example : m_session->nameExamples()) {
        if (example.parts) {
            m_example = example;
            break;
        }
    }
}

bool StructureBuilderModel::canAdd() const
{
    return structure().folders.size() < CustomStructure::maxFolders;
}

QString StructureBuilderModel::capNote() const
{
    return canAdd() ? QString() : tr("Up to %1 folders keeps things easy to scan.").arg(CustomStructure::maxFolders);
}

bool StructureBuilderModel::yearFolders() const
{
    return structure().yearFolders;
}

void StructureBuilderModel::setYearFolders(bool on)
{
    CustomStructure s = structure();
    s.yearFolders = on;
    write(s);
}

QString StructureBuilderModel::sampleName() const
{
    return structure().naming.render(sampleParts());
}

QString StructureBuilderModel::fileExampleName() const
{
    return m_example ? m_example->file.name : QString();
}

// Rendered on each read from the current pattern, so an edit of the name parts shows without
// picking a new example.
QString StructureBuilderModel::fileExampleRenamed() const
{
    return m_example ? structure().naming.render(*m_example->parts) : QString();
}

// The byte limit needs its own step after the character limit: one grapheme can take many bytes,
// so 40 family emoji of 25 bytes each would still make 1000.
QString StructureBuilderModel::typedName(const QString &text)
{
    QString name = NameSafety::replacingControlCharacters(text);
    if (Text::graphemeCount(name) > CustomStructure::maxNameLength)
        name = Text::leftGraphemes(name, CustomStructure::maxNameLength);
    return NameSafety::fittedToBytes(name);
}

void StructureBuilderModel::addFolder()
{
    CustomStructure s = structure();
    if (s.folders.size() >= CustomStructure::maxFolders)
        return;
    const CustomStructure::Folder folder{QUuid::createUuid(), tr("New folder"), {}};
    s.folders.append(folder);
    write(s);
    // The id is announced after write(), so that the new row can be there when its field is asked
    // to take focus.
    m_focusedFolder = folder.id.toString(QUuid::WithoutBraces);
    emit focusedFolderChanged();
}

void StructureBuilderModel::rename(int row, const QString &text)
{
    CustomStructure s = structure();
    if (row < 0 || row >= s.folders.size())
        return;
    s.folders[row].name = typedName(text);
    write(s);
}

// Works on the name already stored by rename(), not on text from the field, so the last typed text
// must have gone through rename() first.
void StructureBuilderModel::commitName(int row)
{
    CustomStructure s = structure();
    if (row < 0 || row >= s.folders.size())
        return;
    s.folders[row].name = StructureRules::safeName(s.folders[row].name);
    write(s);
}

void StructureBuilderModel::move(int row, int offset)
{
    CustomStructure s = structure();
    // An offset of -1 moves up and 1 moves down; row 0 with -1 gives target -1 and is refused. The
    // catch-all is kept by id, so it follows its folder through the swap.
    const int target = row + offset;
    if (row < 0 || row >= s.folders.size() || target < 0 || target >= s.folders.size())
        return;
    s.folders.swapItemsAt(row, target);
    write(s);
}

void StructureBuilderModel::remove(int row)
{
    CustomStructure s = structure();
    if (s.folders.size() < 2 || row < 0 || row >= s.folders.size())
        return;
    s.folders.removeAt(row);
    // The removed folder may be the one catchAllID names, so this edit passes through cleaned()
    // before it is written.
    write(StructureRules::cleaned(s));
}

void StructureBuilderModel::setKind(int row, const QString &kindRaw, bool on)
{
    CustomStructure s = structure();
    const std::optional<FileKind> kind = fromRawValue<FileKind>(kindRaw);
    if (!kind || row < 0 || row >= s.folders.size())
        return;
    // Taking the kind out of every folder first, this row included, keeps it in at most one folder
    // and prevents a duplicate when it is turned on twice.
    for (CustomStructure::Folder &folder : s.folders)
        folder.kinds.removeAll(*kind);
    if (on)
        s.folders[row].kinds.append(*kind);
    write(s);
}

QVariantList StructureBuilderModel::kindMenu(int row) const
{
    const CustomStructure s = structure();
    QVariantList items;
    if (row < 0 || row >= s.folders.size())
        return items;
    for (FileKind kind : allFileKinds) {
        const QString label = FolderSystemTexts::kindLabel(kind);
        const bool mine = s.folders[row].kinds.contains(kind);
        QString title = label;
        if (!mine) {
            for (const CustomStructure::Folder &folder : s.folders) {
                if (folder.kinds.contains(kind)) {
                    title = tr("%1 (now in %2)").arg(label, folder.name);
                    break;
                }
            }
        }
        items.append(QVariantMap{{QStringLiteral("kind"), rawValue(kind)},
                                 {QStringLiteral("title"), title},
                                 {QStringLiteral("checked"), mine}});
    }
    return items;
}

void StructureBuilderModel::setCatchAll(int row, bool on)
{
    CustomStructure s = structure();
    // Turning the catch-all off does nothing; it moves only by being turned on for another folder.
    if (!on || row < 0 || row >= s.folders.size())
        return;
    s.catchAllID = s.folders[row].id;
    write(s);
}

// Replaces the whole structure with a starting one for the suggested system, or for no system when
// the answers give no suggestion. Without a session, default answers are used.
void StructureBuilderModel::startAgain()
{
    const StyleAnswers answers = m_session ? m_session->answers() : StyleAnswers{};
    std::optional<FolderSystemKind> kind;
    if (const auto suggestion = SystemSuggester::suggest(answers))
        kind = suggestion->kind;
    write(CustomStructure::starting(kind, answers));
}

void StructureBuilderModel::setPart(const QString &partRaw, bool included)
{
    const std::optional<NamePart> part = fromRawValue<NamePart>(partRaw);
    if (!part)
        return;
    CustomStructure s = structure();
    QList<NamePart> &parts = s.naming.parts;
    // A part that is switched on joins at the end of the pattern. The what part is never removed,
    // which matches its locked role in refresh().
    if (included && !parts.contains(*part))
        parts.append(*part);
    else if (!included && *part != NamePart::what)
        parts.removeAll(*part);
    write(s);
}

// Position counts within the pattern, not the rows on show, so the -1 of a left-out part is
// refused.
void StructureBuilderModel::movePart(int position, int offset)
{
    CustomStructure s = structure();
    QList<NamePart> &parts = s.naming.parts;
    const int target = position + offset;
    if (position < 0 || position >= parts.size() || target < 0 || target >= parts.size())
        return;
    parts.swapItemsAt(position, target);
    write(s);
}

void StructureBuilderModel::openNamingGuide()
{
    if (m_shell)
        m_shell->showGuide(GuideID::goodName);
}

bool StructureBuilderModel::fieldKeepsKey(int key, int modifiers)
{
    // The keypad flag is dropped first, so keypad digits and Enter count as unmodified.
    // Shift+Return and Ctrl+4 are not kept by the field.
    const auto mods = Qt::KeyboardModifiers(modifiers) & ~Qt::KeypadModifier;
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        return mods == Qt::NoModifier;
    // Digits (and every other printable key) are text while typing.
    return (mods == Qt::NoModifier || mods == Qt::ShiftModifier) && key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde;
}
