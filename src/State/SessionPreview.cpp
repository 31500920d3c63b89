#include "State/Session.h"

#include "Platform/DirectoryWalker.h"
#include "Platform/Text.h"
#include "Services/PlanBuilder.h"
#include "Services/TypeSorter.h"

#include <QDir>
#include <QFile>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

// Names of the direct subfolders the user can see: no hidden ones, no
// packages, no links. The directory's own entry types answer for nearly every
// entry, so a folder of many files costs no call per file.
QStringList visibleSubfolders(const QString &folder)
{
    QStringList names;
    DIR *dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return names;
    const int fd = ::dirfd(dir);
    while (const dirent *entry = ::readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue; // hidden, and "." and ".."
        bool isFolder = entry->d_type == DT_DIR;
        if (entry->d_type == DT_UNKNOWN) {
            struct stat st;
            isFolder = ::fstatat(fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode);
        }
        if (!isFolder)
            continue;
        const QString name = QFile::decodeName(entry->d_name);
        if (!DirectoryWalker::isPackageName(name))
            names.append(name);
    }
    ::closedir(dir);
    return names;
}

// Whether QDir::cleanPath surely gives the path back unchanged: absolute, no
// doubled slash, no component starting with a dot, no slash at the end.
bool isCleanPath(QStringView path)
{
    if (path.size() < 2 || path.front() != u'/' || path.back() == u'/')
        return false;
    for (qsizetype i = 0; i + 1 < path.size(); ++i) {
        if (path[i] == u'/' && (path[i + 1] == u'/' || path[i + 1] == u'.'))
            return false;
    }
    return true;
}

} // namespace

void Session::startOrganize()
{
    if (!m_organizeFolder && m_summary && !m_summary->folders.isEmpty())
        selectOrganizeFolder(m_summary->folders.first());
    setStep(Step::Organize);
}

void Session::showInPreview(const PreviewFilter &filter)
{
    setPreviewFilter(filter);
    if (m_answers.purpose && m_answers.thinking && m_answers.finding && m_summary)
        startOrganize();
    else
        startQuiz();
}

void Session::selectOrganizeFolder(const FolderScan &folder)
{
    m_organizeFolder = folder;
    emit organizeFolderChanged();

    m_looseFiles.clear();
    m_looseFiles.reserve(std::count_if(folder.files.cbegin(), folder.files.cend(),
                                       [](const ScannedFile &file) { return file.depth == 1; }));
    for (const ScannedFile &file : folder.files) {
        if (file.depth == 1)
            m_looseFiles.append(file);
    }

    m_existingPaths.clear();
    m_existingPaths.reserve(folder.files.size());
    const QString root = QDir::cleanPath(folder.url) + QLatin1Char('/');
    for (const ScannedFile &file : folder.files) {
        const QString path = isCleanPath(file.url) ? file.url : QDir::cleanPath(file.url);
        m_existingPaths.insert(Text::lowered(path.startsWith(root) ? path.mid(root.size()) : file.name));
    }

    m_excluded.clear();
    emit excludedChanged();
    m_nameEdits.clear();
    emit nameEditsChanged();
    m_untrustedDates = NamingEngine::untrustedFileDates(m_looseFiles);
    m_existingFolders = visibleSubfolders(folder.url);
    invalidate(staleAll);

    updateReading();
    loadPhotoInfo();
    findDuplicates();
}

const QList<NameProposal> &Session::proposals() const
{
    if (m_stale & staleProposals) {
        QHash<QString, QDateTime> photoDates;
        for (auto it = m_photoInfo.cbegin(); it != m_photoInfo.cend(); ++it) {
            if (it->date)
                photoDates.insert(it.key(), *it->date);
        }
        static const QHash<QString, DocumentRead> noReads;
        m_proposals = NamingEngine::proposals(m_looseFiles, m_planOptions.readText ? m_documentReads : noReads,
                                              m_tripAssignments, m_untrustedDates, photoDates, *m_clock,
                                              &m_proposalCache);
        m_stale &= ~unsigned(staleProposals);
        m_stale |= stalePlan;
    }
    return m_proposals;
}

const QList<PlannedChange> &Session::plan() const
{
    const std::optional<FolderSystemKind> system = activeSystemKind();
    const bool typeSorted = !m_useCustomStructure && system
        && (*system == FolderSystemKind::fileType || *system == FolderSystemKind::projectClient);
    // The sorting context and the names don't depend on each other: a new
    // folder gets both worked out side by side.
    QFuture<TypeSortContext> context;
    const bool sideBySide = typeSorted && (m_stale & staleContext) && (m_stale & staleProposals);
    // The cache is only touched by that run until its result is taken.
    if (sideBySide) {
        context = QtConcurrent::run(
            [cache = &m_typeContexts, files = m_looseFiles, folders = m_existingFolders, duplicates = m_duplicates] {
                return cache->context(files, folders, duplicates);
            });
    }
    const QList<NameProposal> &currentProposals = proposals();
    if (m_stale & staleContext) {
        if (sideBySide)
            m_typeContext = context.result();
        else
            m_typeContext = typeSorted ? m_typeContexts.context(m_looseFiles, m_existingFolders, m_duplicates)
                                       : TypeSortContext::empty();
        m_stale &= ~unsigned(staleContext);
        m_stale |= stalePlan;
    }
    if (m_stale & stalePlan) {
        QHash<QString, DocType> docTypes;
        if (m_planOptions.readText) {
            for (auto it = m_documentReads.cbegin(); it != m_documentReads.cend(); ++it) {
                if (it->docType)
                    docTypes.insert(it.key(), *it->docType);
            }
        }
        PlanBuilder::Inputs inputs;
        inputs.options = m_planOptions;
        inputs.system = system;
        inputs.answers = m_answers;
        inputs.excluded = m_excluded;
        inputs.nameEdits = m_nameEdits;
        inputs.existingPaths = m_existingPaths;
        if (m_organizeFolder)
            inputs.root = m_organizeFolder->url;
        inputs.custom = activeCustomStructure();
        inputs.typeContext = m_typeContext;
        inputs.docTypes = std::move(docTypes);
        inputs.days = m_clock->days();
        m_plan = PlanBuilder::build(currentProposals, inputs, &m_planRows);
        m_stale &= ~unsigned(stalePlan);
        ++m_planBuilds;
    }
    return m_plan;
}

int Session::plannedCount() const
{
    int count = 0;
    for (const PlannedChange &row : plan()) {
        if (row.isIncluded && row.changesFile())
            ++count;
    }
    return count;
}

void Session::setIncluded(const QString &url, bool included)
{
    if (included)
        m_excluded.remove(url);
    else
        m_excluded.insert(url);
    emit excludedChanged();
    invalidate(stalePlan);
}

void Session::setName(const QString &url, const QString &name)
{
    const QList<NameProposal> &current = proposals();
    const auto proposal =
        std::find_if(current.cbegin(), current.cend(), [&](const NameProposal &p) { return p.file.url == url; });
    if (proposal == current.cend())
        return;
    const std::optional<CustomStructure> custom = activeCustomStructure();
    const QString suggested =
        custom && proposal->parts ? custom->naming.render(*proposal->parts) : proposal->proposedName;
    if (const std::optional<QString> cleaned = PlanBuilder::cleanedEdit(name, suggested))
        m_nameEdits.insert(url, *cleaned);
    else
        m_nameEdits.remove(url);
    emit nameEditsChanged();
    invalidate(stalePlan);
}

QList<NameProposal> Session::nameExamples() const
{
    QList<ScannedFile> files;
    if (m_summary) {
        for (const FolderScan &folder : m_summary->folders)
            files.append(folder.files);
    }
    QList<NameProposal> examples = NamingEngine::examples(files, 4, *m_clock);
    if (examples.isEmpty())
        return NamingEngine::fallbackExamples(*m_clock);
    return examples;
}

bool Session::nameExamplesAreFromScan() const
{
    if (!m_summary)
        return false;
    QList<ScannedFile> files;
    for (const FolderScan &folder : m_summary->folders)
        files.append(folder.files);
    return !NamingEngine::examples(files, 4, *m_clock).isEmpty();
}
