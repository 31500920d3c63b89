#include "App/FileListModel.h"

#include "App/AppModels.h"
#include "App/PlatformWords.h"
#include "App/ScanScreenModel.h"
#include "Platform/FileRevealer.h"
#include "Platform/Text.h"
#include "State/Session.h"

#include <QCoreApplication>
#include <QDir>

#include <algorithm>

namespace {

QString lastComponent(QString path)
{
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}
}

FileListModel::FileListModel(QObject *parent)
    : KeyedListModel(parent)
{
    if (AppModels *models = AppModels::current())
        m_revealer = models->fileRevealer();
}

void FileListModel::setSession(Session *session)
{
    if (session == m_session)
        return;
    if (m_session)
        disconnect(m_session, nullptr, this, nullptr);
    m_session = session;
    if (m_session) {
        connect(m_session, &Session::listedFilterChanged, this, &FileListModel::update);
        connect(m_session, &Session::summaryChanged, this, &FileListModel::update);
        connect(m_session, &Session::answersChanged, this, &FileListModel::textsChanged);
    }
    emit sessionChanged();
    update();
}

// A closed sheet keeps its last rows, so the list doesn't empty while it fades out.
void FileListModel::update()
{
    if (!m_session || !m_session->listedFilter())
        return;
    m_filter = m_session->listedFilter();
    const auto &summary = m_session->summary();
    setRows(summary ? rows(*m_filter, *summary) : QList<FileListRow>());
    emit textsChanged();
}

QList<FileListRow> FileListModel::rows(const PreviewFilter &filter, const ScanSummary &summary)
{
    QList<FileListRow> rows;
    for (const FolderScan &folder : summary.folders) {
        const QString root = QDir::cleanPath(folder.url);
        const QString rootName = lastComponent(folder.url);
        for (const ScannedFile &file : folder.files) {
            if (!filter.selects(file))
                continue;
            const QString parent = QDir::cleanPath(file.url.left(file.url.lastIndexOf(QLatin1Char('/'))));
            const QString rest = parent.startsWith(root) ? parent.mid(root.size()) : QString();
            rows.append({file.url, file.name, rootName + rest, ScanScreenModel::kindSymbol(file.kind)});
        }
    }

    // One collation key per distinct text; a stable sort keeps the scan's
    // order where the collator sees no difference.
    const Text::FinderOrder order;
    // Every key is made before any is pointed at: a growing hash moves its values.
    QHash<QString, QCollatorSortKey> keys;
    for (const FileListRow &row : std::as_const(rows)) {
        for (const QString *text : {&row.place, &row.name}) {
            if (!keys.contains(*text))
                keys.insert(*text, order.key(*text));
        }
    }
    struct Keyed {
        const QCollatorSortKey *place;
        const QCollatorSortKey *name;
        qsizetype index;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i)
        keyed.push_back({&*keys.constFind(rows[i].place), &*keys.constFind(rows[i].name), i});
    std::stable_sort(keyed.begin(), keyed.end(), [&](const Keyed &a, const Keyed &b) {
        if (rows[a.index].place != rows[b.index].place) {
            const int byPlace = a.place->compare(*b.place);
            if (byPlace != 0)
                return byPlace < 0;
            return false;
        }
        return a.name->compare(*b.name) < 0;
    });
    QList<FileListRow> sorted;
    sorted.reserve(rows.size());
    for (const Keyed &entry : keyed)
        sorted.append(std::move(rows[entry.index]));
    return sorted;
}

QString FileListModel::title() const
{
    return m_filter ? m_filter->title() : QString();
}

QString FileListModel::countText() const
{
    return count() == 1 ? tr("1 file. Nothing has been renamed or moved.")
                        : tr("%1 files. Nothing has been renamed or moved.").arg(count());
}

bool FileListModel::allAnswered() const
{
    if (!m_session)
        return false;
    const StyleAnswers &answers = m_session->answers();
    return answers.purpose && answers.thinking && answers.finding;
}

QString FileListModel::planTitle() const
{
    return allAnswered() ? tr("See new names in the preview") : tr("Plan new names for these");
}

bool FileListModel::showsQuestionsNote() const
{
    return !allAnswered();
}

QHash<int, QByteArray> FileListModel::roleNames() const
{
    return {{Url, "url"}, {Name, "name"}, {Place, "place"}, {Symbol, "symbol"}, {SpokenName, "spokenName"},
            {RevealName, "revealName"}};
}

QVariant FileListModel::roleData(const FileListRow &row, int role) const
{
    switch (role) {
    case Url: return row.url;
    case Qt::DisplayRole:
    case Name: return row.name;
    case Place: return row.place;
    case Symbol: return row.symbol;
    case SpokenName: return tr("%1, in %2").arg(row.name, row.place);
    case RevealName: return PlatformWords().showFileInFileManager(row.name);
    }
    return {};
}

void FileListModel::showInFolder(int row)
{
    if (m_revealer && row >= 0 && row < count())
        m_revealer->reveal(at(row).url);
}

void FileListModel::plan()
{
    if (!m_session || !m_filter || !canPlan())
        return;
    const PreviewFilter filter = *m_filter;
    m_session->closeFileList();
    m_session->showInPreview(filter);
}

void FileListModel::close()
{
    if (m_session)
        m_session->closeFileList();
}
