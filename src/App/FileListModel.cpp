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
#include <optional>
#include <thread>
#include <vector>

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
        connect(m_session, &Session::summaryChanged, this, [this] {
            m_stale = true;
            update();
        });
        connect(m_session, &Session::answersChanged, this, &FileListModel::textsChanged);
    }
    m_stale = true;
    emit sessionChanged();
    update();
}

// The rows are worked out once for each group of each scan. A closed sheet
// keeps its last rows, so the list doesn't empty while it fades out, and
// opening the same group again finds them ready. A sheet that opens on new
// rows starts from an empty list: nothing of the old one is on screen, and
// matching thousands of rows one by one would only hold up the first frame.
void FileListModel::update()
{
    if (!m_session || !m_session->listedFilter()) {
        m_open = false;
        return;
    }
    const bool opening = !m_open;
    m_open = true;
    if (m_filter == m_session->listedFilter() && !m_stale)
        return;
    m_filter = m_session->listedFilter();
    m_stale = false;
    const auto &summary = m_session->summary();
    QList<FileListRow> next = summary ? rows(*m_filter, *summary) : QList<FileListRow>();
    if (opening)
        setRows({});
    setRows(std::move(next));
    emit textsChanged();
}

QList<FileListRow> FileListModel::rows(const PreviewFilter &filter, const ScanSummary &summary)
{
    QList<FileListRow> rows;
    for (const FolderScan &folder : summary.folders) {
        const QString root = QDir::cleanPath(folder.url);
        const QString rootName = lastComponent(folder.url);
        // The files of one folder come together: its place is made once.
        QStringView lastParent;
        QString place;
        bool placed = false;
        for (const ScannedFile &file : folder.files) {
            if (!filter.selects(file))
                continue;
            const QStringView parent = QStringView(file.url).left(file.url.lastIndexOf(QLatin1Char('/')));
            if (!placed || parent != lastParent) {
                const QString clean = QDir::cleanPath(parent.toString());
                place = rootName + (clean.startsWith(root) ? clean.mid(root.size()) : QString());
                lastParent = parent;
                placed = true;
            }
            rows.append({file.url, file.name, place, ScanScreenModel::kindSymbol(file.kind)});
        }
    }

    // One collation key per distinct text. Making the keys is most of the
    // work, so a long list makes them on a few threads, each with its own
    // collator.
    QHash<QString, qsizetype> slotOf;
    QList<QString> texts;
    for (const FileListRow &row : std::as_const(rows)) {
        for (const QString *text : {&row.place, &row.name}) {
            if (!slotOf.contains(*text)) {
                slotOf.insert(*text, texts.size());
                texts.append(*text);
            }
        }
    }
    std::vector<std::optional<QCollatorSortKey>> keys(size_t(texts.size()));
    const auto makeKeys = [&](qsizetype from, qsizetype to) {
        const Text::FinderOrder order;
        for (qsizetype i = from; i < to; ++i)
            keys[size_t(i)].emplace(order.key(texts.at(i)));
    };
    const qsizetype perThread = 2000;
    const qsizetype threads = std::clamp<qsizetype>(texts.size() / perThread, 1,
                                                    std::clamp<qsizetype>(std::thread::hardware_concurrency(), 1, 4));
    {
        std::vector<std::jthread> helpers;
        const qsizetype chunk = (texts.size() + threads - 1) / threads;
        for (qsizetype t = 1; t < threads; ++t)
            helpers.emplace_back(makeKeys, t * chunk, std::min(texts.size(), (t + 1) * chunk));
        makeKeys(0, std::min(texts.size(), chunk));
    }

    // A stable sort keeps the scan's order where the collator sees no
    // difference. Equal texts share their key, so two places differ as
    // texts exactly when their keys are not the same one.
    struct Keyed {
        const QCollatorSortKey *place;
        const QCollatorSortKey *name;
        qsizetype index;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i)
        keyed.push_back({&*keys[size_t(slotOf.value(rows[i].place))], &*keys[size_t(slotOf.value(rows[i].name))], i});
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed &a, const Keyed &b) {
        if (a.place != b.place)
            return a.place->compare(*b.place) < 0;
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
